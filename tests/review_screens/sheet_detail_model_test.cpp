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

constexpr double kNarrowWidth = 700;
constexpr double kDesktopWidth = 1280;

// A corner screen that answers what the test sets, or waits until the test answers.
class FakeCornerLauncher : public ICornerAdjustLauncher {
public:
    QCoro::Task<std::optional<CornerAdjustResult>> open(QString imagePath,
                                                        std::optional<std::vector<double>> paperCorners) override
    {
        openedWith = imagePath;
        openedCorners = paperCorners;
        co_return answer;
    }

    std::optional<CornerAdjustResult> answer;
    QString openedWith;
    std::optional<std::vector<double>> openedCorners;
};

class SheetDetailModelTest : public ::testing::Test {
protected:
    void show(const OmrSheetResult& result)
    {
        store.addResult(result);
        model->setStore(&store);
        model->setResultId(QString::fromStdString(result.id));
        model->setCornerAdjustLauncher(launcher);
        QObject::connect(model.get(), &SheetDetailModel::messageRequested,
                         [this](const QString& text) { messages.append(text); });
    }

    std::shared_ptr<testing::FakeSheetRescanner> rescanner = std::make_shared<testing::FakeSheetRescanner>();
    KavrixStore store{rescanner};
    std::unique_ptr<SheetDetailModel> model = std::make_unique<SheetDetailModel>();
    std::shared_ptr<FakeCornerLauncher> launcher = std::make_shared<FakeCornerLauncher>();
    QStringList messages;
};

TEST_F(SheetDetailModelTest, AResultThatIsGoneIsReportedAsNotFound)
{
    show(sheetWith("r"));
    EXPECT_TRUE(model->found());
    model->setResultId("other");
    EXPECT_FALSE(model->found());
    EXPECT_EQ(model->subtitle(), "");
    EXPECT_TRUE(model->identityChips().isEmpty());
}

TEST_F(SheetDetailModelTest, TheSubtitleNamesOnlyThePiecesTheSheetHas)
{
    OmrSheetResult result = sheetWith("r", {});
    result.studentNumber = "";
    result.tcKimlikNo = "";
    result.processingMs = 412;
    result.sections = {sectionWith(0, {0, std::nullopt}), sectionWith(1, {2})};
    show(result);
    EXPECT_EQ(model->subtitle(), "No: - · Kitapçık A · 2 Ders/Grid · 2 İşaretli · 1 Boş · 412 ms");

    store.updateSheetMetadata("r",
        {.studentNumber = "1045", .studentName = "Elif", .booklet = "B", .tcKimlikNo = QString("123")});
    EXPECT_EQ(model->subtitle(), "No: 1045 · Kitapçık B · TC: 123 · 2 Ders/Grid · 2 İşaretli · 1 Boş · 412 ms");
}

TEST_F(SheetDetailModelTest, TheEnginePillShortensBelowTheDesktopWidth)
{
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
        OmrSheetResult noted = sheetWith(c.engineNote);
        noted.engineNote = c.engineNote;
        store.addResult(noted);
        model->setResultId(QString::fromLatin1(c.engineNote));
        model->setWindowWidth(c.width);
        EXPECT_EQ(model->enginePillText(), QString::fromLatin1(c.text)) << c.engineNote << " " << c.width;
        EXPECT_EQ(model->enginePillOk(), c.ok) << c.engineNote;
    }
}

TEST_F(SheetDetailModelTest, IdentityChipsHighlightWhatTheReaderFoundOnAGrid)
{
    OmrSheetResult result = sheetWith("r");
    result.studentNumber = "";
    result.tcKimlikNo = "";
    result.detectedFields = {{.kind = "studentNumber", .value = "1045"}, {.kind = "booklet", .value = ""}};
    show(result);
    const QVariantList expected{
        QVariantMap{{"label", "Öğrenci No"}, {"value", "-"}, {"fromGrid", true}},
        QVariantMap{{"label", "Ad Soyad"}, {"value", "Elif Yılmaz"}, {"fromGrid", false}},
        QVariantMap{{"label", "Kitapçık"}, {"value", "A"}, {"fromGrid", false}},
    };
    EXPECT_EQ(model->identityChips(), expected);
}

TEST_F(SheetDetailModelTest, AChoiceOfASheetWithoutSectionsIsRescoredSheetWide)
{
    OmrSheetResult result = sheetWith("r", {0, 1, std::nullopt});
    result.suspectStrips = {openStrip(2)};
    show(result);
    model->handleChoiceChanged(QVariant(0), 2, QVariant());
    const SheetResultPtr stored = store.resultById("r");
    EXPECT_EQ(stored->detectedChoices, (ChoiceList{0, 1, 0}));
    EXPECT_EQ(stored->correctCount, 2);
    EXPECT_FALSE(stored->suspectStrips[0].isOpen());
}

