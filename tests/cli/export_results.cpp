/*
 * Rebuilds, from a parsed JSON export, the sheet results and the template that an exporter takes
 * as input. The path runs from the document's "sheets" array to one builder per sheet, which hands
 * answers, sections and suspects to smaller builders. Required members are read with at(), so a
 * missing one throws instead of leaving a default behind. The text filter at the end is separate
 * and works on the raw bytes, not on the parsed document.
 */
#include "export_results.h"

#include <QList>

#include <string>

namespace kavrix::testing {

namespace {

using nlohmann::ordered_json;

// Null becomes an empty Choice. A letter becomes a zero-based index: "C" gives 'C' - 'A' = 2. An
// empty string makes at(0) throw.
Choice choiceFromLetter(const ordered_json& letter) {
    if (letter.is_null()) return std::nullopt;
    return letter.get<std::string>().at(0) - 'A';
}

// The "answers" object lists questions 1..N in order.
ChoiceList choicesFromAnswers(const ordered_json& answers) {
    ChoiceList choices;
    // The key is ignored and the position in the list stands for the question, so the document
    // must be an ordered_json: sorted keys would put "10" before "2".
    for (const auto& [question, letter] : answers.items()) choices.push_back(choiceFromLetter(letter));
    return choices;
}

SuspectStrip suspectFromJson(const ordered_json& object) {
    // The export counts questions from 1, the strip from 0: question 7 becomes index 6.
    SuspectStrip strip{.questionIndex = object.at("question").get<int>() - 1,
                       .kind = suspectKindFromEngineWord(object.at("kind").get<std::string>())};
    for (const auto& letter : object.at("choices")) strip.choices.push_back(*choiceFromLetter(letter));
    return strip;
}

OmrSectionResult sectionFromJson(const ordered_json& object) {
    return {.sectionIndex = object.at("sectionIndex").get<int>(),
            .name = object.at("name").get<std::string>(),
            .questionCount = object.at("questionCount").get<int>(),
            .choiceCount = object.at("choiceCount").get<int>(),
            .detectedChoices = choicesFromAnswers(object.at("answers"))};
}

std::optional<std::string> optionalText(const ordered_json& sheet, const char* key) {
    return sheet.contains(key) ? std::optional<std::string>(sheet.at(key).get<std::string>()) : std::nullopt;
}

OmrSheetResult resultFromMarkJson(const ordered_json& sheet) {
    OmrSheetResult result{.id = sheet.at("id").get<std::string>(),
                          .studentNumber = sheet.at("studentNumber").get<std::string>(),
                          .studentName = sheet.at("studentName").get<std::string>(),
                          .booklet = sheet.at("booklet").get<std::string>(),
                          .processingMs = sheet.at("processingMs").get<int>(),
                          .choiceCount = sheet.at("choiceCount").get<int>(),
                          .tcKimlikNo = optionalText(sheet, "tcKimlikNo"),
                          .qrCode = optionalText(sheet, "qrCode")};
    // A sheet is read either by sections or as one flat answer list; with sections present, a
    // top-level "answers" is not looked at.
    if (sheet.contains("sections")) {
        for (const auto& section : sheet.at("sections")) result.sections.push_back(sectionFromJson(section));
    } else {
        result.detectedChoices = choicesFromAnswers(sheet.at("answers"));
    }
    // Has to follow the branch above, which fills in the choices that are tested here.
    if (result.effectiveChoices().empty()) {
        // Without choices the counts come from the stored score.
        result.correctCount = sheet.at("markedCount").get<int>();
        result.blankCount = sheet.at("blankCount").get<int>();
    }
    for (const auto& suspect : sheet.at("suspectDetails")) result.suspectStrips.push_back(suspectFromJson(suspect));
    if (sheet.contains("detectedFields")) {
        for (const auto& field : sheet.at("detectedFields"))
            result.detectedFields.push_back(OmrDetectedField::fromVisionJson(field));
    }
    return result;
}

}  // namespace

SheetResultList resultsFromJsonExport(const ordered_json& document) {
    SheetResultList results;
    for (const auto& sheet : document.at("sheets")) {
        results.push_back(std::make_shared<const OmrSheetResult>(resultFromMarkJson(sheet)));
    }
    return results;
}

ExamTemplate templateFromJsonExport(const ordered_json& document) {
    return {.templateId = document.at("templateId").get<std::string>(),
            .templateTitle = document.at("templateTitle").get<std::string>(),
            .questionCount = document.at("questionCount").get<int>(),
            .choiceCount = document.at("choiceCount").get<int>()};
}

QByteArray withoutExportedAt(const QByteArray& jsonText) {
    QList<QByteArray> lines = jsonText.split('\n');
    // Trimming makes the indentation irrelevant, but the member must stand on a line of its own:
    // in an export printed on a single line nothing would match.
    lines.removeIf([](const QByteArray& line) { return line.trimmed().startsWith("\"exportedAt\":"); });
    return lines.join('\n');
}

}  // namespace kavrix::testing
