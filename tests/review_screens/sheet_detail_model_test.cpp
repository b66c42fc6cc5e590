/*
 * Checks the page model of one sheet against a KavrixStore, with test doubles at its two outer
 * edges: the corner screen and the rescanner. A test puts a sheet into the store, points the model
 * at its id and reads back texts, chips and layers; edits go the other way, from the model into
 * the store, and are checked there. The rescan tests hold a read open, look at the state in
 * between, then answer it and wait for the task. The order matters there: the task has to be kept
 * until the answer is given, or there is nothing left to wait for.
 */
#include "sheet_detail_model.h"

#include "fake_sheet_rescanner.h"
#include "sheet_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kavrix {
namespace {

using testing::openStrip;
using testing::sectionWith;
using testing::sheetWith;

// One width for each side of the point where the engine pill changes between its short and its
// full text.
constexpr double kNarrowWidth = 700;
constexpr double kDesktopWidth = 1280;

// A corner screen that answers what the test sets, or waits until the test answers.
class FakeCornerLauncher : public ICornerAdjustLauncher {
public:
    // Nothing is awaited here, so the answer must be set before the model opens the screen. The
    // arguments are noted first, which lets a test check what the screen was opened with even when
    // the answer is a cancel.
    QCoro::Task<std::optional<CornerAdjustResult>> open(QString imagePath,
                                                        std::optional<std::vector<double>> paperCorners) override {
        openedWith = imagePath;
        openedCorners = paperCorners;
        co_return answer;
    }

    // Two levels of empty: no CornerAdjustResult at all is a cancelled screen, while a result that
    // holds no corners asks for a rescan with automatic detection.
    std::optional<CornerAdjustResult> answer;
    QString openedWith;
    std::optional<std::vector<double>> openedCorners;
};

class SheetDetailModelTest : public ::testing::Test {
protected:
    // Puts the sheet into the store and makes it the shown one. Each call connects the message
    // signal once more, so a test that counts messages calls this once and reaches further sheets
    // through setResultId; after two calls one message would be noted twice.
    void show(const OmrSheetResult& result) {
        _store.addResult(result);
        _model->setStore(&_store);
        _model->setResultId(QString::fromStdString(result.id));
        _model->setCornerAdjustLauncher(_launcher);
        QObject::connect(_model.get(), &SheetDetailModel::messageRequested,
                         [this](const QString& text) { _messages.append(text); });
    }

