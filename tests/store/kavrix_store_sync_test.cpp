/*
 * Checks the delivery of results to the webhook, above all what happens to the store while a
 * request is under way. syncToWebhook hands the current results to a connector made by
 * RemoteServiceProbe, whose send waits until the test releases it with an answer. Only after
 * acceptance are sheets marked as synced, and then just those still equal to what was sent. A test
 * that waits for the task on its own thread must release the probe first, or it would wait without
 * end.
 */
#include "bootstrap/kavrix_store.h"
#include "change_counter.h"
#include "fake_remote_connector.h"
#include "wait_for.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

using testing::ChangeCounter;
using testing::RemoteServiceProbe;

const QString kUrl = QStringLiteral("https://okul.example/omr/webhook");

OmrSheetResult sheet(std::string id) {
    return {.id = std::move(id), .studentNumber = "1", .booklet = "A", .detectedChoices = {0}, .choiceCount = 5};
}

class StoreSyncTest : public ::testing::Test {
protected:
    // Declared before the store, because the store's factory points to it and it must be destroyed
    // later.
    RemoteServiceProbe _service;
    KavrixStore _store{nullptr, _service.factory()};
    ChangeCounter _changes{_store};
};

TEST_F(StoreSyncTest, WithoutAnAddressOrWithoutResultsNothingIsSent) {
    _store.addResult(sheet("r1"));
    _changes.take();
    EXPECT_FALSE(testing::waitFor(_store.syncToWebhook()));
    // A sync that cannot start still notifies once.
    EXPECT_EQ(_changes.take(), 1);

    KavrixStore empty{nullptr, _service.factory()};
    ChangeCounter emptyChanges(empty);
    empty.updateWebhook("", kUrl);
    emptyChanges.take();
    EXPECT_FALSE(testing::waitFor(empty.syncToWebhook()));
    EXPECT_EQ(emptyChanges.take(), 1);

    // Neither attempt got as far as asking for a connector.
    EXPECT_TRUE(_service.addresses().empty());
}

TEST_F(StoreSyncTest, MarksOnlyTheValuesThatWereSent) {
    _store.addResults({sheet("edited"), sheet("kept")});
    _store.updateWebhook("  jeton ", kUrl);
    _store.selectTemplate("tyt-sr1800");

    auto task = _store.syncToWebhook();
    // While the request is under way: one sheet is edited, one new sheet arrives.
    _store.updateQuestionChoice(1, 0, "edited");
    _store.addResult(sheet("late"));
    // Drops the notifications of the two edits, so that the count below belongs to the end of the
    // sync.
    _changes.take();
    _service.release(true);

    EXPECT_TRUE(testing::waitFor(std::move(task)));
    EXPECT_EQ(_changes.take(), 1);
    EXPECT_TRUE(_store.resultById("kept")->synced);
    EXPECT_FALSE(_store.resultById("edited")->synced);
    EXPECT_FALSE(_store.resultById("late")->synced);

    const auto sent = _service.sent();
    ASSERT_EQ(sent.size(), 1u);
    // The late sheet is not among them: the list was fixed when the sync began.
    ASSERT_EQ(sent[0].results.size(), 2u);
    EXPECT_EQ(sent[0].results[0]->id, "edited");
    EXPECT_EQ(sent[0].examTemplate.templateId, "tyt-sr1800");
    // The blanks around the token are gone by the time it reaches the connector.
    EXPECT_EQ(_service.addresses().front(), std::make_pair(kUrl.toStdString(), std::string("jeton")));
}

TEST_F(StoreSyncTest, ARefusedDeliveryChangesNoResult) {
    _store.addResult(sheet("r1"));
    _store.updateWebhook("", kUrl);
    const SheetResultPtr before = _store.resultById("r1");
    _changes.take();

    // Released before the sync starts. The probe keeps the answer, so the send does not block
    // while this thread waits.
    _service.release(false);
    EXPECT_FALSE(testing::waitFor(_store.syncToWebhook()));
    EXPECT_EQ(_changes.take(), 1);
    // Compares pointers: a refusal leaves the stored object itself in place.
    EXPECT_EQ(_store.resultById("r1"), before);
}

TEST_F(StoreSyncTest, AnIdentityEditUnsyncsAndAChoiceEditDoesNot) {
    _store.addResults({sheet("a"), sheet("b")});
    _store.updateWebhook("", kUrl);
    _service.release(true);
    // Both sheets must be synced first, or the edits below would prove nothing.
    ASSERT_TRUE(testing::waitFor(_store.syncToWebhook()));

    _store.updateSheetMetadata("a", {.studentNumber = "7", .studentName = "Ad", .booklet = "B"});
    _store.updateQuestionChoice(2, 0, "b");
    EXPECT_FALSE(_store.resultById("a")->synced);
    EXPECT_TRUE(_store.resultById("b")->synced);
}

TEST(StoreSyncLifetime, AStoreDestroyedDuringTheRequestIsLeftAlone) {
    RemoteServiceProbe service;
    auto store = std::make_unique<KavrixStore>(nullptr, service.factory());
    store->addResult(sheet("r1"));
    store->updateWebhook("", kUrl);

    auto task = store->syncToWebhook();
    // The request still waits for its answer here, and must finish without touching the store.
    store.reset();
    service.release(true);

    // Unlike an abandoned rescan, the delivery itself succeeded, so the result is true.
    EXPECT_TRUE(testing::waitFor(std::move(task)));
    EXPECT_EQ(service.sent().size(), 1u);
}

}  // namespace
}  // namespace kavrix
