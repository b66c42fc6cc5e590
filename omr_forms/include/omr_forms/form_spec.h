#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What names one answer-form layout: the family, the counts, the template and the layout version.

namespace kavrix::forms {

// Kinds of printed form; same values and words as the exam model's form family.
enum class FormFamily { sekonicTiming, kttTiming, kttFiducial };

inline constexpr int kCurrentLayoutVersion = 1;
inline constexpr int kMinQuestionCount = 1;
inline constexpr int kMaxQuestionCount = 200;
inline constexpr int kMinChoiceCount = 3;
inline constexpr int kMaxChoiceCount = 5;
inline constexpr std::size_t kMaxTemplateIdLength = 64;

struct FormSpec {
    FormFamily family = FormFamily::kttFiducial;
    int questionCount = 0;
    int choiceCount = 0;
    std::string templateId{};
    int layoutVersion = kCurrentLayoutVersion;

    bool operator==(const FormSpec&) const = default;
};

// "sekonicTiming", "kttTiming", "kttFiducial".
std::string_view familyWord(FormFamily family);
std::optional<FormFamily> familyFromWord(std::string_view word);

// Why a FormSpec cannot be laid out; none when it can.
enum class FormError {
    none,
    unsupportedLayoutVersion,
    questionCountOutOfRange,
    choiceCountOutOfRange,
    invalidTemplateId,
    tooManyQuestionsForPage,
};

// A Turkish sentence for the operator.
std::string formErrorMessage(FormError error);

// Template ids travel in the QR code: 1..64 characters of A-Z a-z 0-9 '-' '_' '.'.
bool isValidTemplateId(std::string_view templateId);

// Checks everything except whether the questions fit on the page (formGeometry does that).
FormError validateFormSpec(const FormSpec& formSpec);

}  // namespace kavrix::forms
