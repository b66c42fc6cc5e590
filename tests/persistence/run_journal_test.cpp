/*
 * Checks what becomes of the records a run journals one by one when the session is closed and
 * opened again. Records journaled but not handed over come back as unfinished ones, apart from the
 * results; handing them over or dropping them takes them out of the journal. Each test works in an
 * inner block, so that the store is closed before the folder is opened again.
 */
#include "kept_session_fixture.h"

#include <gtest/gtest.h>

namespace kavrix::testing {
namespace {

std::vector<std::string> idsOf(const std::vector<OmrSheetResult>& records) {
    std::vector<std::string> ids;
    for (const OmrSheetResult& record : records) ids.push_back(record.id);
    return ids;
}

class RunJournalTest : public ::testing::Test {
protected:
    // The folder and the vault belong to the fixture, so each call within a test opens the same
    // session.
    KeptStore reopen() { return openKeptStore(_folder.path(), _vault); }

    QTemporaryDir _folder;
    std::shared_ptr<FakeTokenVault> _vault = std::make_shared<FakeTokenVault>();
};

TEST_F(RunJournalTest, ARunThatNeverHandedOverComesBackAsUnfinishedRecordsInFileOrder) {
    {
        KeptStore store = reopen();
        store.store->addResult(fullResult("earlier"));
        store.store->journalRunRecord(fullResult("f1"));
        store.store->journalRunRecord(fullResult("f2"));
        // Only "earlier" counts: a journaled record is not yet a result.
        EXPECT_EQ(store.store->resultCount(), 1);
    }
    const KeptStore reopened = reopen();
    EXPECT_EQ(idsOf(reopened.opening.session.unfinishedRunRecords), (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(reopened.opening.session.unfinishedRunRecords.front(), fullResult("f1"));
    EXPECT_EQ(reopened.store->resultCount(), 1);
}

TEST_F(RunJournalTest, TheHandOverTakesTheRecordsOutOfTheJournal) {
    {
        KeptStore store = reopen();
        store.store->journalRunRecord(fullResult("f1"));
        store.store->journalRunRecord(fullResult("f2"));
        // The ids match the journaled ones, and the reopened session must hold each record once,
        // as a result.
        store.store->addResults({fullResult("f1"), fullResult("f2")});
    }
    const KeptStore reopened = reopen();
    EXPECT_TRUE(reopened.opening.session.unfinishedRunRecords.empty());
    EXPECT_EQ(reopened.store->resultCount(), 2);
}

TEST_F(RunJournalTest, DroppedRecordsAreNotOfferedAgain) {
    {
        KeptStore store = reopen();
        store.store->journalRunRecord(fullResult("f1"));
        store.store->journalRunRecord(fullResult("f2"));
    }
    {
        KeptStore store = reopen();
        // The ids come from what this opening offered, as read from the file, not from the block
        // that wrote them.
        store.store->dropRunRecords(idsOf(store.opening.session.unfinishedRunRecords));
    }
    EXPECT_TRUE(reopen().opening.session.unfinishedRunRecords.empty());
}

TEST_F(RunJournalTest, ClearingTheSessionLeavesARunUnderWayAlone) {
    {
        KeptStore store = reopen();
        store.store->addResult(fullResult("earlier"));
        store.store->journalRunRecord(fullResult("f1"));
        // Clearing takes away "earlier" but must leave "f1", whose run has not handed over yet.
        store.store->clearResults();
    }
    const KeptStore reopened = reopen();
    EXPECT_EQ(reopened.store->resultCount(), 0);
    EXPECT_EQ(idsOf(reopened.opening.session.unfinishedRunRecords), std::vector<std::string>{"f1"});
}

}  // namespace
}  // namespace kavrix::testing
