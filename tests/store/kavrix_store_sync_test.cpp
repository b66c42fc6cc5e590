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

OmrSheetResult sheet(std::string id)
{
    return {.id = std::move(id), .studentNumber = "1", .booklet = "A", .detectedChoices = {0}, .choiceCount = 5};
}

class StoreSyncTest : public ::testing::Test {
protected:
    RemoteServiceProbe service;
    KavrixStore store{nullptr, service.factory()};
    ChangeCounter changes{store};
};

TEST_F(StoreSyncTest, WithoutAnAddressOrWithoutResultsNothingIsSent)
{
    store.addResult(sheet("r1"));
    changes.take();
    EXPECT_FALSE(testing::waitFor(store.syncToWebhook()));
    EXPECT_EQ(changes.take(), 1);

    KavrixStore empty{nullptr, service.factory()};
    ChangeCounter emptyChanges(empty);
    empty.updateWebhook("", kUrl);
    emptyChanges.take();
    EXPECT_FALSE(testing::waitFor(empty.syncToWebhook()));
    EXPECT_EQ(emptyChanges.take(), 1);

    EXPECT_TRUE(service.addresses().empty());
}

TEST_F(StoreSyncTest, MarksOnlyTheValuesThatWereSent)
{
    store.addResults({sheet("edited"), sheet("kept")});
    store.updateWebhook("  jeton ", kUrl);
    store.selectTemplate("tyt-sr1800");

    auto task = store.syncToWebhook();
    // While the request is under way: one sheet is edited, one new sheet arrives.
    store.updateQuestionChoice(1, 0, "edited");
    store.addResult(sheet("late"));
    changes.take();
    service.release(true);

    EXPECT_TRUE(testing::waitFor(std::move(task)));
    EXPECT_EQ(changes.take(), 1);
    EXPECT_TRUE(store.resultById("kept")->synced);
    EXPECT_FALSE(store.resultById("edited")->synced);
    EXPECT_FALSE(store.resultById("late")->synced);

    const auto sent = service.sent();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].results.size(), 2u);
    EXPECT_EQ(sent[0].results[0]->id, "edited");
    EXPECT_EQ(sent[0].examTemplate.templateId, "tyt-sr1800");
    EXPECT_EQ(service.addresses().front(), std::make_pair(kUrl.toStdString(), std::string("jeton")));
}

TEST_F(StoreSyncTest, ARefusedDeliveryChangesNoResult)
{
    store.addResult(sheet("r1"));
    store.updateWebhook("", kUrl);
    const SheetResultPtr before = store.resultById("r1");
    changes.take();

    service.release(false);
    EXPECT_FALSE(testing::waitFor(store.syncToWebhook()));
    EXPECT_EQ(changes.take(), 1);
    EXPECT_EQ(store.resultById("r1"), before);
}

TEST_F(StoreSyncTest, AnIdentityEditUnsyncsAndAChoiceEditDoesNot)
{
    store.addResults({sheet("a"), sheet("b")});
    store.updateWebhook("", kUrl);
    service.release(true);
    ASSERT_TRUE(testing::waitFor(store.syncToWebhook()));

    store.updateSheetMetadata("a", {.studentNumber = "7", .studentName = "Ad", .booklet = "B"});
    store.updateQuestionChoice(2, 0, "b");
    EXPECT_FALSE(store.resultById("a")->synced);
    EXPECT_TRUE(store.resultById("b")->synced);
}

TEST(StoreSyncLifetime, AStoreDestroyedDuringTheRequestIsLeftAlone)
{
    RemoteServiceProbe service;
    auto store = std::make_unique<KavrixStore>(nullptr, service.factory());
    store->addResult(sheet("r1"));
    store->updateWebhook("", kUrl);

    auto task = store->syncToWebhook();
    store.reset();
    service.release(true);

    EXPECT_TRUE(testing::waitFor(std::move(task)));
    EXPECT_EQ(service.sent().size(), 1u);
}

} // namespace
} // namespace kavrix
