#pragma once

#include "entities/exam_template.h"

#include <QString>

#include <optional>

namespace kavrix {

// Whether a learned form layout can read the sheets of an exam, judged once before a batch: a
// file that is no layout, or one the engine would refuse for the exam's shape, would otherwise
// reject every sheet one by one.
struct LayoutFit {
    // Why the layout cannot be used for the exam (Turkish); the run must not start.
    std::optional<QString> problem;
    // What the operator should know although the run can go on (the exam asks fewer questions
    // than the form holds, so the others are not read).
    std::optional<QString> note;
};

LayoutFit layoutFit(const QString& layoutPath, const ExamTemplate& exam);

}  // namespace kavrix
