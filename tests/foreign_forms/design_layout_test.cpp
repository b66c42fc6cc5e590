/*
 * Lays out the built-in and the randomly drawn form designs and checks the geometry that comes
 * back. The parameterised tests run once per built-in design: bubbles must keep within the margins
 * and clear of one another and of the solid marks, and questions must follow the numbering. The
 * catalogue and random tests collect the features seen over many designs into sets, to show that
 * the designs really vary. The last test spoils good designs and expects a refusal that names the
 * reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "foreign_forms/design_catalog.h"
#include "foreign_forms/form_layout.h"
#include "foreign_forms/random_design.h"

namespace kavrix::foreign {
namespace {

using forms::RectMm;

class DesignLayoutTest : public ::testing::TestWithParam<FormDesign> {};

// Turns a centre into a rectangle given by its left top corner and size: a 4 by 3 mm bubble
// centred at (10, 20) starts at (8, 18.5).
RectMm boundsOf(const PrintedBubble& b, const FormLayout& layout) {
    return {b.centre.x - layout.bubbleWidthMm / 2.0, b.centre.y - layout.bubbleHeightMm / 2.0, layout.bubbleWidthMm,
            layout.bubbleHeightMm};
}

// The order matters for reading failures, since the messages give an index into this list. The
// questions come first, so with five choices index 7 is the third choice of the second question.
std::vector<RectMm> allBubbles(const FormLayout& layout) {
    std::vector<RectMm> out;
    for (const auto& q : layout.questions)
        for (const auto& b : q) out.push_back(boundsOf(b, layout));
    for (const auto& column : layout.studentDigits)
        for (const auto& b : column) out.push_back(boundsOf(b, layout));
    for (const auto& column : layout.nameLetters)
        for (const auto& b : column) out.push_back(boundsOf(b, layout));
    for (const auto& b : layout.booklet) out.push_back(boundsOf(b, layout));
    for (const auto& b : layout.filledExamples) out.push_back(boundsOf(b, layout));
    for (const auto& b : layout.crossedExamples) out.push_back(boundsOf(b, layout));
    return out;
}

TEST_P(DesignLayoutTest, EveryBubbleLiesInsideTheMarginsAndApartFromTheOthersAndTheMarks) {
    const FormDesign& design = GetParam();
    const LayoutResult result = layOut(design);
    // The layout is read through the optional below, so a refused design has to end the test here,
    // with the reason printed.
    ASSERT_TRUE(result.layout.has_value()) << result.error;
    const FormLayout& layout = *result.layout;
    ASSERT_EQ(layout.questions.size(), static_cast<std::size_t>(design.printedQuestions));
    for (const auto& q : layout.questions) EXPECT_EQ(q.size(), static_cast<std::size_t>(design.choices));
    EXPECT_EQ(layout.studentDigits.size(), static_cast<std::size_t>(design.identity.studentDigits));
    EXPECT_EQ(layout.booklet.size(), static_cast<std::size_t>(design.identity.bookletLetters));

    // The margin comes off both sides: a 210 mm wide paper with a 10 mm margin leaves 190 mm,
    // starting at 10.
    const RectMm printable{design.marginMm, design.marginMm, design.paper.width - 2.0 * design.marginMm,
                           design.paper.height - 2.0 * design.marginMm};
    const std::vector<RectMm> bubbles = allBubbles(layout);
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        EXPECT_TRUE(printable.contains(bubbles[i])) << "bubble " << i;
        // Starting after i compares each pair once and never a bubble with itself.
        for (std::size_t j = i + 1; j < bubbles.size(); ++j)
            EXPECT_FALSE(bubbles[i].intersects(bubbles[j])) << i << " " << j;
        for (const RectMm& mark : layout.solids) EXPECT_FALSE(bubbles[i].intersects(mark)) << "bubble " << i;
    }
}

TEST_P(DesignLayoutTest, QuestionsFollowTheDesignsNumbering) {
    const FormDesign& design = GetParam();
    const FormLayout layout = *layOut(design).layout;
    // The first two questions are enough to tell the order, as long as they share a column when
    // numbering runs down and a row when it runs across.
    const auto& first = layout.questions[0][0].centre;
    const auto& second = layout.questions[1][0].centre;
    if (design.numbering == Numbering::down) {
        EXPECT_DOUBLE_EQ(second.x, first.x);
        EXPECT_GT(second.y, first.y);
    } else {
        EXPECT_DOUBLE_EQ(second.y, first.y);
        EXPECT_GT(second.x, first.x);
    }
    // Choices run left to right along one row.
    for (const auto& q : layout.questions) {
        for (std::size_t c = 1; c < q.size(); ++c) {
            EXPECT_DOUBLE_EQ(q[c].centre.y, q[0].centre.y);
            // The distance comes from subtracting two computed positions, so it may miss the pitch
            // by a rounding error.
            EXPECT_NEAR(q[c].centre.x - q[c - 1].centre.x, design.choicePitchMm, 1e-9);
        }
    }
}

// GoogleTest takes only letters, digits and underscores in these names, so ring-grid75 becomes
// ringgrid75. Two designs whose names differ by hyphens alone would clash.
INSTANTIATE_TEST_SUITE_P(BuiltIn, DesignLayoutTest, ::testing::ValuesIn(foreignDesigns()), [](const auto& info) {
    std::string name = info.param.name;
    std::erase(name, '-');
    return name;
});

TEST(DesignCatalogTest, DesignsDifferTheWayRealFormsDo) {
    const auto& designs = foreignDesigns();
    ASSERT_GE(designs.size(), 8u);
    std::set<int> choices, columns;
    std::set<BubbleShape> shapes;
    std::set<LetterPlace> letters;
    std::set<Registration> registrations;
    std::set<Numbering> numberings;
    bool moreThanAsked = false, dropOut = false, gaps = false;
    for (const FormDesign& d : designs) {
        choices.insert(d.choices);
        columns.insert(d.columns);
        shapes.insert(d.shape);
        letters.insert(d.letters);
        registrations.insert(d.registration);
        numberings.insert(d.numbering);
        moreThanAsked |= d.minAskedQuestions < d.printedQuestions;
        // Compares the third ink channel with the second: values of 60 and 200 pass, because 200
        // is above 160.
        dropOut |= d.ink[2] > d.ink[1] + 100.0;  // red or pink print
        gaps |= d.rowsPerBlock > 0 && d.blockGapMm > 0.0;
    }
    // Exact sets, so a new design with seven choices fails here until the set is widened, just as
    // removing the last one with six would.
    EXPECT_EQ(choices, (std::set<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(columns, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(shapes.size(), 3u);
    EXPECT_EQ(registrations.size(), 4u);
    EXPECT_EQ(numberings.size(), 2u);
    EXPECT_GE(letters.size(), 2u);
    EXPECT_TRUE(moreThanAsked && dropOut && gaps);
    EXPECT_FALSE(foreignDesign("no-such-design").has_value());
}

// Bundles the fields that tell two draws apart, so they can be compared in one go. Designs that
// differ only in a field left out, such as marginMm, ink or maxAskedQuestions, count as equal
// here.
auto knobs(const FormDesign& d) {
    return std::tuple(d.paper.width, d.paper.height, d.shape, d.bubbleWidthMm, d.rowPitchMm, d.letters, d.choices,
                      d.printedQuestions, d.minAskedQuestions, d.columns, d.rowsPerBlock, d.numbering, d.registration,
                      d.identity.studentDigits, d.identity.bookletLetters);
}

TEST(RandomDesignTest, EveryDrawLaysOutAndTheSameSeedAndIndexDrawTheSameDesign) {
    constexpr int kDraws = 300;
    std::set<int> choices, columns;
    std::set<BubbleShape> shapes;
    std::set<Registration> registrations;
    int unnumbered = 0;
    for (int index = 0; index < kDraws; ++index) {
        const FormDesign d = randomDesign(17, index);
        const LayoutResult result = layOut(d);
        ASSERT_TRUE(result.layout.has_value()) << index << ": " << result.error;
        // Without numbers only one order can be followed: down each column, one block to a column.
        if (!d.numbers) {
            ++unnumbered;
            EXPECT_EQ(d.numbering, Numbering::down) << index;
            EXPECT_EQ(d.rowsPerBlock, 0) << index;
        }
        EXPECT_LE(d.minAskedQuestions, d.maxAskedQuestions);
        EXPECT_LE(d.maxAskedQuestions, d.printedQuestions);
        // The second draw happens outside any sequence, so it shows that a design depends on seed
        // and index and not on the draws made before it.
        EXPECT_EQ(knobs(d), knobs(randomDesign(17, index)));
        choices.insert(d.choices);
        columns.insert(d.columns);
        shapes.insert(d.shape);
        registrations.insert(d.registration);
    }
    EXPECT_NE(knobs(randomDesign(17, 0)), knobs(randomDesign(18, 0)));
    // Unlike the catalogue, the random designs stop at five choices.
    EXPECT_EQ(choices, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(columns, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(shapes.size(), 3u);
    EXPECT_EQ(registrations.size(), 4u);
    // Without at least one unnumbered draw the checks in the branch above would never have run.
    EXPECT_GT(unnumbered, 0);
}

TEST(DesignLayoutErrors, ADesignThatDoesNotFitIsRefusedWithItsReason) {
    FormDesign tooWide = *foreignDesign("ring-grid75");
    tooWide.columns = 9;
    FormDesign tooLong = *foreignDesign("strip16");
    // Both counts are raised together, so the number asked still does not exceed the number
    // printed and the length is what gets refused.
    tooLong.printedQuestions = tooLong.maxAskedQuestions = 40;
    FormDesign overlapping = *foreignDesign("strip16");
    // A pitch equal to the bubble width leaves no gap between neighbours, which already has to
    // count as an overlap.
    overlapping.choicePitchMm = overlapping.bubbleWidthMm;
    // The reason is looked for as a part of the error text, so the rest of the wording may change
    // freely.
    for (const auto& [design, reason] :
         {std::pair{tooWide, "wider"}, std::pair{tooLong, "longer"}, std::pair{overlapping, "overlap"}}) {
        const LayoutResult result = layOut(design);
        EXPECT_FALSE(result.layout.has_value());
        EXPECT_NE(result.error.find(reason), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace kavrix::foreign
