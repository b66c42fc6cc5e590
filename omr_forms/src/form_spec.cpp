/*
 * Ties three checks on a form together: the word for a form family, the range rules for a FormSpec
 * and the Turkish text shown for each FormError. familyWord and familyFromWord read one table in
 * opposite directions, so a word written by one is understood by the other. validateFormSpec
 * reports the first broken rule, and formErrorMessage turns that result into text.
 */
#include "omr_forms/form_spec.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kavrix::forms {

namespace {

// These words travel inside the QR payload, so changing one makes forms already carrying the old
// word unreadable. A family without a row here gets an empty word and cannot be parsed back.
constexpr std::array<std::pair<FormFamily, std::string_view>, 3> kFamilyWords{{
    {FormFamily::sekonicTiming, "sekonicTiming"},
    {FormFamily::kttTiming, "kttTiming"},
    {FormFamily::kttFiducial, "kttFiducial"},
}};

bool isTemplateIdCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

}  // namespace

std::string_view familyWord(FormFamily family) {
    for (const auto& [value, word] : kFamilyWords) {
        if (value == family) return word;
    }
    return {};
}

std::optional<FormFamily> familyFromWord(std::string_view word) {
    for (const auto& [value, known] : kFamilyWords) {
        if (known == word) return value;
    }
    return std::nullopt;
}

std::string formErrorMessage(FormError error) {
    switch (error) {
        case FormError::none:
            return {};
        case FormError::unsupportedLayoutVersion:
            return "Form düzeni sürümü desteklenmiyor.";
        case FormError::questionCountOutOfRange:
            // The limits in this and the next message are literal text, so a change to the min or
            // max constants must be repeated here by hand.
            return "Soru sayısı 1 ile 200 arasında olmalı.";
        case FormError::choiceCountOutOfRange:
            return "Şık sayısı 3 ile 5 arasında olmalı.";
        case FormError::invalidTemplateId:
            return "Şablon kimliği geçersiz.";
        case FormError::tooManyQuestionsForPage:
            return "Bu kadar soru tek sayfalık forma sığmıyor.";
    }
    return {};
}

bool isValidTemplateId(std::string_view templateId) {
    return !templateId.empty() && templateId.size() <= kMaxTemplateIdLength &&
           std::all_of(templateId.begin(), templateId.end(), isTemplateIdCharacter);
}

// Checks run in a fixed order and stop at the first failure: a wrong layout version hides a bad
// question count, which hides a bad template id. Both ends of each range are allowed. Page
// capacity is not examined here, so tooManyQuestionsForPage is not among the results.
FormError validateFormSpec(const FormSpec& formSpec) {
    if (formSpec.layoutVersion != kCurrentLayoutVersion) return FormError::unsupportedLayoutVersion;
    if (formSpec.questionCount < kMinQuestionCount || formSpec.questionCount > kMaxQuestionCount) {
        return FormError::questionCountOutOfRange;
    }
    if (formSpec.choiceCount < kMinChoiceCount || formSpec.choiceCount > kMaxChoiceCount) {
        return FormError::choiceCountOutOfRange;
    }
    if (!isValidTemplateId(formSpec.templateId)) return FormError::invalidTemplateId;
    return FormError::none;
}

}  // namespace kavrix::forms
