/*
 * Checks the dialog that settles doubtful marks one at a time, and the functions that make its
 * texts and preview circles. On opening, the model picks the first strip still open; a choice or a
 * blank is written to the store, which resolves the strip, and the dialog asks to be closed. The
 * next strip is reached by opening again, so the tests call open() once for each step. The texts
 * and previews are plain functions and are tested without a store.
 */
#include "suspect_resolver_model.h"
#include "suspect_resolver_presentation.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kavrix {
namespace {

constexpr int kQuestions = 10;

SuspectStrip strip(int question, SuspectKind kind = SuspectKind::doubleMark, std::vector<int> choices = {0, 2}) {
    return {.questionIndex = question, .kind = kind, .choices = std::move(choices)};
}

// Every question is answered and keyed with choice 1, so a test that stores another choice can be
// sure the value came from the resolver.
OmrSheetResult sheetWith(std::vector<SuspectStrip> strips) {
    OmrSheetResult result;
    result.id = "sheet-1";
    result.studentName = "Zeynep Demir";
    result.studentNumber = "20231047";
    result.booklet = "B";
    result.choiceCount = 5;
    result.detectedChoices = ChoiceList(kQuestions, 1);
    result.answerKey = ChoiceList(kQuestions, 1);
    result.suspectStrips = std::move(strips);
    return result;
}

class SuspectResolverModelTest : public ::testing::Test {
protected:
    // Makes a new model each time, as a fresh opening does: the strip is picked when the sheet is
    // set, so a model already in use would not show the move to the next one. The choice count,
    // store and id are set in that order.
    void open(int choiceCount = 5) {
        _resolver = std::make_unique<SuspectResolverModel>();
        _resolver->setChoiceCount(choiceCount);
        _resolver->setStore(&_store);
        _resolver->setResultId("sheet-1");
    }

    SheetResultPtr stored() const { return _store.resultById("sheet-1"); }

