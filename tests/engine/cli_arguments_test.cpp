/*
 * Pins down what parseCommandLine accepts and refuses. A list of arguments comes back as a
 * variant: a ParsedCommandLine with the action and the CliArguments, or a CliError with a reason.
 * The first two tests read values and defaults from the accepted side; the last runs a table of
 * bad command lines through the refused side. The arguments are passed as plain strings, and no
 * input file is opened here.
 */
#include "omr_engine/cli_arguments.h"

#include <gtest/gtest.h>

namespace kavrix::engine {
namespace {

using Args = std::vector<std::string>;

TEST(CliArguments, readsAFullReadingCommandLine) {
    const auto parsed = parseCommandLine(
        {"--input", "a.jpg", "--out-dir", "/tmp/x", "--questions", "40", "--choices", "4", "--corners",
         "0.06000,0.08000,0.94000,0.08000,0.94000,0.92000,0.06000,0.92000", "--page", "12", "--concurrent-runs", "8"});
    ASSERT_TRUE(std::holds_alternative<ParsedCommandLine>(parsed));
    const CliArguments& a = std::get<ParsedCommandLine>(parsed).arguments;
    EXPECT_EQ(a.inputPath, "a.jpg");
    EXPECT_EQ(a.outDir, "/tmp/x");
    EXPECT_EQ(a.questions, 40);
    EXPECT_EQ(a.choices, 4);
    ASSERT_TRUE(a.corners.has_value());
    // Corners are one flat list of x and y in turn, so index 2 is the x of the second point, 0.94.
    EXPECT_DOUBLE_EQ((*a.corners)[2], 0.94);
    EXPECT_FALSE(a.detectOnly);
    EXPECT_EQ(a.page, 12);
    EXPECT_EQ(a.concurrentRuns, 8);
    // Six is the highest count accepted here; the table of refusals below holds 7.
    const auto sixChoices = parseCommandLine({"--input", "a.jpg", "--out-dir", "o", "--choices", "6"});
    ASSERT_TRUE(std::holds_alternative<ParsedCommandLine>(sixChoices)) << "forms print choices A to F";
    EXPECT_EQ(std::get<ParsedCommandLine>(sixChoices).arguments.choices, 6);
    const auto firstPage = parseCommandLine({"--input", "a.pdf", "--out-dir", "o"});
    EXPECT_EQ(std::get<ParsedCommandLine>(firstPage).arguments.page, 1) << "without --page, the first page";
    EXPECT_EQ(std::get<ParsedCommandLine>(firstPage).arguments.concurrentRuns, 1) << "alone on the machine";
}

TEST(CliArguments, versionNeedsNothingElse) {
    const auto parsed = parseCommandLine({"--version"});
    ASSERT_TRUE(std::holds_alternative<ParsedCommandLine>(parsed));
    EXPECT_EQ(std::get<ParsedCommandLine>(parsed).action, CliAction::printVersion);
}

TEST(CliArguments, refusesBadCommandLinesWithAReason) {
    const Args base{"--input", "a.jpg", "--out-dir", "o"};
    // Puts the extra arguments after a complete base, so a missing --input or --out-dir can't be
    // the reason for the refusal.
    auto with = [&](Args extra) {
        Args all = base;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    // Number cases cover trailing letters, values out of range and one too large for a 32-bit int.
    // Corner cases give 3 or 9 numbers instead of 8, a 1.5 beyond the sheet's 0 to 1, and nan,
    // which a check like "v < 0 || v > 1" would let through, since every ordered comparison with
    // it is false.
    const std::pair<Args, const char*> cases[] = {
        {{"--out-dir", "o"}, "--input is required"},
        {{"--input", "a.jpg"}, "--out-dir is required"},
        {with({"--questions"}), "missing value after --questions"},
        {with({"--questions", "12x"}), "--questions must be"},
        {with({"--questions", "0"}), "--questions must be"},
        {with({"--questions", "99999999999999"}), "--questions must be"},
        {with({"--choices", "9"}), "--choices must be"},
        {with({"--choices", "7"}), "--choices must be"},
        {with({"--choices", "1"}), "--choices must be"},
        {with({"--corners", "0.1,0.2,0.3"}), "--corners needs"},
        {with({"--corners", "0,0,1,0,1,1,0,1,0"}), "--corners needs"},
        {with({"--corners", "0,0,1,0,1,1.5,0,1"}), "--corners needs"},
        {with({"--corners", "0,0,1,0,1,nan,0,1"}), "--corners needs"},
        {with({"--page", "0"}), "--page must be"},
        {with({"--page", "2a"}), "--page must be"},
        {with({"--page", "100001"}), "--page must be"},
        {with({"--concurrent-runs", "0"}), "--concurrent-runs must be"},
        {with({"--concurrent-runs", "-4"}), "--concurrent-runs must be"},
        {with({"--concurrent-runs", "1025"}), "--concurrent-runs must be"},
        {with({"--concurrent-runs"}), "missing value after --concurrent-runs"},
        {with({"--frobnicate"}), "unknown argument: --frobnicate"},
    };
    for (const auto& [args, reason] : cases) {
        const auto parsed = parseCommandLine(args);
        // Must come before std::get, which throws if the variant holds the other type. The first
        // line wrongly accepted ends the test.
        ASSERT_TRUE(std::holds_alternative<CliError>(parsed)) << reason;
        // Only a fragment is matched, so the rest of the message may be reworded freely.
        EXPECT_NE(std::get<CliError>(parsed).reason.find(reason), std::string::npos)
            << std::get<CliError>(parsed).reason;
    }
}

}  // namespace
}  // namespace kavrix::engine