    // Declared before the store because members are built in this order and the store takes the
    // rescanner in its initializer. The store in turn precedes the model, which keeps it alive
    // until the model that was given its address is destroyed.
    std::shared_ptr<testing::FakeSheetRescanner> _rescanner = std::make_shared<testing::FakeSheetRescanner>();
    KavrixStore _store{_rescanner};
    // Held by pointer so that a test can close the page while a rescan is still running.
    std::unique_ptr<SheetDetailModel> _model = std::make_unique<SheetDetailModel>();
    std::shared_ptr<FakeCornerLauncher> _launcher = std::make_shared<FakeCornerLauncher>();
    QStringList _messages;
};

TEST_F(SheetDetailModelTest, AResultThatIsGoneIsReportedAsNotFound) {
    show(sheetWith("r"));
    EXPECT_TRUE(_model->found());
    // No sheet in the store has this id. The model must then give empty texts and no chips rather
    // than keep those of the sheet shown before.
    _model->setResultId("other");
    EXPECT_FALSE(_model->found());
    EXPECT_EQ(_model->subtitle(), "");
    EXPECT_TRUE(_model->identityChips().isEmpty());
}

TEST_F(SheetDetailModelTest, TheSubtitleNamesOnlyThePiecesTheSheetHas) {
    // Without sheet-wide choices the counts can come only from the sections: {0, blank} and {2}
    // give 2 marked and 1 blank. The two identity numbers are emptied to show their different
    // treatment: a missing student number still appears as a dash, a missing T.C. number leaves
    // its piece out.
    OmrSheetResult result = sheetWith("r", {});
    result.studentNumber = "";
    result.tcKimlikNo = "";
    result.processingMs = 412;
    result.sections = {sectionWith(0, {0, std::nullopt}), sectionWith(1, {2})};
    show(result);
    EXPECT_EQ(_model->subtitle(), "No: - · Kitapçık A · 2 Ders/Grid · 2 İşaretli · 1 Boş · 412 ms");

    // The id is not set again, so the new subtitle shows that the model follows edits made in the
    // store. The T.C. piece appears now that it has a value, and the processing time stays.
    _store.updateSheetMetadata(
        "r", {.studentNumber = "1045", .studentName = "Elif", .booklet = "B", .tcKimlikNo = QString("123")});
    EXPECT_EQ(_model->subtitle(), "No: 1045 · Kitapçık B · TC: 123 · 2 Ders/Grid · 2 İşaretli · 1 Boş · 412 ms");
}

TEST_F(SheetDetailModelTest, TheEnginePillShortensBelowTheDesktopWidth) {
    // The pill is ok when the note names OpenCV, even in the fallback note, and the narrow text is
    // then just that name. The mobile note is shortened too but stays not ok at both widths.
    const struct {
        const char* engineNote;
        double width;
        const char* text;
        bool ok;
    } cases[] = {
        {"OpenCV Multi-Grid", kDesktopWidth, "OpenCV Multi-Grid", true},
        {"OpenCV Multi-Grid", kNarrowWidth, "OpenCV", true},
        {"Fallback (OpenCV yok)", kNarrowWidth, "OpenCV", true},
        {"Mobil OMR", kNarrowWidth, "Mobil", false},
        {"Mobil OMR", kDesktopWidth, "Mobil OMR", false},
    };
    OmrSheetResult result = sheetWith("r");
    show(result);
    for (const auto& c : cases) {
        // The note doubles as the id, so the cases with the same note share one id while the width
        // changes between them.
        OmrSheetResult noted = sheetWith(c.engineNote);
        noted.engineNote = c.engineNote;
        _store.addResult(noted);
        _model->setResultId(QString::fromLatin1(c.engineNote));
        _model->setWindowWidth(c.width);
        EXPECT_EQ(_model->enginePillText(), QString::fromLatin1(c.text)) << c.engineNote << " " << c.width;
        EXPECT_EQ(_model->enginePillOk(), c.ok) << c.engineNote;
    }
}

TEST_F(SheetDetailModelTest, IdentityChipsHighlightWhatTheReaderFoundOnAGrid) {
    OmrSheetResult result = sheetWith("r");
    result.studentNumber = "";
    result.tcKimlikNo = "";
    // A chip is marked as read from a grid when its field has a value there. The number grid read
    // 1045, so that chip is marked although the sheet's own number is empty and shows a dash; the
    // booklet grid read nothing, so its chip is not. The empty T.C. number gets no chip.
    result.detectedFields = {{.kind = "studentNumber", .value = "1045"}, {.kind = "booklet", .value = ""}};
    show(result);
    const QList<SheetIdentityChip> expected{
        {.label = "Öğrenci No", .value = "-", .fromGrid = true, .doubt = {}},
        {.label = "Ad Soyad", .value = "Elif Yılmaz", .fromGrid = false, .doubt = {}},
        {.label = "Kitapçık", .value = "A", .fromGrid = false, .doubt = {}},
    };
    EXPECT_EQ(_model->identityChips(), expected);
}

TEST_F(SheetDetailModelTest, IdentityChipsNameWhatIsDoubtful) {
    // Suspect columns count from 0 while the texts count from 1: column 3 of the number is
    // reported as digit 4, and {3, 0} is sorted into 1, 4.
    const auto field = [](std::string kind, std::string value, int columns, std::vector<int> suspect) {
        return OmrDetectedField{.kind = std::move(kind),
                                .value = std::move(value),
                                .columns = columns,
                                .suspectColumns = std::move(suspect)};
    };
    struct Case {
        const char* name;
        std::vector<OmrDetectedField> fields;
        // The doubts of the number, name, booklet and (when shown) T.C. chips.
        QStringList doubts;
    };
    const Case cases[] = {
        {"clean grids", {field("studentNumber", "1045", 4, {}), field("booklet", "A", 1, {})}, {"", "", ""}},
        {"one digit", {field("studentNumber", "1045", 4, {3})}, {"Şüpheli hane: 4", "", ""}},
        {"digits in grid order", {field("studentNumber", "1045", 4, {3, 0})}, {"Şüpheli haneler: 1, 4", "", ""}},
        {"one-column booklet row", {field("booklet", "A", 1, {0})}, {"", "", "Okuma şüpheli"}},
        {"name letter", {field("studentName", "ELIF", 12, {2})}, {"", "Şüpheli harf: 3", ""}},
        // Two number grids of one shape: the reader leaves the number empty and names both.
        {"rival number grids",
         {field("studentNumber", "0123456789", 10, {9}), field("studentNumber", "0102345655", 10, {})},
         {"2 ayrı alan okundu: 0123456789 / 0102345655", "", ""}},
        // Rival T.C. grids leave the number empty: the chip is shown for its warning.
        {"rival T.C. grids",
         {field("tcKimlikNo", "10000000146", 11, {}), field("tcKimlikNo", "", 11, {})},
         {"", "", "", "2 ayrı alan okundu: 10000000146 / -"}},
        {"not an identity grid", {field("courseCode", "12", 2, {1})}, {"", "", ""}},
    };
    // The T.C. number is emptied in each case, so a fourth doubt can come only from a chip that is
    // shown for its warning. That is why the expected lists have three entries except for the
    // rival T.C. grids, where the empty second reading is written as a dash.
    for (const Case& c : cases) {
        OmrSheetResult result = sheetWith(c.name);
        result.tcKimlikNo = "";
        result.detectedFields = c.fields;
        show(result);
        QStringList doubts;
        for (const SheetIdentityChip& chip : _model->identityChips()) doubts << chip.doubt;
        EXPECT_EQ(doubts, c.doubts) << c.name;
    }
}

TEST_F(SheetDetailModelTest, AChoiceOfASheetWithoutSectionsIsRescoredSheetWide) {
    OmrSheetResult result = sheetWith("r", {0, 1, std::nullopt});
    result.suspectStrips = {openStrip(2)};
    show(result);
    // The arguments are the choice, the question index and the section; an invalid section means
    // the sheet has none. The answer key holds 0 throughout, so the choices {0, 1, 0} match at
    // questions 0 and 2, which makes 2 correct. The doubt on question 2 is closed by the same
    // edit.
    _model->handleChoiceChanged(QVariant(0), 2, QVariant());
    const SheetResultPtr stored = _store.resultById("r");
    EXPECT_EQ(stored->detectedChoices, (ChoiceList{0, 1, 0}));
    EXPECT_EQ(stored->correctCount, 2);
    EXPECT_FALSE(stored->suspectStrips[0].isOpen());
}

TEST_F(SheetDetailModelTest, AChoiceInASectionGoesToThatSectionAndKeepsTheScore) {
    OmrSheetResult result = sheetWith("r", {});
    // Section indexes 4 and 9 differ from the list positions 0 and 1, so a mix-up of the two would
    // show. Strips count over the whole sheet: the first section has 3 questions, so index 2 of
    // the second is 3 + 2 = 5, the strip opened below.
    result.sections = {sectionWith(4, {0, 0, 0}), sectionWith(9, {1, 1, 1, 1})};
    result.correctCount = 7;
    result.suspectStrips = {openStrip(5)};
    show(result);
    // Question 3 of the second section: index 2 within it, and the section's own index 9.
    _model->handleChoiceChanged(QVariant(), 2, QVariant(9));
    const SheetResultPtr stored = _store.resultById("r");
    // The invalid choice given above is stored as a blank, not as choice 0.
    EXPECT_EQ(stored->sections[1].detectedChoices, (ChoiceList{1, 1, std::nullopt, 1}));
    EXPECT_EQ(stored->sections[0].detectedChoices, (ChoiceList{0, 0, 0}));
    EXPECT_EQ(stored->correctCount, 7);
    EXPECT_FALSE(stored->suspectStrips[0].isOpen());
}

TEST_F(SheetDetailModelTest, OnlyTheInspectorsOwnTabsCanBeChosen) {
    const KavrixOptions tabs = SheetDetailModel::viewTabs();
    ASSERT_EQ(tabs.size(), 2);
    // The JSON tab is tried first because a setter that did nothing would pass if the starting tab
    // came first. The loop ends on the first tab, which the misspelt value below must leave in
    // place.
    for (const bool json : {true, false}) {
        _model->setViewTab(tabs[json ? 1 : 0].value.toString());
        EXPECT_EQ(_model->showsJson(), json);
    }
    _model->setViewTab("jsn");
    EXPECT_EQ(_model->viewTab(), tabs[0].value.toString()) << "a misspelt tab leaves the page as it is";
}

TEST_F(SheetDetailModelTest, TheNarrowImagePanelTakesAShareOfTheHeightWithinItsBounds) {
    // The three results fit 30 per cent of the height, held between 110 and 220: 200 would give 60
    // and is raised to 110, 500 gives 150, and 1000 would give 300 and is cut to 220.
    EXPECT_DOUBLE_EQ(_model->imagePanelHeight(200), 110);
    EXPECT_DOUBLE_EQ(_model->imagePanelHeight(500), 150);
    EXPECT_DOUBLE_EQ(_model->imagePanelHeight(1000), 220);
    EXPECT_EQ(_model->imagePanelToggleText(), "Daralt");
    _model->setImagePanelOpen(false);
    EXPECT_EQ(_model->imagePanelToggleText(), "Göster");
}

TEST_F(SheetDetailModelTest, ACancelledCornerScreenCallsNoRescanAndSaysNothing) {
    OmrSheetResult result = sheetWith("r");
    result.imagePath = "/scans/a.jpg";
    result.paperCorners = std::vector<double>{0, 0, 1, 0, 1, 1, 0, 1};
    show(result);
    // The launcher has no answer set, which is a cancel. The screen must still have been opened
    // with the sheet's source image and its present corners, so that the operator starts from
    // them.
    QCoro::waitFor(_model->openCornerEditor());
    EXPECT_EQ(_launcher->openedWith, "/scans/a.jpg");
    EXPECT_EQ(_launcher->openedCorners, result.paperCorners);
    EXPECT_TRUE(_rescanner->calls.empty());
    EXPECT_TRUE(_messages.isEmpty());
}

TEST_F(SheetDetailModelTest, ARescanEndsWithTheMessageOfItsOutcome) {
    const std::vector<double> manual{0.1, 0.1, 0.9, 0.1, 0.9, 0.9, 0.1, 0.9};
    using Respond = std::function<void(testing::FakeSheetRescanner&)>;
    // The answer carries the same id as the shown sheet, so it replaces that sheet's reading.
    const Respond reads = [this](testing::FakeSheetRescanner& fake) { fake.answer(sheetWith("r")); };
    const struct {
        std::optional<std::vector<double>> corners;
        Respond respond;
        const char* message;
        const char* layer;
    } cases[] = {
        {manual, reads, "Manuel köşelerle yeniden okundu ✓", "overlay"},
        {std::nullopt, reads, "Otomatik algılama ile yeniden okundu ✓", "overlay"},
        {manual, [](testing::FakeSheetRescanner& fake) { fake.answer(std::nullopt); },
         "Yeniden okuma başarısız oldu: Okuma motoru bulunamadı", "flat"},
        {std::nullopt,
         [](testing::FakeSheetRescanner& fake) { fake.refuse("Görselde okunabilir bir optik form bulunamadı"); },
         "Yeniden okuma başarısız oldu: Görselde okunabilir bir optik form bulunamadı", "flat"},
        // An exception's own text is not for the operator.
        {manual, [](testing::FakeSheetRescanner& fake) { fake.fail(); },
         "Yeniden okuma başarısız oldu: Yeniden okuma sırasında beklenmeyen bir hata oluştu", "flat"},
    };
    show(sheetWith("r"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        _messages.clear();
        // Starting from the flat layer tells the outcomes apart: a successful read switches to the
        // overlay, while a failed one leaves the operator's choice alone.
        _model->setChosenLayer("flat");
        _launcher->answer = CornerAdjustResult{c.corners};
        // Runs as far as the held rescan and then returns, so the checks below see the model in
        // the middle of it. The task is kept because waitFor needs it after the answer.
        QCoro::Task<> adjusting = _model->openCornerEditor();
        ASSERT_EQ(_rescanner->waitingCount(), 1u);
        EXPECT_TRUE(_model->rescanning());
        EXPECT_EQ(_rescanner->calls.back().corners, c.corners);
        c.respond(*_rescanner);
        QCoro::waitFor(adjusting);
        EXPECT_EQ(_messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(_model->chosenLayer(), QString::fromLatin1(c.layer));
        EXPECT_FALSE(_model->rescanning());
    }
}

TEST_F(SheetDetailModelTest, ASecondRescanOfTheSameSheetSaysOneIsRunningAndTheFirstEndsAsItsOwn) {
    show(sheetWith("r"));
    _launcher->answer = CornerAdjustResult{std::nullopt};
    QCoro::Task<> first = _model->openCornerEditor();
    ASSERT_EQ(_rescanner->waitingCount(), 1u);
    // This wait can end while the first read is still held, since the second request is refused at
    // once and not queued behind it.
    QCoro::waitFor(_model->openCornerEditor());
    EXPECT_EQ(_messages, QStringList{QStringLiteral("Yeniden okuma başarısız oldu: Bu kağıt zaten yeniden okunuyor")});

    _messages.clear();
    _rescanner->answer(sheetWith("r"));
    QCoro::waitFor(first);
    EXPECT_EQ(_messages, QStringList{QStringLiteral("Otomatik algılama ile yeniden okundu ✓")});
    // The refusal belongs to the second request alone; it must not remain in the store as the
    // reason of the first, which succeeded.
    EXPECT_EQ(_store.rescanFailureReason("r"), QString());
}

TEST_F(SheetDetailModelTest, APageClosedDuringTheRescanShowsNothingButTheStoreStillUpdates) {
    show(sheetWith("r"));
    _launcher->answer = CornerAdjustResult{std::nullopt};
    QCoro::Task<> adjusting = _model->openCornerEditor();
    ASSERT_EQ(_rescanner->waitingCount(), 1u);
    // The model goes while its own coroutine is suspended. When the answer arrives, the coroutine
    // must finish without touching the model, and the new reading must still reach the store,
    // which outlives the page.
    _model.reset();
    OmrSheetResult fresh = sheetWith("r");
    fresh.engineNote = "OpenCV fresh reading";
    _rescanner->answer(fresh);
    QCoro::waitFor(adjusting);
    EXPECT_TRUE(_messages.isEmpty());
    EXPECT_EQ(_store.resultById("r")->engineNote, "OpenCV fresh reading");
}

}  // namespace
}  // namespace kavrix
