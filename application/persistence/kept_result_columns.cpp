/*
 * Turns a result into the values of one table row and back. bind() writes the fields at
 * consecutive positions and read() takes them from consecutive columns, so both depend on the
 * order in `names`, and nothing checks that order at run time. Nested lists pass through pairs of
 * helpers, one making JSON and the other reading it, which must agree on the member names. Damaged
 * JSON is not handled here: the exception leaves read() and the caller decides what happens to the
 * row.
 */
#include "kept_result_columns.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

namespace kavrix::kept_result_columns {

namespace {

using nlohmann::json;

// An empty choice becomes null instead of being left out, so each question keeps its position: the
// choices 0, none, 3 give [0,null,3].
json choicesJson(const ChoiceList& choices) {
    json array = json::array();
    for (const Choice& choice : choices) array.push_back(choice ? json(*choice) : json(nullptr));
    return array;
}

// Reverses choicesJson(). An element of the wrong type, such as a string, makes get<int>() throw,
// which makes the whole row unreadable.
ChoiceList choicesOf(const json& array) {
    ChoiceList choices;
    for (const json& value : array) choices.push_back(value.is_null() ? Choice() : Choice(value.get<int>()));
    return choices;
}

// The member names are a stored format. sectionsOf() looks them up in rows written earlier, so
// renaming one on both sides would still lose the rows already kept.
json sectionsJson(const std::vector<OmrSectionResult>& sections) {
    json array = json::array();
    for (const OmrSectionResult& section : sections)
        array.push_back({{"sectionIndex", section.sectionIndex},
                         {"name", section.name},
                         {"questionCount", section.questionCount},
                         {"choiceCount", section.choiceCount},
                         {"detectedChoices", choicesJson(section.detectedChoices)}});
    return array;
}

// at() throws for a missing member, so a section with a gap fails the row instead of coming back
// half filled.
std::vector<OmrSectionResult> sectionsOf(const json& array) {
    std::vector<OmrSectionResult> sections;
    for (const json& object : array)
        sections.push_back({.sectionIndex = object.at("sectionIndex").get<int>(),
                            .name = object.at("name").get<std::string>(),
                            .questionCount = object.at("questionCount").get<int>(),
                            .choiceCount = object.at("choiceCount").get<int>(),
                            .detectedChoices = choicesOf(object.at("detectedChoices"))});
    return sections;
}

json stripsJson(const std::vector<SuspectStrip>& strips) {
    json array = json::array();
    for (const SuspectStrip& strip : strips) {
        // JSON strings have to be UTF-8, which raw gray bytes in general are not. Base64 turns
        // each 3 bytes into 4 plain characters; the cast only views the bytes as char.
        const QByteArray patch(reinterpret_cast<const char*>(strip.grayPatch.data()),
                               static_cast<qsizetype>(strip.grayPatch.size()));
        // The kind is stored as a word, not as the enum's number, so suspectKindFromEngineWord()
        // has to understand what suspectKindJsonWord() writes.
        array.push_back({{"questionIndex", strip.questionIndex},
                         {"grayPatch", patch.toBase64().toStdString()},
                         {"resolvedChoice", strip.resolvedChoice ? json(*strip.resolvedChoice) : json(nullptr)},
                         {"resolved", strip.resolved},
                         {"kind", std::string(suspectKindJsonWord(strip.kind))},
                         {"choices", strip.choices},
                         {"levels", strip.levels}});
    }
    return array;
}

std::vector<SuspectStrip> stripsOf(const json& array) {
    std::vector<SuspectStrip> strips;
    for (const json& object : array) {
        // Where char is signed, a gray value of 200 sits in this array as -56; the conversion to
        // uint8_t below brings back 200.
        const QByteArray patch =
            QByteArray::fromBase64(QByteArray::fromStdString(object.at("grayPatch").get<std::string>()));
        const json& resolvedChoice = object.at("resolvedChoice");
        strips.push_back({.questionIndex = object.at("questionIndex").get<int>(),
                          .grayPatch = std::vector<std::uint8_t>(patch.begin(), patch.end()),
                          .resolvedChoice = resolvedChoice.is_null() ? Choice() : Choice(resolvedChoice.get<int>()),
                          .resolved = object.at("resolved").get<bool>(),
                          .kind = suspectKindFromEngineWord(object.at("kind").get<std::string>()),
                          .choices = object.at("choices").get<std::vector<int>>(),
                          .levels = object.at("levels").get<std::vector<double>>()});
    }
    return strips;
}

// Kept rows are not rewritten when a member is added here, so a new one needs a default in
// fieldsOf(), as `resolved` has.
json fieldsJson(const std::vector<OmrDetectedField>& fields) {
    json array = json::array();
    for (const OmrDetectedField& field : fields)
        array.push_back({{"kind", field.kind},
                         {"label", field.label},
                         {"value", field.value},
                         {"columns", field.columns},
                         {"rows", field.rows},
                         {"markedCount", field.markedCount},
                         {"suspectColumns", field.suspectColumns},
                         {"resolved", field.resolved}});
    return array;
}

std::vector<OmrDetectedField> fieldsOf(const json& array) {
    std::vector<OmrDetectedField> fields;
    for (const json& object : array)
        fields.push_back({.kind = object.at("kind").get<std::string>(),
                          .label = object.at("label").get<std::string>(),
                          .value = object.at("value").get<std::string>(),
                          .columns = object.at("columns").get<int>(),
                          .rows = object.at("rows").get<int>(),
                          .markedCount = object.at("markedCount").get<int>(),
                          .suspectColumns = object.at("suspectColumns").get<std::vector<int>>(),
                          // Sessions kept before identity doubts could be settled have no member.
                          .resolved = object.value("resolved", false)});
    return fields;
}

// Keeps absent corners apart from an empty list: the first gives no text at all, the second gives
// [].
std::optional<std::string> cornersText(const std::optional<std::vector<double>>& corners) {
    return corners ? std::optional<std::string>(json(*corners).dump()) : std::nullopt;
}

// Only text that is present is parsed; damaged text throws like the other JSON columns.
std::optional<std::vector<double>> cornersOf(const std::optional<std::string>& text) {
    return text ? std::optional<std::vector<double>>(json::parse(*text).get<std::vector<double>>()) : std::nullopt;
}

// Throws for text that is not one complete JSON value, the empty text included.
json parsed(const SqliteStatement& statement, int column) { return json::parse(statement.text(column)); }

}  // namespace

// The first migration builds both tables from these 24 columns, so the list has to stay as it is.
// A column added here would reach new files only, and a later ALTER TABLE adding the same column
// would fail there as a duplicate.
const char* const firstDefinitions =
    "id TEXT NOT NULL, student_number TEXT NOT NULL, student_name TEXT NOT NULL, booklet TEXT NOT NULL, "
    "correct_count INTEGER NOT NULL, wrong_count INTEGER NOT NULL, blank_count INTEGER NOT NULL, "
    "net_score REAL NOT NULL, processing_ms INTEGER NOT NULL, suspect_strips TEXT NOT NULL, "
    "synced INTEGER NOT NULL, image_path TEXT NOT NULL, flat_image_path TEXT, overlay_image_path TEXT, "
    "sections TEXT NOT NULL, detected_choices TEXT NOT NULL, answer_key TEXT NOT NULL, "
    "choice_count INTEGER NOT NULL, engine_note TEXT NOT NULL, paper_corners TEXT, corners_source TEXT, "
    "tc_kimlik_no TEXT, qr_code TEXT, detected_fields TEXT NOT NULL";

// The 24 columns of firstDefinitions followed by the two that a migration added, which makes the
// 26 of `count`. Statements built from this list name their columns, so the physical order in the
// table does not matter, but this order must match bind() and read(). A new column goes into all
// three, into `count` and into a migration for both tables.
const char* const names =
    "id, student_number, student_name, booklet, correct_count, wrong_count, blank_count, net_score, "
    "processing_ms, suspect_strips, synced, image_path, flat_image_path, overlay_image_path, sections, "
    "detected_choices, answer_key, choice_count, engine_note, paper_corners, corners_source, tc_kimlik_no, "
    "qr_code, detected_fields, review_reason, source_page";

// One mark and then count - 1 more with a comma before each, so 26 columns give 26 marks and 25
// commas.
std::string placeholders() {
    std::string text = "?";
    for (int i = 1; i < count; ++i) text += ", ?";
    return text;
}

// SQLite numbers parameters from 1, so by default the id is bound at 1 and the source page at 26.
// A statement may have more parameters after these, as the UPDATE in
// SessionDatabase::replaceResults() does with its 27th.
void bind(SqliteStatement& statement, const OmrSheetResult& result, int first) {
    int at = first;
    statement.bind(at++, result.id);
    statement.bind(at++, result.studentNumber);
    statement.bind(at++, result.studentName);
    statement.bind(at++, result.booklet);
    statement.bind(at++, result.correctCount);
    statement.bind(at++, result.wrongCount);
    statement.bind(at++, result.blankCount);
    statement.bind(at++, result.netScore);
    statement.bind(at++, result.processingMs);
    statement.bind(at++, stripsJson(result.suspectStrips).dump());
    // SQLite has no boolean type, so the flag is kept as 1 or 0 and read back as "not zero".
    statement.bind(at++, result.synced ? 1 : 0);
    statement.bind(at++, result.imagePath);
    statement.bind(at++, result.flatImagePath);
    statement.bind(at++, result.overlayImagePath);
    // dump() throws for strings that are not valid UTF-8, so section names, like the texts of the
    // detected fields, must be UTF-8 by now.
    statement.bind(at++, sectionsJson(result.sections).dump());
    statement.bind(at++, choicesJson(result.detectedChoices).dump());
    statement.bind(at++, choicesJson(result.answerKey).dump());
    statement.bind(at++, result.choiceCount);
    statement.bind(at++, result.engineNote);
    statement.bind(at++, cornersText(result.paperCorners));
    statement.bind(at++, result.cornersSource);
    statement.bind(at++, result.tcKimlikNo);
    statement.bind(at++, result.qrCode);
    statement.bind(at++, fieldsJson(result.detectedFields).dump());
    statement.bind(at++, result.reviewReason);
    statement.bind(at++, result.sourcePage);
}

// SQLite numbers result columns from 0, unlike parameters, so by default the id is column 0 and
// the source page column 25.
OmrSheetResult read(const SqliteStatement& statement, int first) {
    int at = first;
    OmrSheetResult result;
    // Each at++ stands in a statement of its own, which fixes the order of reading. A line moved
    // here without the same move in `names` and bind() would give fields their neighbours' values.
    result.id = statement.text(at++);
    result.studentNumber = statement.text(at++);
    result.studentName = statement.text(at++);
    result.booklet = statement.text(at++);
    result.correctCount = static_cast<int>(statement.integer(at++));
    result.wrongCount = static_cast<int>(statement.integer(at++));
    result.blankCount = static_cast<int>(statement.integer(at++));
    result.netScore = statement.real(at++);
    result.processingMs = static_cast<int>(statement.integer(at++));
    // An exception from here on abandons the partly filled result, so a caller gets a complete one
    // or none.
    result.suspectStrips = stripsOf(parsed(statement, at++));
    result.synced = statement.integer(at++) != 0;
    result.imagePath = statement.text(at++);
    result.flatImagePath = statement.optionalText(at++);
    result.overlayImagePath = statement.optionalText(at++);
    result.sections = sectionsOf(parsed(statement, at++));
    result.detectedChoices = choicesOf(parsed(statement, at++));
    result.answerKey = choicesOf(parsed(statement, at++));
    result.choiceCount = static_cast<int>(statement.integer(at++));
    result.engineNote = statement.text(at++);
    result.paperCorners = cornersOf(statement.optionalText(at++));
    result.cornersSource = statement.optionalText(at++);
    result.tcKimlikNo = statement.optionalText(at++);
    result.qrCode = statement.optionalText(at++);
    result.detectedFields = fieldsOf(parsed(statement, at++));
    // This column and the next came by ALTER TABLE without a default, so rows from before that
    // hold NULL in them, which is why both fields are optional.
    result.reviewReason = statement.optionalText(at++);
    result.sourcePage = statement.optionalInteger(at++);
    return result;
}

}  // namespace kavrix::kept_result_columns
