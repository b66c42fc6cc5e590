/*
 * Checks, operation by operation, that a change made through the store is there when the session
 * is opened again. SetUp leaves a folder holding one result, "r0". The parameterised test opens
 * it, runs one entry of kOperations, opens the folder a second time, compares the two stores and
 * then runs the entry's own check. The comparison alone would pass if an operation did nothing,
 * which is why each entry also says what must have changed. A last test goes below the store and
 * checks the database's own write of an added template.
 */
#include "kept_session_fixture.h"

#include "data_folder.h"

#include "../store/fake_remote_connector.h"
#include "../store/fake_sheet_rescanner.h"

#include "wait_for.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <functional>

namespace kavrix::testing {
namespace {

// Used both as the input and as the expected value, so it must give the same template on each
// call.
ExamTemplate operatorTemplate() {
    return {.templateId = "tpl-1766100000000",
            .templateTitle = "9. Sınıf Kimya Deneme",
            .formFamily = FormFamily::sekonicTiming,
            .questionCount = 4,
            .choiceCount = 4,
            .paperLabel = "A4 Pembe",
            .answerKey = {0, 3, 2, 1},
            .wrongDivisor = 4.0};
}

// Everything a screen reads from the store.
void expectSameState(const KavrixStore& reopened, const KavrixStore& before) {
    EXPECT_EQ(reopened.templates(), before.templates());
    EXPECT_EQ(reopened.activeTemplateId(), before.activeTemplateId());
    EXPECT_EQ(reopened.themeMode(), before.themeMode());
    EXPECT_EQ(reopened.webhookUrl(), before.webhookUrl());
    EXPECT_EQ(reopened.webhookToken(), before.webhookToken());
    EXPECT_EQ(reopened.lastBatchFolder(), before.lastBatchFolder());
    // Stops this helper when the sizes differ, since the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(reopened.results().size(), before.results().size());
    for (std::size_t i = 0; i < before.results().size(); ++i)
        EXPECT_EQ(*reopened.results()[i], *before.results()[i]) << "result " << i;
}

// The store's outside world, answering as the operation needs.
struct Seams {
    // Both are references to objects of the running test, so a Seams must not outlive it.
    FakeSheetRescanner& rescanner;
    RemoteServiceProbe& service;
};

struct Operation {
    const char* name;
    // Gets a store that already holds "r0", and has to finish any task it starts before it
    // returns.
    std::function<void(KavrixStore&, Seams&)> run;
    // What the reopened store shows beyond being equal to the closed one.
    std::function<void(const KavrixStore&)> expect;
};

class SessionRestartTest : public ::testing::TestWithParam<Operation> {
protected:
    void SetUp() override {
        ASSERT_TRUE(_folder.isValid());
        // This store is closed when SetUp returns, so the test body already starts from a reopened
        // session.
        KeptStore first = openKeptStore(_folder.path(), _vault);
        first.store->addResult(fullResult("r0"));
    }

