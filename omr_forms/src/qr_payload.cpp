/*
 * Turns a FormSpec into one line of separated text and back. Writer and reader share the field
 * order: prefix, layout version, family word, question count, choice count, template id. Reading
 * is all or nothing: the text is split, each field is parsed, and the result must still pass
 * validateFormSpec before it is handed out.
 */
#include "omr_forms/qr_payload.h"

#include <charconv>
#include <vector>

namespace kavrix::forms {

namespace {

constexpr std::size_t kPayloadFieldCount = 6;
// Longest text worth splitting: prefix, two small numbers, a family word and the longest id.
constexpr std::size_t kMaxPayloadLength = 128;

// Keeps empty fields, so n separators give n + 1 fields and an empty text gives one empty field.
// The views point into the given text and must not outlive it.
std::vector<std::string_view> splitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(kQrPayloadSeparator, start);
        // For the last field end is npos; the count is then larger than what remains, and substr
        // cuts it at the end of the text.
        fields.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return fields;
}

// A plain decimal number: digits only, no sign, no spaces.
std::optional<int> parseCount(std::string_view field) {
    int value = 0;
    const char* first = field.data();
    const char* last = field.data() + field.size();
    // The empty test must come before first is read. The digit test is needed because from_chars
    // would accept a leading minus.
    if (field.empty() || *first < '0' || *first > '9') return std::nullopt;
    const auto [end, error] = std::from_chars(first, last, value);
    // A number too large for int sets the error, and trailing text such as the "a" in "12a" leaves
    // end short of last.
    if (error != std::errc{} || end != last) return std::nullopt;
    return value;
}

}  // namespace

// The values are written unchecked, so a spec that breaks validateFormSpec still yields a text,
// but one that parseQrPayload refuses.
std::string qrPayload(const FormSpec& formSpec) {
    std::string text{kQrPayloadPrefix};
    const auto append = [&text](std::string_view field) {
        text += kQrPayloadSeparator;
        text += field;
    };
    append(std::to_string(formSpec.layoutVersion));
    append(familyWord(formSpec.family));
    append(std::to_string(formSpec.questionCount));
    append(std::to_string(formSpec.choiceCount));
    append(formSpec.templateId);
    return text;
}

std::optional<FormSpec> parseQrPayload(std::string_view text) {
    if (text.size() > kMaxPayloadLength) return std::nullopt;
    const std::vector<std::string_view> fields = splitFields(text);
    // The exact count also refuses an id that contains the separator, since it would split into a
    // seventh field.
    if (fields.size() != kPayloadFieldCount || fields[0] != kQrPayloadPrefix) return std::nullopt;

    const std::optional<int> version = parseCount(fields[1]);
    const std::optional<FormFamily> family = familyFromWord(fields[2]);
    const std::optional<int> questions = parseCount(fields[3]);
    const std::optional<int> choices = parseCount(fields[4]);
    if (!version || !family || !questions || !choices) return std::nullopt;

    FormSpec formSpec{.family = *family,
                      .questionCount = *questions,
                      .choiceCount = *choices,
                      .templateId = std::string{fields[5]},
                      .layoutVersion = *version};
    if (validateFormSpec(formSpec) != FormError::none) return std::nullopt;
    return formSpec;
}

}  // namespace kavrix::forms
