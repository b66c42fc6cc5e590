/*
 * Fixes the exact text that toJsonText writes for an exported sheet, from indentation and member
 * order to the escaping of strings. One sheet fills nearly every part of the export, another
 * leaves it almost empty, and both are compared as whole strings. A last case feeds in bytes that
 * are not UTF-8 and expects text instead of an exception.
 */
#include "entities/mark_json.h"
#include "entities/omr_sheet_result.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

// The name mixes quotes, a backslash, control characters and Turkish letters to reach the
// different escaping rules. The score and image path are set although the export leaves them out,
// and the second strip is resolved so that only the first one is listed.
OmrSheetResult richSheet() {
    return {
        .id = "kvx-1",
        .studentNumber = "0042",
        .studentName = "Ayşe \"Çığ\"\\Ğ\t\r\n\b\f\x01\x1f",
        .booklet = "B",
        .correctCount = 9,
        .netScore = 8.75,
        .processingMs = 850,
        .suspectStrips = {{.questionIndex = 1, .kind = SuspectKind::doubleMark, .choices = {0, 1}},
                          {.questionIndex = 2, .resolved = true}},
        .imagePath = "/tmp/scan.jpg",
        .sections = {{.sectionIndex = 1,
                      .name = "Türkçe",
                      .questionCount = 2,
                      .choiceCount = 5,
                      .detectedChoices = {0, std::nullopt}},
                     {.sectionIndex = 2, .name = "Fen", .questionCount = 1, .choiceCount = 5, .detectedChoices = {4}}},
        .choiceCount = 5,
        .tcKimlikNo = "12345678901",
        .qrCode = "KVX1|şü",
        .detectedFields = {{.kind = "studentNumber",
                            .label = "Öğrenci No",
                            .value = "0042",
                            .columns = 4,
                            .rows = 10,
                            .markedCount = 4,
                            .suspectColumns = {2}}}};
}

TEST(MarkJsonText, ARichSheetIsWrittenByteForByte) {
    const std::string expected = R"json({
  "id": "kvx-1",
  "templateId": "fizik-ktt04",
  "templateTitle": "11. Sınıf Fizik KTT-04",
  "studentNumber": "0042",
  "studentName": "Ayşe \"Çığ\"\\Ğ\t\r\n\b\f\u0001\u001f",
  "booklet": "B",
  "tcKimlikNo": "12345678901",
  "qrCode": "KVX1|şü",
  "detectedFields": [
    {
      "kind": "studentNumber",
      "label": "Öğrenci No",
      "value": "0042",
      "columns": 4,
      "rows": 10,
      "markedCount": 4,
      "suspectColumns": [
        2
      ]
    }
  ],
  "gridCount": 2,
  "questionCount": 3,
  "choiceCount": 5,
  "markedCount": 2,
  "blankCount": 1,
  "suspectQuestions": [
    2
  ],
  "suspectDetails": [
    {
      "question": 2,
      "kind": "double",
      "choices": [
        "A",
        "B"
      ]
    }
  ],
  "answersString": "A-|E",
  "sections": [
    {
      "sectionIndex": 1,
      "name": "Türkçe",
      "questionCount": 2,
      "choiceCount": 5,
      "markedCount": 1,
      "blankCount": 1,
      "answersString": "A-",
      "answers": {
        "1": "A",
        "2": null
      }
    },
    {
      "sectionIndex": 2,
      "name": "Fen",
      "questionCount": 1,
      "choiceCount": 5,
      "markedCount": 1,
      "blankCount": 0,
      "answersString": "E",
      "answers": {
        "1": "E"
      }
    }
  ],
  "processingMs": 850
})json";
    EXPECT_EQ(toJsonText(richSheet().toMarkJson("fizik-ktt04", "11. Sınıf Fizik KTT-04")), expected);
}

TEST(MarkJsonText, ABareSheetWritesEmptyContainersOnOneLine) {
    const OmrSheetResult bare{.id = "b", .choiceCount = 4};
    // Empty arrays and objects must stay on one line as [] and {}, even though filled ones are
    // spread over several. The optional members and sections are absent.
    const std::string expected = R"json({
  "id": "b",
  "templateId": "t",
  "templateTitle": "T",
  "studentNumber": "",
  "studentName": "",
  "booklet": "",
  "gridCount": 0,
  "questionCount": 0,
  "choiceCount": 4,
  "markedCount": 0,
  "blankCount": 0,
  "suspectQuestions": [],
  "suspectDetails": [],
  "answersString": "",
  "answers": {},
  "processingMs": 0
})json";
    EXPECT_EQ(toJsonText(bare.toMarkJson("t", "T")), expected);
}

TEST(MarkJsonText, InvalidUtf8IsReplacedInsteadOfFailingTheExport) {
    // A file name read from disk may hold any bytes.
    const OmrSheetResult sheet{.id = "x", .studentName = "a\xff\xc3"};
    // Declared outside the assertion so that the text is still available for the search below.
    std::string text;
    // nlohmann's dump throws on invalid UTF-8 by default, so a plain call would lose the whole
    // export over one bad name.
    ASSERT_NO_THROW(text = toJsonText(sheet.toMarkJson("t", "T")));
    // The byte 0xFF cannot occur in UTF-8 and must come out as EF BF BD, the encoding of the
    // replacement character U+FFFD. The "a" before it has to survive.
    EXPECT_NE(text.find("\"studentName\": \"a\xEF\xBF\xBD"), std::string::npos) << text;
}

}  // namespace
}  // namespace kavrix
