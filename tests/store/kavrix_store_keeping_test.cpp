/*
 * Checks what the store hands to its keeper, and that this happens after the listeners were
 * notified. RecordingKeeper writes each call down as a short text together with the count that
 * ChangeCounter shows at that moment, so a single comparison covers content, sequence and timing.
 * The parameterised test runs one store operation per entry of kChanges; the tests after it cover
 * clearing twice and restoring kept state. The fixture attaches the keeper after its setup, so
 * that each test starts with an empty record.
 */
#include "bootstrap/kavrix_store.h"
#include "change_counter.h"

#include <gtest/gtest.h>

#include <functional>

namespace kavrix {
namespace {

using testing::ChangeCounter;

OmrSheetResult sheet(std::string id) {
    return {.id = std::move(id), .studentNumber = "1", .booklet = "A", .choiceCount = 5};
}

// Records what the store hands over, and how many notifications had gone out by then.
class RecordingKeeper : public IStoreKeeper {
public:
    explicit RecordingKeeper(const ChangeCounter& changes) : _changes(changes) {}

    void keepAddedTemplate(const ExamTemplate&) override { _note("template"); }
    void keepTemplateLayout(const std::string& templateId, const std::string& formLayout) override {
        _note("layout " + templateId + "=" + formLayout);
    }
    void keepSetting(const QString& key, const QString& value) override {
        _note("setting " + key.toStdString() + "=" + value.toStdString());
    }
    void keepAddedResults(const SheetResultList& added) override { _note("added " + std::to_string(added.size())); }
    // Notes the first sheet alone and needs a list that is not empty.
    void keepReplacedResults(const SheetResultList& replaced) override { _note("replaced " + replaced.front()->id); }
    void forgetAllResults() override { _note("forget all"); }
    void journalRunRecord(const OmrSheetResult& record) override { _note("journal " + record.id); }
    void dropRunRecords(const std::vector<std::string>& ids) override { _note("drop " + std::to_string(ids.size())); }
    // The value is left out of the note, so these tests see that a token was handed over but not
    // which one.
    void keepWebhookToken(const QString&) override { _note("token"); }

    // Each call with the number of notifications sent before it.
    std::vector<std::pair<std::string, int>> calls;

private:
    void _note(std::string call) { calls.emplace_back(std::move(call), _changes.count()); }
    const ChangeCounter& _changes;
};

class StoreKeepingTest : public ::testing::Test {
protected:
    StoreKeepingTest() {
        // Added before the keeper is attached, so this sheet is in the store but not in the
        // record. The counter is emptied too: a 1 in a later note then means one notification
        // since the setup.
        _store.addResult(sheet("r0"));
        _changes.take();
        _store.setKeeper(_keeper);
    }