    KavrixStore _store;
    std::unique_ptr<SuspectResolverModel> _resolver;
};

TEST_F(SuspectResolverModelTest, NothingToResolveShowsNoStrip) {
    SuspectStrip resolved = strip(2);
    resolved.resolved = true;
    // A sheet with no strips and one whose only strip is already resolved must behave alike.
    const std::vector<std::vector<SuspectStrip>> cases = {{}, {resolved}};
    for (const auto& strips : cases) {
        _store.addResult(sheetWith(strips));
        open();
        EXPECT_FALSE(_resolver->hasStrip());
        QSignalSpy closing(_resolver.get(), &SuspectResolverModel::closeRequested);
        const OmrSheetResult before = *stored();
        // With no strip shown there is no question to write to: the whole stored sheet is
        // compared, and no close is requested either.
        _resolver->choose(0);
        EXPECT_EQ(*stored(), before);
        EXPECT_EQ(closing.count(), 0);
    }
}

TEST_F(SuspectResolverModelTest, ResolvesTheFirstOpenStripThenTheNextOpening) {
    _store.addResult(sheetWith({strip(3), strip(8, SuspectKind::faintSecond, {1, 3})}));
    open();
    ASSERT_TRUE(_resolver->hasStrip());
    // Question indexes count from 0 and titles from 1, so strip 3 is question 4 and strip 8 is
    // question 9.
    EXPECT_EQ(_resolver->title(), QStringLiteral("Kontrol Et (Soru 4)"));
    EXPECT_EQ(_resolver->kindLabel(), QStringLiteral("Çift İşaret"));
    EXPECT_EQ(_resolver->identityLine(), QStringLiteral("Zeynep Demir · Kitapçık B"));
    QSignalSpy closing(_resolver.get(), &SuspectResolverModel::closeRequested);
    _resolver->choose(2);
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(stored()->detectedChoices[3], 2);
    EXPECT_FALSE(stored()->suspectStrips[0].isOpen());
    EXPECT_TRUE(stored()->suspectStrips[1].isOpen());

    // The first strip is now resolved in the store, so the new model passes over it and takes the
    // second.
    open();
    EXPECT_EQ(_resolver->title(), QStringLiteral("Kontrol Et (Soru 9)"));
    EXPECT_EQ(_resolver->kindLabel(), QStringLiteral("Şüpheli Çift İşaret"));
}

TEST_F(SuspectResolverModelTest, BlankAnswerResolvesTheStrip) {
    _store.addResult(sheetWith({strip(5)}));
    open();
    _resolver->chooseBlank();
    // Blank is a real answer: the choice is stored as empty, and the strip counts as resolved all
    // the same.
    EXPECT_EQ(stored()->detectedChoices[5], std::nullopt);
    EXPECT_TRUE(stored()->suspectStrips[0].resolved);
    EXPECT_FALSE(stored()->hasSuspects());
}

TEST_F(SuspectResolverModelTest, ShownStripStaysWhileTheStoreChanges) {
    _store.addResult(sheetWith({strip(3)}));
    open();
    // The same question is changed from outside while the dialog is open. The shown strip was
    // fixed at opening, so the title must not change, and the operator's later choice replaces the
    // 0 stored here with 1.
    _store.updateQuestionChoice(0, 3, "sheet-1");
    EXPECT_EQ(_resolver->title(), QStringLiteral("Kontrol Et (Soru 4)"));
    _resolver->choose(1);
    EXPECT_EQ(stored()->detectedChoices[3], 1);
}

TEST(SuspectResolverTexts, LettersFollowTheChoiceCount) {
    EXPECT_EQ(resolverChoiceLetters(4), QStringList({"A", "B", "C", "D"}));
    // There are five letters at most, so a count of 7 gives 5.
    EXPECT_EQ(resolverChoiceLetters(7).size(), 5);
    EXPECT_TRUE(resolverChoiceLetters(0).isEmpty());
}

TEST(SuspectResolverTexts, ReasonLineTable) {
    struct Case {
        SuspectKind kind;
        std::vector<int> choices;
        const char* expected;
    };
    // Two marks in doubt are needed for a line, so {1} gives none. Letters keep the order of the
    // list, as E / A / B shows. An index beyond the five choices is left out of the letters but
    // still counts as a mark, which is why {0, 6} gives a line with A alone.
    const Case cases[] = {
        {SuspectKind::doubleMark, {0, 2}, "Birden fazla şık işaretli: A + C"},
        {SuspectKind::faintSecond, {1, 3}, "Olası çift işaret (silinmiş/hafif): B / D"},
        {SuspectKind::ambiguous, {4, 0, 1}, "Olası çift işaret (silinmiş/hafif): E / A / B"},
        {SuspectKind::doubleMark, {1}, ""},
        {SuspectKind::doubleMark, {0, 6}, "Birden fazla şık işaretli: A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(suspectReasonText(strip(0, c.kind, c.choices), 5), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(SuspectResolverPreview, LevelsGiveDarknessAndLetterColour) {
    // Three levels for five circles: each level becomes the opacity of its circle, 1.7 is held at
    // 1.0, and the two circles without a level are fully transparent. The letter turns white on a
    // dark fill and stays slate on a light one, so it can be read on both.
    const auto circles = levelsPreviewCircles({0.9, 0.2, 1.7}, 5);
    ASSERT_EQ(circles.size(), 5u);
    EXPECT_NEAR(circles[0].fill.alphaF(), 0.9, 0.01);
    EXPECT_EQ(circles[0].letter, QColor(Qt::white));
    EXPECT_NEAR(circles[1].fill.alphaF(), 0.2, 0.01);
    EXPECT_EQ(circles[1].letter, QColor(0x47, 0x55, 0x69));
    EXPECT_EQ(circles[2].fill.alphaF(), 1.0);
    for (std::size_t i = 3; i < circles.size(); ++i) EXPECT_EQ(circles[i].fill.alpha(), 0);
}

TEST(SuspectResolverPreview, GrayPatchSamplesPickTheLook) {
    // One sample is taken every 10 bytes, so 31 bytes serve circles 0 to 3 at positions 0, 10, 20
    // and 30, and circle 4 would need position 40. The value 128 used there is even and leaves a
    // remainder of 2 when divided by 3, hence translucent.
    std::vector<std::uint8_t> patch(31, 0);
    patch[0] = 9;    // multiple of 3: dark
    patch[10] = 20;  // even: translucent
    patch[20] = 25;  // odd: hollow
    patch[30] = 3;   // dark
    const auto circles = grayPatchPreviewCircles(patch, 5);
    const QColor darkSlate(0x0F, 0x17, 0x2A);
    EXPECT_EQ(circles[0], (PreviewCircle{darkSlate, darkSlate, Qt::white}));
    EXPECT_NEAR(circles[1].fill.alphaF(), 0.4, 0.01);
    EXPECT_EQ(circles[2].fill.alpha(), 0);
    EXPECT_EQ(circles[3].fill, darkSlate);
    // Past the end the sample is 128: translucent, as for an empty patch.
    EXPECT_EQ(circles[4], circles[1]);
    EXPECT_EQ(grayPatchPreviewCircles({}, 2)[0], circles[1]);
}

}  // namespace
}  // namespace kavrix
