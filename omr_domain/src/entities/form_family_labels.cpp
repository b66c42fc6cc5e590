/*
 * Supplies the display texts and the group of each form family. One lookup picks a constant record
 * for the family, and each public function returns a single field of it, so the texts of a family
 * are kept together.
 */
#include "entities/form_family_labels.h"

namespace kavrix {

namespace {

struct FormFamilyTexts {
    std::string_view cardLabel;
    std::string_view createDialogLabel;
    FormFamilyGroup group;
    std::string_view newTemplatePaperLabel;
};

const FormFamilyTexts& textsOf(FormFamily family) {
    // Static storage keeps the returned reference valid after the function ends.
    static constexpr FormFamilyTexts sekonicTiming{"Sekonic .FMT", "Sekonic Timing", FormFamilyGroup::sekonic,
                                                   "A4 Pembe"};
    static constexpr FormFamilyTexts kttTiming{"Matbu KTT", "KTT Matbu Timing", FormFamilyGroup::ktt, "A5 Fotokopi"};
    static constexpr FormFamilyTexts kttFiducial{"4-Köşe Fiducial", "KTT 4-Köşe Fiducial", FormFamilyGroup::ktt,
                                                 "A5 Fotokopi"};
    switch (family) {
        case FormFamily::sekonicTiming:
            return sekonicTiming;
        case FormFamily::kttTiming:
            return kttTiming;
        case FormFamily::kttFiducial:
            // Leaves the switch for the shared return below, which also gives a value outside the
            // enumeration a valid record.
            break;
    }
    return kttFiducial;
}

}  // namespace

// The view points into a string literal, so callers may keep it without copying.
std::string_view formFamilyCardLabel(FormFamily family) { return textsOf(family).cardLabel; }

std::string_view formFamilyCreateDialogLabel(FormFamily family) { return textsOf(family).createDialogLabel; }

FormFamilyGroup formFamilyGroup(FormFamily family) { return textsOf(family).group; }

std::string_view formFamilyNewTemplatePaperLabel(FormFamily family) { return textsOf(family).newTemplatePaperLabel; }

}  // namespace kavrix
