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

TEST(MarkDecider, decidesEveryKindOfRow) {
    const RowCase cases[] = {
        {"blank", {0.02f, 0.0f, 0.03f, 0.01f, 0.0f}, std::nullopt, Doubt::none, {}},
        {"clear", {0.0f, 0.95f, 0.02f, 0.0f, 0.03f}, 1, Doubt::none, {}},
        {"double", {0.9f, 0.0f, 0.0f, 0.85f, 0.0f}, std::nullopt, Doubt::doubleMark, {0, 3}},
        {"erased second", {0.0f, 0.0f, 0.9f, 0.35f, 0.0f}, 2, Doubt::faintSecond, {2, 3}},
        {"only faint", {0.0f, 0.3f, 0.0f, 0.0f, 0.0f}, std::nullopt, Doubt::ambiguous, {1}},
        {"two faint", {0.3f, 0.33f, 0.0f, 0.0f, 0.0f}, std::nullopt, Doubt::ambiguous, {1, 0}},
        {"dark but close", {0.7f, 0.0f, 0.55f, 0.0f, 0.0f}, std::nullopt, Doubt::doubleMark, {0, 2}},
        // A stray stroke beside a full mark: the full one is the pick, the row stays a double.
        {"stray beside a mark", {1.0f, 0.0f, 0.0f, 0.58f, 0.0f}, 0, Doubt::doubleMark, {0, 3}},
        {"light real double", {0.9f, 0.0f, 0.76f, 0.0f, 0.0f}, std::nullopt, Doubt::doubleMark, {0, 2}},
        {"stray and a second mark", {1.0f, 0.8f, 0.0f, 0.6f, 0.0f}, std::nullopt, Doubt::doubleMark, {0, 1, 3}},
    };
    for (const RowCase& c : cases) {
        const RowDecision d = decideRow(c.levels);
        EXPECT_EQ(d.choice, c.choice) << c.name;
        EXPECT_EQ(d.doubt, c.doubt) << c.name;
        EXPECT_EQ(d.candidates, c.candidates) << c.name;
    }
}

// A sheet whose print noise lifts its faint level to 0.2, read with a light pick from 0.25.
TEST(MarkDecider, offersALightFillAloneInItsRow) {
    MarkParameters p;
    p.faintLevel = 0.2f;
    p.lightPickLevel = 0.25f;
    const RowCase cases[] = {
        {"blank", {0.02f, 0.0f, 0.03f, 0.01f, 0.0f}, std::nullopt, Doubt::none, {}},
        {"erasure", {0.0f, 0.0f, 0.09f, 0.0f, 0.0f}, std::nullopt, Doubt::none, {}},
        {"light fill under the pick", {0.0f, 0.0f, 0.0f, 0.22f, 0.0f}, std::nullopt, Doubt::ambiguous, {3}},
        {"light fill beside a faint one", {0.0f, 0.34f, 0.0f, 0.21f, 0.0f}, std::nullopt, Doubt::ambiguous, {1, 3}},
        {"light fill offered", {0.0f, 0.34f, 0.0f, 0.0f, 0.05f}, 1, Doubt::ambiguous, {1}},
        {"two light fills", {0.32f, 0.0f, 0.36f, 0.0f, 0.0f}, std::nullopt, Doubt::ambiguous, {2, 0}},
        {"clear", {0.0f, 0.95f, 0.02f, 0.0f, 0.03f}, 1, Doubt::none, {}},
    };
    for (const RowCase& c : cases) {
        const RowDecision d = decideRow(c.levels, p);
        EXPECT_EQ(d.choice, c.choice) << c.name;
        EXPECT_EQ(d.doubt, c.doubt) << c.name;
        EXPECT_EQ(d.candidates, c.candidates) << c.name;
    }
}

// A clean sheet: its blank noise keeps the faint level at 0.1, and light fills are read from 0.17.
// A light fill is rarely `minSeparation` clear of its row, but it is the only bubble above the
// sheet's blank noise.
TEST(MarkDecider, readsALightFillTheOnlyBubbleAboveTheSheetsBlankNoise) {
    MarkParameters p;
    p.faintLevel = 0.1f;
    p.lightPickLevel = 0.17f;
    const RowCase cases[] = {
        {"light fill over paper", {0.0f, 0.19f, 0.0f, 0.02f}, 1, Doubt::ambiguous, {1}},
        {"light fill over a printed letter", {0.08f, 0.0f, 0.0f, 0.2f}, 3, Doubt::ambiguous, {3}},
        {"erasure", {0.0f, 0.0f, 0.14f, 0.0f}, std::nullopt, Doubt::ambiguous, {2}},
        {"beside a bubble above the noise", {0.0f, 0.24f, 0.11f, 0.0f}, std::nullopt, Doubt::ambiguous, {1, 2}},
        {"too close to the next", {0.0f, 0.18f, 0.09f, 0.0f}, std::nullopt, Doubt::ambiguous, {1}},
        // Of two bubbles the lighter is the row's blank level: it tells nothing of the row's noise.
        {"row of two", {0.19f, 0.0f}, std::nullopt, Doubt::ambiguous, {0}},
        {"row of two, clear", {0.22f, 0.0f}, 0, Doubt::ambiguous, {0}},
    };
    for (const RowCase& c : cases) {
        const RowDecision d = decideRow(c.levels, p);
        EXPECT_EQ(d.choice, c.choice) << c.name;
        EXPECT_EQ(d.doubt, c.doubt) << c.name;
        EXPECT_EQ(d.candidates, c.candidates) << c.name;
    }
}

}  // namespace
}  // namespace kavrix::engine
