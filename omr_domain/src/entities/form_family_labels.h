#pragma once

#include "entities/exam_template.h"

#include <array>
#include <string_view>

namespace kavrix {

// The two groups of the exams screen's family filter.
enum class FormFamilyGroup { sekonic, ktt };

inline constexpr std::array<FormFamily, 3> kFormFamilies{FormFamily::sekonicTiming, FormFamily::kttTiming,
                                                         FormFamily::kttFiducial};

std::string_view formFamilyCardLabel(FormFamily family);
std::string_view formFamilyCreateDialogLabel(FormFamily family);
FormFamilyGroup formFamilyGroup(FormFamily family);
// The paper label a template made by the operator gets for this family.
std::string_view formFamilyNewTemplatePaperLabel(FormFamily family);

}  // namespace kavrix
