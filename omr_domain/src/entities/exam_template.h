#pragma once

#include "entities/choice.h"

#include <string>

namespace kavrix {

// The kind of optical form; it selects labels and the paper label only, never a reading step.
enum class FormFamily { sekonicTiming, kttTiming, kttFiducial };

// An answer key together with the shape of its optical form.
struct ExamTemplate {
    std::string templateId{};
    std::string templateTitle{};
    FormFamily formFamily = FormFamily::kttFiducial;
    int questionCount = 0;
    int choiceCount = 0;
    std::string paperLabel{};
    ChoiceList answerKey{};
    // Number of wrong answers that cancel one correct answer.
    double wrongDivisor = 4.0;
    // The form layout learned from one sheet of a form we did not print ("kavrix-form-layout"
    // JSON text), handed to every reading with this template; empty: the engine finds the layout.
    std::string formLayout{};

    bool operator==(const ExamTemplate&) const = default;
};

}  // namespace kavrix
