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

}  // namespace
}  // namespace kavrix::engine
