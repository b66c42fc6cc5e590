#pragma once

#include <opencv2/core.hpp>

#include "foreign_forms/form_design.h"
#include "foreign_forms/form_layout.h"

namespace kavrix::foreign {

// The printed, empty form at dpi pixels per inch: 8-bit BGR, white paper, pixel edges at whole
// millimetre-scaled coordinates (as the mark painter expects).
cv::Mat drawForm(const FormDesign& design, const FormLayout& layout, double dpi);

}  // namespace kavrix::foreign
