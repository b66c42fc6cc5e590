/*
 * Checks how bubble darkness becomes an answer, in two stages. estimateLevels and normaliseLevels
 * bring raw darkness to a scale where the sheet's paper is near 0 and its ink near 1, and
 * decideRow picks a choice or reports a doubt from one row of such levels.
 */
#include "omr_engine/mark_decider.h"

#include <gtest/gtest.h>

namespace kavrix::engine {
namespace {

struct RowCase {
    const char* name;
    std::vector<float> levels;
    std::optional<int> choice;
    Doubt doubt;
    std::vector<int> candidates;
};

TEST(MarkDecider, decidesEveryKindOfRow)
{
    // Candidates are named only when there is a doubt, darkest first: 0.33 comes before 0.3 in the
    // two faint marks, hence {1, 0}. A faint second mark beside a dark one keeps the choice but
    // raises a doubt; two marks close in darkness give no choice at all.
    const RowCase cases[] = {
        {"blank", {0.02f, 0.0f, 0.03f, 0.01f, 0.0f}, std::nullopt, Doubt::none, {}},
        {"clear", {0.0f, 0.95f, 0.02f, 0.0f, 0.03f}, 1, Doubt::none, {}},
        {"double", {0.9f, 0.0f, 0.0f, 0.85f, 0.0f}, std::nullopt, Doubt::doubleMark, {0, 3}},
        {"erased second", {0.0f, 0.0f, 0.9f, 0.35f, 0.0f}, 2, Doubt::faintSecond, {2, 3}},
        {"only faint", {0.0f, 0.3f, 0.0f, 0.0f, 0.0f}, std::nullopt, Doubt::ambiguous, {1}},
        {"two faint", {0.3f, 0.33f, 0.0f, 0.0f, 0.0f}, std::nullopt, Doubt::ambiguous, {1, 0}},
        {"dark but close", {0.7f, 0.0f, 0.55f, 0.0f, 0.0f}, std::nullopt, Doubt::doubleMark, {0, 2}},
    };
    for (const RowCase& c : cases) {
        const RowDecision d = decideRow(c.levels);
        EXPECT_EQ(d.choice, c.choice) << c.name;
        EXPECT_EQ(d.doubt, c.doubt) << c.name;
        EXPECT_EQ(d.candidates, c.candidates) << c.name;
    }
}

TEST(MarkDecider, levelsFollowTheSheetsOwnPaperAndInk)
{
    // A light scan: empty bubbles read 0.10 dark, marks only 0.40; a row of marks on every line.
    const int rows = 8, columns = 4;
    std::vector<float> darkness(rows * columns, 0.10f);
    // One mark per row, moving one column on each time, so each column holds two marks and six
    // empty bubbles.
    for (int r = 0; r < rows; ++r) darkness[static_cast<size_t>(r * columns + r % columns)] = 0.40f;
    const GridLevels levels = estimateLevels(darkness, rows, columns);
    const std::vector<float> normalised = normaliseLevels(darkness, columns, levels);
    EXPECT_NEAR(normalised[0], 1.0f, 1e-5f);
    EXPECT_NEAR(normalised[1], 0.0f, 1e-5f);
    EXPECT_EQ(decideRow({normalised.begin(), normalised.begin() + columns}).choice, 0);
}

TEST(MarkDecider, aBlankSheetStaysBlank)
{
    // Nothing marked: small differences in the print must not be stretched into marks.
    std::vector<float> darkness = {0.05f, 0.06f, 0.055f, 0.065f, 0.05f, 0.06f, 0.065f, 0.05f};
    // The values differ by only 0.015. Scaling from the lightest to the darkest would turn 0.065
    // into a full mark.
    const GridLevels levels = estimateLevels(darkness, 2, 4);
    for (float level : normaliseLevels(darkness, 4, levels)) EXPECT_LT(level, MarkParameters{}.faintLevel);
}

}  // namespace
}  // namespace kavrix::engine
