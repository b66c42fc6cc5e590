/*
 * Gathers the identity doubts of a batch into one indented block under a heading, in record order;
 * files without a result add nothing, and with no doubts at all the heading is left out too.
 */
#include "identity_doubts_list.h"

#include "identity_doubt_text.h"
#include "terminal_text.h"

namespace kavrix {

QString identityDoubtsList(const std::vector<BatchScanFileProgress>& records) {
    QString list;
    for (const BatchScanFileProgress& record : records) {
        if (!record.result) continue;
        for (const IdentityDoubt& doubt : record.result->identityDoubts()) {
            // All three texts go into one arg() call, so a %1 inside a file name is not taken for
            // a placeholder.
            list += QStringLiteral("  %1: %2: %3\n")
                        .arg(terminalSafe(record.displayName()), identityFieldLabel(doubt.kind),
                             terminalSafe(identityDoubtText(doubt)));
        }
    }
    return list.isEmpty() ? list : QStringLiteral("Şüpheli kimlik alanları:\n") + list;
}

}  // namespace kavrix