    QTemporaryDir _folder;
    std::shared_ptr<FakeTokenVault> _vault = std::make_shared<FakeTokenVault>();
};

TEST_P(SessionRestartTest, TheReopenedStoreShowsTheStateItWasClosedWith) {
    const Operation& operation = GetParam();
    auto rescanner = std::make_shared<FakeSheetRescanner>();
    RemoteServiceProbe service;
    // Stays open while the folder is opened again below, so the second store sees what had been
    // written by then and not something saved only on closing.
    KeptStore before = openKeptStore(_folder.path(), _vault, rescanner, service.factory());
    Seams seams{*rescanner, service};
    operation.run(*before.store, seams);

    // The vault must be the same one, since the token comes back from there. No rescanner or
    // connectors are passed: the checks only read.
    const KeptStore reopened = openKeptStore(_folder.path(), _vault);
    expectSameState(*reopened.store, *before.store);
    operation.expect(*reopened.store);
}

// Each entry runs in a fresh folder, so entries cannot build on one another and their order does
// not matter. A new store operation that changes kept state needs an entry here.
const Operation kOperations[] = {
    {"selectTemplate", [](KavrixStore& store, Seams&) { store.selectTemplate("lgs-omr97"); },
     [](const KavrixStore& store) { EXPECT_EQ(store.activeTemplate().templateId, "lgs-omr97"); }},
    {"addTemplate", [](KavrixStore& store, Seams&) { store.addTemplate(operatorTemplate()); },
     [](const KavrixStore& store) {
         // Three templates are there without the added one.
         EXPECT_EQ(store.templates().size(), 4u);
         EXPECT_EQ(store.activeTemplate(), operatorTemplate());
     }},
    // A built-in template has no row of its own: its layout is kept by its id.
    {"setLayoutOfABuiltInTemplate",
     [](KavrixStore& store, Seams&) { store.setTemplateLayout("lgs-omr97", "{\"format\":\"kavrix-form-layout\"}"); },
     [](const KavrixStore& store) {
         // The template given the layout, lgs-omr97, stands last in the list.
         EXPECT_EQ(store.templates().back().formLayout, "{\"format\":\"kavrix-form-layout\"}");
     }},
    {"replaceTheLayoutOfAnAddedTemplate",
     [](KavrixStore& store, Seams&) {
         store.addTemplate(operatorTemplate());
         store.setTemplateLayout("tpl-1766100000000", "{\"v\":1}");
         // The second layout must replace the first, not be kept beside it.
         store.setTemplateLayout("tpl-1766100000000", "{\"v\":2}");
     },
     [](const KavrixStore& store) { EXPECT_EQ(store.activeTemplate().formLayout, "{\"v\":2}"); }},
    {"removeALayout",
     [](KavrixStore& store, Seams&) {
         store.setTemplateLayout("fizik-ktt04", "{\"v\":1}");
         store.setTemplateLayout("fizik-ktt04", "");
     },
     [](const KavrixStore& store) { EXPECT_EQ(store.activeTemplate().formLayout, ""); }},
    {"addResult", [](KavrixStore& store, Seams&) { store.addResult(fullResult("r1")); },
     [](const KavrixStore& store) { EXPECT_EQ(store.results().front()->id, "r1"); }},
    {"addResultsKeepsTheirOrderInFront",
     [](KavrixStore& store, Seams&) {
         // The batch goes in front of "r0" without being reversed, giving r1, r2, r0.
         store.addResults({fullResult("r1"), fullResult("r2")});
     },
     [](const KavrixStore& store) {
         ASSERT_EQ(store.results().size(), 3u);
         EXPECT_EQ(store.results()[0]->id, "r1");
         EXPECT_EQ(store.results()[1]->id, "r2");
         EXPECT_EQ(store.results()[2]->id, "r0");
     }},
    {"updateQuestionChoice", [](KavrixStore& store, Seams&) { store.updateQuestionChoice(3, 1, "r0"); },
     [](const KavrixStore& store) {
         // Choice 3 for question 1, which fullResult leaves blank and marks with an unresolved
         // suspect strip. The correction has to fill the choice and settle the strip too.
         EXPECT_EQ(store.results().front()->effectiveChoices()[1], Choice(3));
         EXPECT_TRUE(store.results().front()->suspectStrips[0].resolved);
     }},
    {"updateSectionQuestionChoice",
     [](KavrixStore& store, Seams&) { store.updateSectionQuestionChoice(std::nullopt, 0, "r0", 1); },
     [](const KavrixStore& store) { EXPECT_EQ(store.results().front()->sections[1].detectedChoices[0], Choice()); }},
    {"updateSheetMetadata",
     [](KavrixStore& store, Seams&) {
         // The values carry spaces around them on purpose: the store trims them, and the trimmed
         // text is what must be kept.
         store.updateSheetMetadata("r0", {.studentNumber = " 777 ",
                                          .studentName = " Ali Veli ",
                                          .booklet = " C ",
                                          .tcKimlikNo = QStringLiteral("  ")});
     },
     [](const KavrixStore& store) {
         const OmrSheetResult& result = *store.results().front();
         EXPECT_EQ(result.studentName, "Ali Veli");
         // Two spaces trim down to a value that is present but holds no text, and the file must
         // not turn it into a missing one.
         EXPECT_EQ(result.tcKimlikNo, std::string());
         // fullResult starts as synced; an edit means the webhook no longer has the current data.
         EXPECT_FALSE(result.synced);
         // The number's doubtful digit was settled by the save and stays settled.
         EXPECT_FALSE(result.hasDoubtfulIdentity());
     }},
    {"updateWebhook",
     [](KavrixStore& store, Seams&) { store.updateWebhook(" gizli-anahtar ", " https://okul.example/omr/webhook "); },
     [](const KavrixStore& store) {
         // The address and the token are both trimmed; the address comes back from the folder and
         // the token from the vault.
         EXPECT_EQ(store.webhookUrl(), "https://okul.example/omr/webhook");
         EXPECT_EQ(store.webhookToken(), "gizli-anahtar");
     }},
    {"setThemeMode", [](KavrixStore& store, Seams&) { store.setThemeMode(KavrixStore::ThemeMode::system); },
     [](const KavrixStore& store) { EXPECT_EQ(store.themeMode(), KavrixStore::ThemeMode::system); }},
    {"setLastBatchFolder", [](KavrixStore& store, Seams&) { store.setLastBatchFolder("/taramalar/10-A Pazartesi"); },
     [](const KavrixStore& store) { EXPECT_EQ(store.lastBatchFolder(), "/taramalar/10-A Pazartesi"); }},
    {"clearResults", [](KavrixStore& store, Seams&) { store.clearResults(); },
     [](const KavrixStore& store) { EXPECT_TRUE(store.results().empty()); }},
    {"rescanWithCorners",
     [](KavrixStore& store, Seams& seams) {
         // A QCoro task starts running when it is called, so the rescan is already under way when
         // the fake gives its answer; only then is it waited for.
         QCoro::Task<bool> rescanning = store.rescanWithCorners(std::nullopt, "r0");
         OmrSheetResult fresh = fullResult("r0");
         // Name, corners and sync state differ from the stored "r0", so a reopened old row cannot
         // pass for the new one.
         fresh.synced = false;
         fresh.studentName = "Yeniden Okunan";
         fresh.paperCorners = std::vector<double>{0, 0, 1, 0, 1, 1, 0, 1};
         seams.rescanner.answer(fresh);
         EXPECT_TRUE(kavrix::testing::waitFor(std::move(rescanning)));
     },
     [](const KavrixStore& store) { EXPECT_EQ(store.results().front()->studentName, "Yeniden Okunan"); }},
    {"syncToWebhook",
     [](KavrixStore& store, Seams& seams) {
         store.updateQuestionChoice(1, 0, "r0");
         // "r0" starts out synced. This edit clears the mark, so the true expected at the end can
         // only come from the sync.
         store.updateSheetMetadata("r0", {.studentNumber = "1", .studentName = "Ali", .booklet = "A"});
         store.updateWebhook("", "https://okul.example/omr/webhook");
         seams.service.release(true);
         QCoro::Task<bool> syncing = store.syncToWebhook();
         EXPECT_TRUE(kavrix::testing::waitFor(std::move(syncing)));
     },
     [](const KavrixStore& store) { EXPECT_TRUE(store.results().front()->synced); }},
};

// The entry's name becomes part of the test's name, so GoogleTest needs it to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(StoreOperations, SessionRestartTest, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& info) { return std::string(info.param.name); });

// Adding a template also makes it the active one; a crash between two writes would bring the new
// template back without it, so one write carries both.
TEST(TemplateKeepingTest, OneWriteKeepsTheAddedTemplateAndMakesItActive) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = data_folder::databasePath(folder.path());
    // The temporary database object ends with this statement, so the load below works on a newly
    // opened one.
    SessionDatabase(path).addTemplate(operatorTemplate());

    const KeptSession kept = SessionDatabase(path).load();
    ASSERT_EQ(kept.state.addedTemplates.size(), 1u);
    EXPECT_EQ(kept.state.addedTemplates.front(), operatorTemplate());
    // No separate call selected the template: the setting must have come with the add itself.
    EXPECT_EQ(kept.state.settings.at(store_settings::activeTemplateId), "tpl-1766100000000");
}

}  // namespace
}  // namespace kavrix::testing
