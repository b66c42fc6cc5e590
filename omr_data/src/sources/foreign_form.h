#pragma once

#include "entities/exam_template.h"

#include <optional>
#include <string>
#include <vector>

namespace kavrix {

// "Bu form başka bir sınava ait: {title}" when the sheet's QR code is one of our forms' and names
// another template than `exam`; the template id stands for the title when `knownTemplates` lacks
// it. Absent for a sheet of `exam`, and for a sheet without a QR code of ours (nothing to compare).
std::optional<std::string> foreignFormReason(const std::optional<std::string>& qrCode, const ExamTemplate& exam,
                                             const std::vector<ExamTemplate>& knownTemplates);

}  // namespace kavrix
