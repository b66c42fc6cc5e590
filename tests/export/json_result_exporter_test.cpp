/*
 * Checks the JSON export against complete documents, and the timestamp formatter behind its
 * "exportedAt" member against single moments. The output depends on the clock and on the process's
 * time zone, so both are fixed: the exporter gets a function that returns kExportMoment, and
 * ScopedTimeZone holds the zone while a test runs. Comparing whole texts also pins member order,
 * indentation and which optional members are left out.
 */
#include "exporters/json_result_exporter.h"
#include "exporters/export_timestamp.h"

#include "local_time_zone.h"
#include "sample_results.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

using namespace std::chrono;
using testing::physicsTemplate;
using testing::ScopedTimeZone;

// 2026-03-14 09:26:53 UTC, 12:26:53 in Türkiye.
constexpr sys_seconds kExportSecond{seconds{1'773'480'413}};
// 589 ms past the second, so that the expected "exportedAt" shows a fraction that is not zero.
constexpr auto kExportMoment = kExportSecond + milliseconds{589};

// The leading :: reaches GoogleTest, because inside kavrix the bare name testing finds
// kavrix::testing first.
class JsonResultExporterTest : public ::testing::Test {
protected:
    // Must live as long as the test body: the moment is turned into local time during the export,
    // and the destructor puts the old zone back.
    ScopedTimeZone _zone{testing::kTurkeyTime};
    // The injected clock makes the result repeatable; with the real time "exportedAt" would differ
    // on every run.
    JsonResultExporter _exporter{[] { return kExportMoment; }};
};

// The three sheets cover the two answer layouts. A sheet with sections writes "sections", where
// question numbers restart at 1, and has no "answers" of its own; the others write a flat
// "answers" object. A blank question is null there but "-" in "answersString". "tcKimlikNo" and
// "detectedFields" are left out when the sheet has none, while empty suspect lists stay as []. The
// sheet counts are independent of the template's: s2 has 12 questions under a template of 4.
TEST_F(JsonResultExporterTest, WritesHeaderMembersAndOneMarkJsonPerResult) {
    const std::string expected = R"({
  "templateId": "fizik-ktt04",
  "templateTitle": "Fizik Deneme",
  "questionCount": 4,
  "choiceCount": 4,
  "exportedAt": "2026-03-14T12:26:53.589",
  "sheets": [
    {
      "id": "s1",
      "templateId": "fizik-ktt04",
      "templateTitle": "Fizik Deneme",
      "studentNumber": "123456789012",
      "studentName": "ÇAĞLA ŞENÖZ",
      "booklet": "A",
      "tcKimlikNo": "12345678901",
      "detectedFields": [
        {
          "kind": "studentNumber",
          "label": "Öğrenci No",
          "value": "123456789012",
          "columns": 12,
          "rows": 10,
          "markedCount": 12
        }
      ],
      "gridCount": 3,
      "questionCount": 4,
      "choiceCount": 5,
      "markedCount": 3,
      "blankCount": 1,
      "suspectQuestions": [
        3
      ],
      "suspectDetails": [
        {
          "question": 3,
          "kind": "suspect",
          "choices": [
            "B"
          ]
        }
      ],
      "answersString": "AB||-E",
      "sections": [
        {
          "sectionIndex": 1,
          "name": "Türkçe",
          "questionCount": 2,
          "choiceCount": 5,
          "markedCount": 2,
          "blankCount": 0,
          "answersString": "AB",
          "answers": {
            "1": "A",
            "2": "B"
          }
        },
        {
          "sectionIndex": 2,
          "name": "Matematik",
          "questionCount": 0,
          "choiceCount": 5,
          "markedCount": 0,
          "blankCount": 0,
          "answersString": "",
          "answers": {}
        },
        {
          "sectionIndex": 3,
          "name": "Fen",
          "questionCount": 2,
          "choiceCount": 5,
          "markedCount": 1,
          "blankCount": 1,
          "answersString": "-E",
          "answers": {
            "1": null,
            "2": "E"
          }
        }
      ],
      "processingMs": 812
    },
    {
      "id": "s2",
      "templateId": "fizik-ktt04",
      "templateTitle": "Fizik Deneme",
      "studentNumber": "1234",
      "studentName": "O\"Brien, Ali",
      "booklet": "-",
      "gridCount": 0,
      "questionCount": 12,
      "choiceCount": 5,
      "markedCount": 9,
      "blankCount": 3,
      "suspectQuestions": [],
      "suspectDetails": [],
      "answersString": "",
      "answers": {},
      "processingMs": 0
    },
    {
      "id": "s3",
      "templateId": "fizik-ktt04",
      "templateTitle": "Fizik Deneme",
      "studentNumber": "1234",
      "studentName": "ÖRNEK AD",
      "booklet": "A",
      "gridCount": 0,
      "questionCount": 3,
      "choiceCount": 4,
      "markedCount": 2,
      "blankCount": 1,
      "suspectQuestions": [],
      "suspectDetails": [],
      "answersString": "AB-",
      "answers": {
        "1": "A",
        "2": "B",
        "3": null
      },
      "processingMs": 812
    }
  ]
})";

    // The comparison is byte for byte: Turkish letters stay plain UTF-8, and no line feed follows
    // the last brace.
    EXPECT_EQ(_exporter.exportResults(testing::richResults(), physicsTemplate()), expected);
}

TEST_F(JsonResultExporterTest, EmptyListKeepsEveryHeaderMember) {
    const std::string expected = R"({
  "templateId": "fizik-ktt04",
  "templateTitle": "Fizik Deneme",
  "questionCount": 4,
  "choiceCount": 4,
  "exportedAt": "2026-03-14T12:26:53.589",
  "sheets": []
})";

    EXPECT_EQ(_exporter.exportResults({}, physicsTemplate()), expected);
}

TEST(ExportTimestampTest, WritesLocalTimeWithMicrosecondsOnlyWhenNotZero) {
    // Needs a name: an unnamed temporary would put the old zone back before the loop starts.
    const ScopedTimeZone zone(testing::kTurkeyTime);
    struct Case {
        const char* what;
        system_clock::time_point moment;
        const char* expected;
    };
    // The fraction has three digits, or six when microseconds are left beyond the whole
    // milliseconds: 589'793 µs is 589 ms and 793 µs, giving .589793, while 1 µs gives .000001 with
    // its leading zeros. In the last case 21:00 UTC plus three hours is 00:00 on the next day, so
    // the date must come from local time too.
    const Case cases[] = {
        {"whole second", kExportSecond, "2026-03-14T12:26:53.000"},
        {"whole milliseconds", kExportSecond + microseconds{589'000}, "2026-03-14T12:26:53.589"},
        {"microseconds", kExportSecond + microseconds{589'793}, "2026-03-14T12:26:53.589793"},
        {"one microsecond", kExportSecond + microseconds{1}, "2026-03-14T12:26:53.000001"},
        {"local midnight changes the date", sys_days{2026y / 3 / 14} + hours{21}, "2026-03-15T00:00:00.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(formatExportTimestamp(c.moment), c.expected);
    }
}

}  // namespace
}  // namespace kavrix
