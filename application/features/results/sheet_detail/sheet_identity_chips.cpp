/*
 * Builds the identity strip from a result by pairing each stored value with what the detected
 * fields say about the same kind. Value, grid flag and doubt are worked out independently, so an
 * empty value can still carry a doubt.
 */
#include "sheet_identity_chips.h"

#include "identity_doubt_text.h"

#include <algorithm>

namespace kavrix {

namespace {

bool readFromGrid(const OmrSheetResult& result, std::string_view kind) {
    return std::ranges::any_of(result.detectedFields, [kind](const OmrDetectedField& field) {
        return field.kind == kind && !field.value.empty();
    });
}

SheetIdentityChip chip(const OmrSheetResult& result, const std::string& kind, const std::string& value) {
    const std::optional<IdentityDoubt> doubt = identityDoubtOf(result.detectedFields, kind);
    return {
        .label = identityFieldLabel(kind),
        .value = value.empty() ? QStringLiteral("-") : QString::fromStdString(value),
        .fromGrid = readFromGrid(result, kind),
        .doubt = doubt ? identityDoubtText(*doubt) : QString(),
    };
}

}  // namespace

std::vector<SheetIdentityChip> sheetIdentityChips(const OmrSheetResult& result) {
    std::vector<SheetIdentityChip> chips{
        chip(result, "studentNumber", result.studentNumber),
        chip(result, "studentName", result.studentName),
        chip(result, "booklet", result.booklet),
    };
    const std::string tcKimlikNo = result.tcKimlikNo.value_or("");
    SheetIdentityChip tcChip = chip(result, "tcKimlikNo", tcKimlikNo);
    // Tests the raw number, not tcChip.value, which is "-" for an empty one and would never look
    // empty. An absent and an empty number count the same, and either is shown only with a doubt.
    if (!tcKimlikNo.empty() || !tcChip.doubt.isEmpty()) chips.push_back(std::move(tcChip));
    return chips;
}

}  // namespace kavrix
