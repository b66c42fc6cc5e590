/*
 * Checks how the store rescans one sheet: what it passes to the rescanner, how it marks the sheet
 * as busy, and what it does with the outcome. Each rescan starts at the call and stays suspended
 * in FakeSheetRescanner until the test answers, so the test can look at the store or change it in
 * between. waitFor then takes the task's result, true when a fresh reading was stored. The counter
 * shows the notifications for the start and the end of the busy state.
 */
#include "bootstrap/kavrix_store.h"
#include "change_counter.h"
#include "fake_sheet_rescanner.h"
#include "wait_for.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

using testing::ChangeCounter;
using testing::FakeSheetRescanner;

// Four x,y pairs in a row, going round the sheet.
const std::vector<double> kManualCorners{0.1, 0.1, 0.9, 0.1, 0.9, 0.9, 0.1, 0.9};

class StoreRescanTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This template has 20 questions and 4 choices, while the sheet below has a key of 2 and 5
        // choices. The difference lets a test tell whose values were used.
        _store.selectTemplate("lgs-omr97");
        _store.addResult({.id = "r1",
                          .studentNumber = "1",
                          .booklet = "A",
                          .imagePath = "/scans/r1.jpg",
                          .answerKey = {4, 4},
                          .choiceCount = 5});
        _changes.take();
    }

    OmrSheetResult freshReading(const std::string& id) const {
        // A copy of the stored sheet with two fields changed, so the id and the image path stay.
        // The sheet must exist, as the pointer is used unchecked.
        return _store.resultById(QString::fromStdString(id))->copyWith({.correctCount = 2, .engineNote = "yeni"});
    }

    std::shared_ptr<FakeSheetRescanner> _rescanner = std::make_shared<FakeSheetRescanner>();
    KavrixStore _store{_rescanner};
    ChangeCounter _changes{_store};
};

TEST_F(StoreRescanTest, AnUnknownSheetIsRefusedWithoutNotifying) {
    auto task = _store.rescanWithCorners(std::nullopt, "missing");
    EXPECT_FALSE(testing::waitFor(std::move(task)));
    EXPECT_EQ(_changes.count(), 0);
    EXPECT_TRUE(_rescanner->calls.empty());
}

TEST_F(StoreRescanTest, TheSourceGetsTheCornersAndTheSheetsOwnKeyWithTheActiveSettings) {
    auto task = _store.rescanWithCorners(kManualCorners, "r1");
    // The rescanner is reached before the call returns, without waiting on the task. The check
    // stops the test, because front() on an empty list would be undefined.
    ASSERT_EQ(_rescanner->calls.size(), 1u);
    const auto& call = _rescanner->calls.front();
    EXPECT_EQ(call.corners, kManualCorners);
    EXPECT_EQ(call.result, *_store.resultById("r1"));
    EXPECT_EQ(call.examTemplate.templateId, "lgs-omr97");
    // The key comes from the sheet and so does the question count, 2 for its two answers and not
    // the template's 20. The choice count is the sheet's 5 as well, while the divisor 3 is the
    // template's.
    EXPECT_EQ(call.examTemplate.answerKey, (ChoiceList{4, 4}));
    EXPECT_EQ(call.examTemplate.questionCount, 2);
    EXPECT_EQ(call.examTemplate.choiceCount, 5);
    EXPECT_EQ(call.examTemplate.wrongDivisor, 3.0);

    _rescanner->answer(freshReading("r1"));
    EXPECT_TRUE(testing::waitFor(std::move(task)));
}

TEST_F(StoreRescanTest, ASecondRescanOfTheSameSheetIsRefusedWhileTheFirstRuns) {
    auto first = _store.rescanWithCorners(std::nullopt, "r1");
    EXPECT_TRUE(_store.isRescanning("r1"));
    EXPECT_EQ(_changes.take(), 1);

    auto second = _store.rescanWithCorners(kManualCorners, "r1");
    // The refusal is finished at the moment of the call. It neither notifies nor reaches the
    // rescanner, and the first rescan stays busy.
    EXPECT_TRUE(second.isReady());
    EXPECT_FALSE(testing::waitFor(std::move(second)));
    EXPECT_EQ(_changes.take(), 0);
    EXPECT_TRUE(_store.isRescanning("r1"));
    EXPECT_EQ(_rescanner->calls.size(), 1u);

    _rescanner->answer(freshReading("r1"));
    EXPECT_TRUE(testing::waitFor(std::move(first)));
    EXPECT_FALSE(_store.isRescanning("r1"));
    // Storing the reading and ending the busy state share one notification.
    EXPECT_EQ(_changes.take(), 1);

    // Free again once the first ended.
    auto third = _store.rescanWithCorners(std::nullopt, "r1");
    // The second call to reach the rescanner, as the refused one did not. It is answered with no
    // reading to bring the task to its end.
    EXPECT_EQ(_rescanner->calls.size(), 2u);
    _rescanner->answer(std::nullopt);
    EXPECT_FALSE(testing::waitFor(std::move(third)));
}

