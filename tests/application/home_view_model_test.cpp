/*
 * Feeds sheets into a real store and checks what the home screen's view model derives from them:
 * card texts and accents, readiness figures and recent rows. The fixture links the two once, after
 * which a test changes the store and reads the result back through the view model. GoogleTest
 * builds a new fixture for each test, so counts start from an empty store. The grid and percent
 * tests call static helpers and need no store.
 */
#include <gtest/gtest.h>

#include "bootstrap/kavrix_store.h"
#include "home_view_model.h"
#include "pill_tone.h"
#include "result_builder.h"

namespace kavrix {
namespace {

// The tests rely on the card order: 0 is scanned sheets, 1 processing time, 2 marks and 3
// suspects.
HomeKpiCardItem cardAt(const HomeViewModel& home, int index) { return home.kpiCards().at(index); }

class HomeViewModelTest : public ::testing::Test {
protected:
    HomeViewModelTest() { _home.setStore(&_store); }

    // Declared before _home, so it is destroyed after it and the pointer handed to setStore
    // outlives the view model that holds it.
    KavrixStore _store;
    HomeViewModel _home;
};

TEST_F(HomeViewModelTest, EmptyStoreShowsWaitingFiguresAFullRingAndNoRecentRows) {
    const struct {
        const char* value;
        const char* subtitle;
        const char* accent;
    } expected[] = {
        {"0", "Tarama bekleniyor", "primary"},
        {"0 ms", "Isolate havuzu", "accent"},
        {"0", "İşaret bekleniyor", "success"},
        {"0", "Temiz", "success"},
    };
    for (int i = 0; i < 4; ++i) {
        const HomeKpiCardItem card = cardAt(_home, i);
        EXPECT_EQ(card.value, QString::fromUtf8(expected[i].value)) << i;
        EXPECT_EQ(card.subtitle, QString::fromUtf8(expected[i].subtitle)) << i;
        EXPECT_EQ(card.accent, QString::fromUtf8(expected[i].accent)) << i;
    }
    // With no sheets there is nothing to divide by, so an empty store counts as fully ready
    // instead of giving 0 / 0.
    EXPECT_DOUBLE_EQ(_home.readinessRatio(), 1.0);
    EXPECT_EQ(_home.readinessPercentText(), QStringLiteral("%100"));
    EXPECT_EQ(_home.readinessLine(), QStringLiteral("Doğrudan okuma için hazır"));
    EXPECT_FALSE(_home.hasRecent());
    EXPECT_TRUE(_home.recentRows().isEmpty());
}

TEST_F(HomeViewModelTest, AMissingBookletMakesTheSuspectCardWarnAndLowersTheQuality) {
    OmrSheetResult noBooklet = test::cleanSheet("r3", "Can");
    // A booklet of "-" is enough to make an otherwise clean sheet a suspect, which leaves 2 clean
    // out of 3: 66.67, shown as %67.
    noBooklet.booklet = "-";
    _store.addResults({test::cleanSheet("r1"), test::cleanSheet("r2"), noBooklet});

    const HomeKpiCardItem suspects = cardAt(_home, 3);
    EXPECT_EQ(suspects.value, QStringLiteral("1"));
    EXPECT_EQ(suspects.accent, QStringLiteral("warning"));
    EXPECT_EQ(suspects.subtitle, QStringLiteral("Kontrol bekliyor"));
    EXPECT_EQ(_home.readinessClean(), 2);
    EXPECT_EQ(_home.readinessTotal(), 3);
    EXPECT_DOUBLE_EQ(_home.readinessRatio(), 2.0 / 3.0);
    EXPECT_EQ(_home.readinessPercentText(), QStringLiteral("%67"));
    EXPECT_EQ(_home.readinessLine(), QStringLiteral("2 / 3 kâğıt temiz okundu"));
}

TEST_F(HomeViewModelTest, ScannedCardCountsSyncedSheetsAndMarksCardSumsMarks) {
    OmrSheetResult synced = test::cleanSheet("r2");
    synced.synced = true;
    _store.addResults({test::cleanSheet("r1"), synced});
    EXPECT_EQ(cardAt(_home, 0).value, QStringLiteral("2"));
    EXPECT_EQ(cardAt(_home, 0).subtitle, QStringLiteral("1 aktarıldı"));
    // Both sheets took 400 ms and the card still says 400, so the times are not added up to 800.
    EXPECT_EQ(cardAt(_home, 1).value, QStringLiteral("400 ms"));
    // Each clean sheet has four choices with one blank, so two sheets give 3 + 3 = 6 marks.
    EXPECT_EQ(cardAt(_home, 2).value, QStringLiteral("6"));
    EXPECT_EQ(cardAt(_home, 2).subtitle, QStringLiteral("Doğrudan okuma"));
}

TEST_F(HomeViewModelTest, RecentRowsAreTheSixNewestInNewestFirstOrder) {
    for (int i = 1; i <= 8; ++i) _store.addResult(test::cleanSheet("r" + std::to_string(i)));
    const QList<RecentResultRow> rows = _home.recentRows();
    ASSERT_EQ(rows.size(), HomeViewModel::kRecentCount);
    for (int i = 0; i < rows.size(); ++i) {
        // Eight sheets are added one by one, so with six rows the list runs from r8 down to r3,
        // and r1 and r2 drop out.
        EXPECT_EQ(rows[i].resultId, QStringLiteral("r%1").arg(8 - i));
    }
}

TEST_F(HomeViewModelTest, RecentRowTextsAndPills) {
    OmrSheetResult synced = test::cleanSheet("synced", "  ayşe Arslan");
    synced.synced = true;
    OmrSheetResult suspect = test::cleanSheet("suspect", "   ");
    suspect.studentNumber = "?";
    // A batch given to addResults keeps its own order in the recent rows: the first sheet passed
    // is row 0.
    _store.addResults({synced, suspect, test::cleanSheet("read")});

    const QList<RecentResultRow> rows = _home.recentRows();
    const RecentResultRow& first = rows[0];
    // The avatar skips the leading spaces and upper-cases the first letter; the all-blank name of
    // the next row falls back to "?".
    EXPECT_EQ(first.avatar, QStringLiteral("A"));
    EXPECT_EQ(first.subtitle, QStringLiteral("Kitapçık A · 3 işaretli · 1 boş"));
    EXPECT_EQ(first.pillLabel, QStringLiteral("Aktarıldı"));
    EXPECT_EQ(first.pillTone, PillTone::Ok);
    EXPECT_EQ(rows[1].avatar, QStringLiteral("?"));
    EXPECT_EQ(rows[1].pillLabel, QStringLiteral("Şüpheli"));
    EXPECT_EQ(rows[1].pillTone, PillTone::Warn);
    EXPECT_EQ(rows[2].pillLabel, QStringLiteral("Okundu"));
}

TEST_F(HomeViewModelTest, FollowsTheStore) {
    int notifications = 0;
    QObject::connect(&_home, &HomeViewModel::changed, [&] { ++notifications; });
    _store.addResult(test::cleanSheet("r1"));
    EXPECT_EQ(notifications, 1);
    EXPECT_TRUE(_home.hasRecent());
}

TEST(HomeGrid, FourColumnsFrom900PixelsOfWidth) {
    EXPECT_EQ(HomeViewModel::gridColumns(899), 2);
    EXPECT_EQ(HomeViewModel::gridColumns(900), 4);
    // Two columns share one 14 pixel gap, giving 442.5 each; at 900 four columns share three gaps,
    // giving 858 / 4 = 214.5.
    EXPECT_DOUBLE_EQ(HomeViewModel::cardWidth(899), (899 - 14) / 2.0);
    EXPECT_DOUBLE_EQ(HomeViewModel::cardWidth(900), (900 - 3 * 14) / 4.0);
}

TEST(HomeReadiness, PercentRoundsHalvesUp) {
    EXPECT_EQ(HomeViewModel::readinessPercent(1, 8), 13);  // 12.5
    EXPECT_EQ(HomeViewModel::readinessPercent(2, 3), 67);
    EXPECT_EQ(HomeViewModel::readinessPercent(1, 3), 33);
    EXPECT_EQ(HomeViewModel::readinessPercent(0, 0), 100);
}

}  // namespace
}  // namespace kavrix
