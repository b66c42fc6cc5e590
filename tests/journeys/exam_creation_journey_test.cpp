#include "journey_steps.h"
#include "journey_test.h"

namespace kavrix::testing {
namespace {

class ExamCreationJourney : public JourneyTest {
protected:
    // Opens a drop-down, checks that every row shows its text, and picks one row.
    void choose(const QString& box, const QStringList& rows, int pick) {
        _app->click(box);
        ASSERT_NE(_app->waitFor(QStringLiteral("option%1").arg(rows.size() - 1)), nullptr);
        for (int i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(_app->shownTexts(_app->find(QStringLiteral("option%1").arg(i))), QStringList{rows[i]}) << i;
        }
        _app->click(QStringLiteral("option%1").arg(pick));
        EXPECT_TRUE(_app->waitShown(rows[pick]));
    }

    QStringList cardTexts(int index) {
        return _app->shownTexts(_app->find(QStringLiteral("templateCard%1").arg(index)));
    }
};

TEST_F(ExamCreationJourney, ANewKeyWithBothDropDownsBecomesTheActiveExam) {
    open({1280, 800});
    selectTab(*_app, 1);
    _app->click(QStringLiteral("newKeyButton"));
    _app->replaceText(QStringLiteral("titleField"), QStringLiteral("Deneme Sınavı"));
    choose(
        QStringLiteral("familyBox"),
        {QStringLiteral("Sekonic Timing"), QStringLiteral("KTT 4-Köşe Fiducial"), QStringLiteral("KTT Matbu Timing")},
        0);
    choose(QStringLiteral("choiceBox"),
           {QStringLiteral("3 Şık (A-C)"), QStringLiteral("4 Şık (A-D)"), QStringLiteral("5 Şık (A-E)")}, 0);
    _app->replaceText(QStringLiteral("keyField"), QStringLiteral("abcabd"));
    _app->click(QStringLiteral("saveButton"));

    // The new exam heads the list, selected; its key kept 6 answers with D read as A (3 choices).
    ASSERT_TRUE(_app->waitShown(QStringLiteral("Deneme Sınavı")));
    EXPECT_TRUE(cardTexts(0).contains(QStringLiteral("Sekonic .FMT"))) << cardTexts(0).join('|').toStdString();
    EXPECT_TRUE(cardTexts(0).contains(QStringLiteral("6 Soru · 3 Şık"))) << cardTexts(0).join('|').toStdString();
    EXPECT_TRUE(cardTexts(0).contains(QStringLiteral("A4 Pembe")));
    EXPECT_TRUE(cardTexts(0).contains(QStringLiteral("Seçili ✓")));
    EXPECT_FALSE(cardTexts(1).contains(QStringLiteral("Seçili ✓")));

    // Another exam is chosen with a tap, then the new one again.
    _app->click(QStringLiteral("templateCard1"));
    // The previous card's mark may still be fading out when the new one shows: wait for both.
    EXPECT_TRUE(_app->waitUntil([&] {
        return cardTexts(1).contains(QStringLiteral("Seçili ✓")) && !cardTexts(0).contains(QStringLiteral("Seçili ✓"));
    }));
    _app->click(QStringLiteral("templateCard0"));
    EXPECT_TRUE(_app->waitUntil([&] { return cardTexts(0).contains(QStringLiteral("Seçili ✓")); }));
}

}  // namespace
}  // namespace kavrix::testing