TEST_F(StoreRescanTest, AFailedReadingLeavesTheSheetAndEndsTheBusyState) {
    enum class Outcome { absent, error };
    // A rescan without a reading and one that throws must look the same from outside: false, and
    // no exception for the caller.
    for (const Outcome outcome : {Outcome::absent, Outcome::error}) {
        SCOPED_TRACE(outcome == Outcome::absent ? "absent" : "error");
        const SheetResultPtr before = _store.resultById("r1");
        _changes.take();

        auto task = _store.rescanWithCorners(std::nullopt, "r1");
        if (outcome == Outcome::absent)
            _rescanner->answer(std::nullopt);
        else
            _rescanner->fail();

        EXPECT_FALSE(testing::waitFor(std::move(task)));
        // One notification for the start of the busy state and one for its end.
        EXPECT_EQ(_changes.take(), 2);
        // Compares pointers: the store still holds the very same object, not an equal copy.
        EXPECT_EQ(_store.resultById("r1"), before);
        EXPECT_FALSE(_store.isRescanning("r1"));
    }
}

TEST_F(StoreRescanTest, TheFreshReadingReplacesTheSheetFoundByIdAfterTheWait) {
    _store.addResult({.id = "r0", .imagePath = "/scans/r0.jpg"});
    auto task = _store.rescanWithCorners(kManualCorners, "r1");
    // New sheets go to the front, so r1 moves from index 1 to index 2 during the wait. A position
    // remembered from the start would now point at r0 and overwrite the wrong sheet.
    _store.addResult({.id = "r2", .imagePath = "/scans/r2.jpg"});
    _changes.take();

    const OmrSheetResult fresh = freshReading("r1");
    _rescanner->answer(fresh);

    EXPECT_TRUE(testing::waitFor(std::move(task)));
    EXPECT_EQ(_changes.take(), 1);
    const SheetResultList results = _store.results();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0]->id, "r2");
    EXPECT_EQ(results[1]->id, "r0");
    EXPECT_EQ(*results[2], fresh);
}

TEST_F(StoreRescanTest, RescansOfDifferentSheetsOverlap) {
    _store.addResult({.id = "r0", .imagePath = "/scans/r0.jpg"});
    auto first = _store.rescanWithCorners(std::nullopt, "r1");
    auto second = _store.rescanWithCorners(std::nullopt, "r0");
    EXPECT_TRUE(_store.isRescanning("r1"));
    EXPECT_TRUE(_store.isRescanning("r0"));

    // The fake answers the oldest call first, so this reading belongs to r1. It ends the busy
    // state of r1 and leaves r0 busy.
    _rescanner->answer(freshReading("r1"));
    EXPECT_FALSE(_store.isRescanning("r1"));
    EXPECT_TRUE(_store.isRescanning("r0"));
    _rescanner->answer(freshReading("r0"));
    EXPECT_TRUE(testing::waitFor(std::move(first)));
    EXPECT_TRUE(testing::waitFor(std::move(second)));
    EXPECT_EQ(_store.resultById("r0")->engineNote, "yeni");
}

TEST(StoreRescanWithoutSource, FailsAndStillEndsTheBusyState) {
    KavrixStore store;
    store.addResult({.id = "r1"});
    ChangeCounter changes(store);

    EXPECT_FALSE(testing::waitFor(store.rescanWithCorners(std::nullopt, "r1")));
    // Even without a rescanner the sheet becomes busy and free again, which makes two
    // notifications.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_FALSE(store.isRescanning("r1"));
}

TEST(StoreRescanLifetime, AStoreDestroyedDuringTheWaitIsLeftAlone) {
    const auto rescanner = std::make_shared<FakeSheetRescanner>();
    auto store = std::make_unique<KavrixStore>(rescanner);
    store->addResult({.id = "r1"});

    auto task = store->rescanWithCorners(std::nullopt, "r1");
    // Copied now, because the store is gone by the time the answer is given.
    const OmrSheetResult fresh = *store->resultById("r1");
    store.reset();
    // Resumes the store's coroutine after its store was destroyed. It must notice this and touch
    // no member.
    rescanner->answer(fresh);

    // The reading was good but there was no store left to take it, so the result is false.
    EXPECT_FALSE(testing::waitFor(std::move(task)));
}

}  // namespace
}  // namespace kavrix