    KavrixStore _store;
    // Members are built in the order they are declared: the counter needs the store, and the
    // keeper needs the counter.
    ChangeCounter _changes{_store};
    std::shared_ptr<RecordingKeeper> _keeper = std::make_shared<RecordingKeeper>(_changes);
};

struct Change {
    const char* name;
    std::function<void(KavrixStore&)> run;
    // The expected notes in order; an empty list means that the keeper must not be called.
    std::vector<std::pair<std::string, int>> handedOver;
};

class StoreChangeTest : public StoreKeepingTest, public ::testing::WithParamInterface<Change> {};

// Every change reaches the keeper once the listeners were told; one that changes nothing does not.
TEST_P(StoreChangeTest, IsHandedToTheKeeperRightAfterItNotified) {
    GetParam().run(_store);
    EXPECT_EQ(_keeper->calls, GetParam().handedOver);
}

// The number beside each note is the count of notifications at that moment. A 1 shows that the
// listeners came first; the two run record operations expect 0, as they reach the keeper without a
// notification before them. For a new token both notes carry 1, so one notification covers the
// address and the token.
const Change kChanges[] = {
    {"selectTemplate",
     [](KavrixStore& s) { s.selectTemplate("lgs-omr97"); },
     {{"setting activeTemplateId=lgs-omr97", 1}}},
    {"selectTheActiveTemplate", [](KavrixStore& s) { s.selectTemplate("fizik-ktt04"); }, {}},
    {"addTemplate", [](KavrixStore& s) { s.addTemplate({.templateId = "tpl-1"}); }, {{"template", 1}}},
    {"setTemplateLayout", [](KavrixStore& s) { s.setTemplateLayout("lgs-omr97", "{}"); }, {{"layout lgs-omr97={}", 1}}},
    {"setTheLayoutOfAnUnknownTemplate", [](KavrixStore& s) { s.setTemplateLayout("nope", "{}"); }, {}},
    {"addResults",
     [](KavrixStore& s) {
         // Two sheets in one call make one note, "added 2", and not two notes.
         s.addResults({sheet("a"), sheet("b")});
     },
     {{"added 2", 1}}},
    {"addNoResults", [](KavrixStore& s) { s.addResults({}); }, {}},
    {"updateQuestionChoice", [](KavrixStore& s) { s.updateQuestionChoice(1, 0, "r0"); }, {{"replaced r0", 1}}},
    {"updateAnUnknownSheet",
     [](KavrixStore& s) { s.updateSheetMetadata("nope", {.studentNumber = "", .studentName = "", .booklet = "B"}); },
     {}},
    {"updateWebhookWithANewToken",
     [](KavrixStore& s) { s.updateWebhook("t", "https://x.example"); },
     {{"setting webhookUrl=https://x.example", 1}, {"token", 1}}},
    {"updateWebhookWithTheSameToken",
     [](KavrixStore& s) { s.updateWebhook("", "https://x.example"); },
     {{"setting webhookUrl=https://x.example", 1}}},
    {"setThemeMode",
     [](KavrixStore& s) { s.setThemeMode(KavrixStore::ThemeMode::dark); },
     {{"setting themeMode=dark", 1}}},
    {"clearResults", [](KavrixStore& s) { s.clearResults(); }, {{"forget all", 1}}},
    {"journalRunRecord", [](KavrixStore& s) { s.journalRunRecord(sheet("f1")); }, {{"journal f1", 0}}},
    {"dropRunRecords", [](KavrixStore& s) { s.dropRunRecords({"f1"}); }, {{"drop 1", 0}}},
};

// The case name becomes part of the test name, so GoogleTest needs it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Operations, StoreChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(StoreKeepingTest, ClearingAnEmptySessionNeitherNotifiesNorForgets) {
    // This first clearing removes r0 and is not under test. Its traces are wiped so that the
    // second one, on an empty session, is measured alone.
    _store.clearResults();
    _changes.take();
    _keeper->calls.clear();
    _store.clearResults();
    EXPECT_EQ(_changes.count(), 0);
    EXPECT_TRUE(_keeper->calls.empty());
}

TEST_F(StoreKeepingTest, RestoringTakesTheKeptStateWithoutHandingItBack) {
    KeptStoreState state;
    state.addedTemplates = {{.templateId = "tpl-9", .templateTitle = "Kimya"}};
    state.settings = {{store_settings::activeTemplateId, "tpl-9"},
                      {store_settings::themeMode, "system"},
                      {store_settings::webhookUrl, "https://x.example"}};
    state.results = {std::make_shared<const OmrSheetResult>(sheet("kept"))};
    // One layout belongs to a restored template, one to a built-in template, and the last to an id
    // that no template has; that one must do no harm.
    state.templateLayouts = {{"tpl-9", "{\"kimya\":1}"}, {"lgs-omr97", "{\"lgs\":1}"}, {"silinmis", "{}"}};

    _store.restore(state);

    // Templates, settings, results and layouts arrive together under a single notification.
    EXPECT_EQ(_changes.take(), 1);
    EXPECT_TRUE(_keeper->calls.empty());
    EXPECT_EQ(_store.activeTemplate().templateTitle, "Kimya");
    EXPECT_EQ(_store.activeTemplate().formLayout, "{\"kimya\":1}");
    EXPECT_EQ(_store.templates().back().formLayout, "{\"lgs\":1}");
    // Three built-in templates and the restored one; the unknown layout id has not created a
    // fifth.
    EXPECT_EQ(_store.templates().size(), 4u);
    EXPECT_EQ(_store.themeMode(), KavrixStore::ThemeMode::system);
    EXPECT_EQ(_store.webhookUrl(), "https://x.example");
    EXPECT_EQ(_store.results().front()->id, "kept");
}

TEST_F(StoreKeepingTest, AnUnknownKeptThemeWordKeepsTheInitialTheme) {
    // The state holds this one setting. A word that names no theme is passed over, and the store
    // stays on light.
    _store.restore({.settings = {{store_settings::themeMode, "neon"}}});
    EXPECT_EQ(_store.themeMode(), KavrixStore::ThemeMode::light);
}

TEST_F(StoreKeepingTest, TheKeptTokenArrivingLateDoesNotOverrideOneTheOperatorSet) {
    _store.restoreWebhookToken("kept");
    EXPECT_EQ(_store.webhookToken(), "kept");
    EXPECT_EQ(_changes.take(), 1);

    _store.updateWebhook("typed", "https://x.example");
    // The same late arrival as above, but now a typed token is in place and wins.
    _store.restoreWebhookToken("kept");
    EXPECT_EQ(_store.webhookToken(), "typed");
    // updateWebhook hands over the address first and the token second, so the token is the last
    // note.
    EXPECT_TRUE(_keeper->calls.back().first == "token");
}

}  // namespace
}  // namespace kavrix
