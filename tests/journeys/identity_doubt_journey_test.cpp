#include "journey_steps.h"
#include "journey_test.h"

#include "bootstrap/kavrix_store.h"
#include "entities/omr_sheet_result.h"

#include <nlohmann/json.hpp>

namespace kavrix::testing {
namespace {

// The identity grids the engine answers for a real open-mcr scan with an erased mark: two ten-digit
// grids of one shape (student and course number, so no number is given), the last digit of the
// first doubtful, and a form-code row it could not read.
constexpr const char* kRivalGridsAnswer = R"([
  {"kind": "studentNumber", "label": "Öğrenci No", "value": "0123456789", "columns": 10, "rows": 10,
   "markedCount": 10, "suspectColumns": [9]},
  {"kind": "studentNumber", "label": "Öğrenci No", "value": "0102345655", "columns": 10, "rows": 10,
   "markedCount": 10},
  {"kind": "booklet", "label": "Kitapçık", "value": "", "columns": 1, "rows": 6, "markedCount": 0,
   "suspectColumns": [0]}
])";

OmrSheetResult readSheet(std::string id, std::string studentNumber, std::string booklet, const char* fields) {
    return {.id = std::move(id),
            .studentNumber = std::move(studentNumber),
            .studentName = "Deniz Ak",
            .booklet = std::move(booklet),
            .imagePath = "/nowhere/omcr75.jpg",
            .detectedChoices = {0, 1, std::nullopt},
            .choiceCount = 5,
            .engineNote = "OpenCV omr_vision_cli",
            .detectedFields = OmrDetectedField::listFromVision(nlohmann::ordered_json::parse(fields))};
}

class IdentityDoubtJourney : public JourneyTest {
protected:
    // The doubt is on the chip of the field, in the text after its value.
    bool chipWarns(const QString& doubt) const { return !_app->shownTexts().filter(doubt).isEmpty(); }
};

TEST_F(IdentityDoubtJourney, ADoubtfulNumberIsFlaggedNamedOnItsChipAndSettledByTheOperatorsSave) {
    open({1280, 800});
    // One number read with a doubtful last digit; one sheet whose number the engine left open.
    _app->store().addResult(readSheet("doubt", "0123456789", "A", R"([{"kind": "studentNumber",
        "label": "Öğrenci No", "value": "0123456789", "columns": 10, "rows": 10, "markedCount": 10,
        "suspectColumns": [9]}])"));
    _app->store().addResult(readSheet("rivals", "", "", kRivalGridsAnswer));
    selectTab(*_app, 2);

    // Both sheets need a look; the number that looks complete says so.
    ASSERT_TRUE(_app->waitShown(QStringLiteral("Şüpheli (2)")));
    EXPECT_TRUE(_app->shows(QStringLiteral("Okundu (0)")));
    EXPECT_TRUE(_app->shows(QStringLiteral("Şüpheli (No ve Kitapçık Yok)")));
    EXPECT_TRUE(_app->shows(QStringLiteral("Şüpheli (No Belirsiz)")));

    // The sheet without a number names both grids' readings and the unread form code.
    _app->click(QStringLiteral("resultRow0"));
    ASSERT_TRUE(_app->waitUntil([&] {
        return chipWarns(QStringLiteral("2 ayrı alan okundu: 0123456789 / 0102345655"));
    })) << _app->shownTexts().join('|').toStdString();
    EXPECT_TRUE(chipWarns(QStringLiteral("Okuma şüpheli")));
    _app->click(QStringLiteral("identityEditButton"));
    QQuickItem* note = _app->waitFor(QStringLiteral("numberDoubt"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->property("text").toString(),
              QStringLiteral("⚠ 2 ayrı alan okundu: 0123456789 / 0102345655 · Formdan kontrol edip kaydedin"));
    _app->replaceText(QStringLiteral("numberField"), QStringLiteral("0123456789"));
    _app->replaceText(QStringLiteral("bookletField"), QStringLiteral("b"));
    _app->click(QStringLiteral("identitySave"));
    EXPECT_TRUE(_app->waitUntil([&] { return !chipWarns(QStringLiteral("ayrı alan okundu")); }));
    EXPECT_FALSE(chipWarns(QStringLiteral("Okuma şüpheli")));
    ASSERT_TRUE(_app->waitGone(QStringLiteral("identitySave")));
    _app->click(QStringLiteral("detailBack"));

    // The other one: the doubtful digit is named, confirmed as read, and the doubt stays settled.
    ASSERT_TRUE(_app->waitShown(QStringLiteral("Şüpheli (1)")));
    _app->click(QStringLiteral("resultRow1"));
    ASSERT_TRUE(_app->waitUntil([&] { return chipWarns(QStringLiteral("⚠ Şüpheli hane: 10")); }))
        << _app->shownTexts().join('|').toStdString();
    _app->click(QStringLiteral("identityEditButton"));
    ASSERT_NE(_app->waitFor(QStringLiteral("numberDoubt")), nullptr);
    _app->click(QStringLiteral("numberField"));
    _app->click(QStringLiteral("identitySave"));
    EXPECT_TRUE(_app->waitUntil([&] { return !chipWarns(QStringLiteral("Şüpheli hane")); }));
    ASSERT_TRUE(_app->waitGone(QStringLiteral("identitySave")));
    _app->click(QStringLiteral("detailBack"));

    EXPECT_TRUE(_app->waitShown(QStringLiteral("Okundu (2)")));
    EXPECT_TRUE(_app->shows(QStringLiteral("Okundu ✓")));
    EXPECT_EQ(_app->store().suspectCount(), 0);
    EXPECT_EQ(_app->store().resultById("rivals")->studentNumber, "0123456789");
    EXPECT_EQ(_app->store().resultById("rivals")->booklet, "B");
}

}  // namespace
}  // namespace kavrix::testing
