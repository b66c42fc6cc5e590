#include "sheet_identity_chips.h"

#include <algorithm>

namespace kavrix {

namespace {

bool readFromGrid(const OmrSheetResult& result, std::string_view kind) {
    return std::ranges::any_of(result.detectedFields, [kind](const OmrDetectedField& field) {
        return field.kind == kind && !field.value.empty();
    });
}

SheetIdentityChip chip(const OmrSheetResult& result, const char* label, std::string_view kind,
                       const std::string& value) {
    return {
        .label = QString::fromUtf8(label),
        .value = value.empty() ? QStringLiteral("-") : QString::fromStdString(value),
        .fromGrid = readFromGrid(result, kind),
    };
}

}  // namespace

std::vector<SheetIdentityChip> sheetIdentityChips(const OmrSheetResult& result) {
    std::vector<SheetIdentityChip> chips{
        chip(result, "Öğrenci No", "studentNumber", result.studentNumber),
        chip(result, "Ad Soyad", "studentName", result.studentName),
        chip(result, "Kitapçık", "booklet", result.booklet),
    };
    if (result.tcKimlikNo && !result.tcKimlikNo->empty())
        chips.push_back(chip(result, "T.C. Kimlik", "tcKimlikNo", *result.tcKimlikNo));
    return chips;
}

}  // namespace kavrix
