#pragma once

#include "entities/exam_template.h"

#include <vector>

namespace kavrix {

// The three templates every store starts with, in list order.
std::vector<ExamTemplate> builtInTemplates();

}  // namespace kavrix
