/*
 * Derives the open identity doubts of a sheet from its detected grids. identityDoubtsOf asks
 * identityDoubtOf once per kind word, and that call folds the grids of the kind into one doubt or
 * none. Once resolved is set on the grids, as withIdentityConfirmed does, the same calls find no
 * doubt.
 */
#include "entities/identity_doubt.h"

#include <algorithm>

namespace kavrix {

const std::vector<std::string>& identityFieldKinds() {
    static const std::vector<std::string> kinds{"studentNumber", "studentName", "booklet", "tcKimlikNo"};
    return kinds;
}

std::optional<IdentityDoubt> identityDoubtOf(const std::vector<OmrDetectedField>& fields, const std::string& kind) {
    IdentityDoubt doubt{.kind = kind};
    int grids = 0;
    bool open = false;
    for (const OmrDetectedField& field : fields) {
        if (field.kind != kind) continue;
        if (grids++ == 0) doubt.columns = field.columns;
        // One unsettled grid is enough to keep rival grids in doubt.
        open = open || !field.resolved;
        if (field.hasOpenDoubt())
            doubt.suspectColumns.insert(doubt.suspectColumns.end(), field.suspectColumns.begin(),
                                        field.suspectColumns.end());
        doubt.candidates.push_back(field.value);
    }
    // unique drops only adjacent repeats, so the sort must come first: 3, 1, 3 becomes 1, 3.
    std::ranges::sort(doubt.suspectColumns);
    const auto repeated = std::ranges::unique(doubt.suspectColumns);
    doubt.suspectColumns.erase(repeated.begin(), repeated.end());
    // One grid's value is the field's value; only rival grids need naming.
    if (grids < 2) doubt.candidates.clear();
    // Several grids of one kind are a doubt even without doubtful columns, until each of them is
    // resolved.
    const bool rivalGrids = grids > 1 && open;
    if (!rivalGrids && doubt.suspectColumns.empty()) return std::nullopt;
    return doubt;
}

std::vector<IdentityDoubt> identityDoubtsOf(const std::vector<OmrDetectedField>& fields) {
    std::vector<IdentityDoubt> doubts;
    for (const std::string& kind : identityFieldKinds()) {
        if (auto doubt = identityDoubtOf(fields, kind)) doubts.push_back(std::move(*doubt));
    }
    return doubts;
}

std::vector<OmrDetectedField> withIdentityConfirmed(std::vector<OmrDetectedField> fields) {
    for (OmrDetectedField& field : fields) field.resolved = true;
    return fields;
}

}  // namespace kavrix