TEST_F(SheetDetailModelTest, AChoiceInASectionGoesToThatSectionAndKeepsTheScore)
{
    OmrSheetResult result = sheetWith("r", {});
    result.sections = {sectionWith(4, {0, 0, 0}), sectionWith(9, {1, 1, 1, 1})};
    result.correctCount = 7;
    result.suspectStrips = {openStrip(5)};
    show(result);
    // Question 3 of the second section: index 2 within it, and the section's own index 9.
    model->handleChoiceChanged(QVariant(), 2, QVariant(9));
    const SheetResultPtr stored = store.resultById("r");
    EXPECT_EQ(stored->sections[1].detectedChoices, (ChoiceList{1, 1, std::nullopt, 1}));
    EXPECT_EQ(stored->sections[0].detectedChoices, (ChoiceList{0, 0, 0}));
    EXPECT_EQ(stored->correctCount, 7);
    EXPECT_FALSE(stored->suspectStrips[0].isOpen());
}

TEST_F(SheetDetailModelTest, TheNarrowImagePanelTakesAShareOfTheHeightWithinItsBounds)
{
    EXPECT_DOUBLE_EQ(model->imagePanelHeight(200), 110);
    EXPECT_DOUBLE_EQ(model->imagePanelHeight(500), 150);
    EXPECT_DOUBLE_EQ(model->imagePanelHeight(1000), 220);
    EXPECT_EQ(model->imagePanelToggleText(), "Daralt");
    model->setImagePanelOpen(false);
    EXPECT_EQ(model->imagePanelToggleText(), "Göster");
}

TEST_F(SheetDetailModelTest, ACancelledCornerScreenCallsNoRescanAndSaysNothing)
{
    OmrSheetResult result = sheetWith("r");
    result.imagePath = "/scans/a.jpg";
    result.paperCorners = std::vector<double>{0, 0, 1, 0, 1, 1, 0, 1};
    show(result);
    QCoro::waitFor(model->openCornerEditor());
    EXPECT_EQ(launcher->openedWith, "/scans/a.jpg");
    EXPECT_EQ(launcher->openedCorners, result.paperCorners);
    EXPECT_TRUE(rescanner->calls.empty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SheetDetailModelTest, ARescanEndsWithTheMessageOfItsOutcome)
{
    const std::vector<double> manual{0.1, 0.1, 0.9, 0.1, 0.9, 0.9, 0.1, 0.9};
    using Respond = std::function<void(testing::FakeSheetRescanner&)>;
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
        messages.clear();
        model->setChosenLayer("flat");
        launcher->answer = CornerAdjustResult{c.corners};
        QCoro::Task<> adjusting = model->openCornerEditor();
        ASSERT_EQ(rescanner->waitingCount(), 1u);
        EXPECT_TRUE(model->rescanning());
        EXPECT_EQ(rescanner->calls.back().corners, c.corners);
        c.respond(*rescanner);
        QCoro::waitFor(adjusting);
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(model->chosenLayer(), QString::fromLatin1(c.layer));
        EXPECT_FALSE(model->rescanning());
    }
}

TEST_F(SheetDetailModelTest, ASecondRescanOfTheSameSheetSaysOneIsRunningAndTheFirstEndsAsItsOwn)
{
    show(sheetWith("r"));
    launcher->answer = CornerAdjustResult{std::nullopt};
    QCoro::Task<> first = model->openCornerEditor();
    ASSERT_EQ(rescanner->waitingCount(), 1u);
    QCoro::waitFor(model->openCornerEditor());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Yeniden okuma başarısız oldu: Bu kağıt zaten yeniden okunuyor")});

    messages.clear();
    rescanner->answer(sheetWith("r"));
    QCoro::waitFor(first);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Otomatik algılama ile yeniden okundu ✓")});
    EXPECT_EQ(store.rescanFailureReason("r"), QString());
}

TEST_F(SheetDetailModelTest, APageClosedDuringTheRescanShowsNothingButTheStoreStillUpdates)
{
    show(sheetWith("r"));
    launcher->answer = CornerAdjustResult{std::nullopt};
    QCoro::Task<> adjusting = model->openCornerEditor();
    ASSERT_EQ(rescanner->waitingCount(), 1u);
    model.reset();
    OmrSheetResult fresh = sheetWith("r");
    fresh.engineNote = "OpenCV fresh reading";
    rescanner->answer(fresh);
    QCoro::waitFor(adjusting);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(store.resultById("r")->engineNote, "OpenCV fresh reading");
}

} // namespace
} // namespace kavrix
