/*
 * Pins the text interface between the program and its vision engine, in both directions. A
 * command, either a Python script or a standalone executable, goes with a request into
 * visionEngineArguments, and the whole list is compared item by item, so the order and the
 * left-out options count as much as the values. On the way back, readVisionEngineAnswer turns the
 * engine's output into JSON, nothing or an exception, and isOkVisionAnswer then judges the status
 * in it. The tests share no state.
 */
#include "failures/vision_json_type_error.h"
#include "sources/vision_engine_answer.h"
#include "sources/vision_engine_request.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

TEST(VisionEngineContract, WritesCornersClampedWithFiveDecimals) {
    EXPECT_EQ(engineCornersText({0.06, 0.08, 0.94, 0.08, 0.94, 0.92, 0.06, 0.92}),
              QStringLiteral("0.06000,0.08000,0.94000,0.08000,0.94000,0.92000,0.06000,0.92000"));
    // Values outside 0 to 1 are pulled to the nearer end: -0.01 becomes 0.00000 and 1.2 becomes
    // 1.00000. The sixth decimal is rounded, not cut, so 0.123456 gives 0.12346.
    EXPECT_EQ(engineCornersText({-0.01, 1, 1.2, 0.123456, 0, 0, 0, 0}),
              QStringLiteral("0.00000,1.00000,1.00000,0.12346,0.00000,0.00000,0.00000,0.00000"));
}

TEST(VisionEngineContract, PlacesEveryArgumentInItsPosition) {
    const VisionEngineCommand script{.executable = QStringLiteral("python3"),
                                     .arguments = {QStringLiteral("/opt/omr_vision_cli.py")},
                                     .isStandalone = false};
    const VisionEngineRequest everything{.imagePath = QStringLiteral("/scans/a b.jpg"),
                                         .outputDir = QStringLiteral("/tmp/kavrix_omr_cache"),
                                         .shape = EngineAnswerShape{.questionCount = 40, .choiceCount = 5},
                                         .corners = {0, 0, 1, 0, 1, 1, 0, 1},
                                         .detectOnly = true,
                                         .layoutPath = QStringLiteral("/forms/yks.layout.json")};
    // The command's own arguments come first, because python3 needs the script path before the
    // script's options. The path with a space stays one list item and gets no quotes.
    EXPECT_EQ(visionEngineArguments(script, everything),
              (QStringList{"/opt/omr_vision_cli.py", "--input", "/scans/a b.jpg", "--out-dir", "/tmp/kavrix_omr_cache",
                           "--questions", "40", "--choices", "5", "--corners",
                           "0.00000,0.00000,1.00000,0.00000,1.00000,1.00000,0.00000,1.00000", "--layout",
                           "/forms/yks.layout.json", "--detect-only"}));

    // Seven numbers are not a quad: no "--corners" at all.
    const VisionEngineRequest bare{.imagePath = QStringLiteral("/scans/a.jpg"),
                                   .outputDir = QStringLiteral("/out"),
                                   .shape = std::nullopt,
                                   .corners = {0, 0, 1, 0, 1, 1, 0},
                                   .detectOnly = false};
    const VisionEngineCommand standalone{
        .executable = QStringLiteral("/app/omr_vision_cli"), .arguments = {}, .isStandalone = true};
    // A standalone command brings no arguments of its own, so the list starts at "--input". The
    // missing shape, layout path and detect flag leave no trace either.
    EXPECT_EQ(visionEngineArguments(standalone, bare), (QStringList{"--input", "/scans/a.jpg", "--out-dir", "/out"}));

    const VisionEngineRequest learning{.imagePath = QStringLiteral("/scans/a.jpg"),
                                       .outputDir = QStringLiteral("/out"),
                                       .shape = EngineAnswerShape{.questionCount = 100, .choiceCount = 4},
                                       .corners = {},
                                       .learnLayout = true};
    // Empty corners drop "--corners" just as seven numbers do, while the shape is still written as
    // its two options.
    EXPECT_EQ(visionEngineArguments(standalone, learning),
              (QStringList{"--input", "/scans/a.jpg", "--out-dir", "/out", "--questions", "100", "--choices", "4",
                           "--learn-layout"}));
}

TEST(VisionEngineContract, TellsOnlyTheStandaloneEngineHowManyRunsShareTheMachine) {
    const VisionEngineCommand script{.executable = QStringLiteral("python3"),
                                     .arguments = {QStringLiteral("/opt/omr_vision_cli.py")},
                                     .isStandalone = false};
    const VisionEngineCommand standalone{
        .executable = QStringLiteral("/app/omr_vision_cli"), .arguments = {}, .isStandalone = true};
    VisionEngineRequest pooled{.imagePath = QStringLiteral("/scans/a.jpg"), .outputDir = QStringLiteral("/out")};
    pooled.concurrentRuns = 8;
    // The same pooled request goes to both commands, so the difference in the two lists comes from
    // isStandalone alone.
    EXPECT_EQ(visionEngineArguments(standalone, pooled),
              (QStringList{"--input", "/scans/a.jpg", "--out-dir", "/out", "--concurrent-runs", "8"}));
    EXPECT_EQ(visionEngineArguments(script, pooled),
              (QStringList{"/opt/omr_vision_cli.py", "--input", "/scans/a.jpg", "--out-dir", "/out"}))
        << "the script takes no such option";
    pooled.concurrentRuns = 1;
    EXPECT_EQ(visionEngineArguments(standalone, pooled), (QStringList{"--input", "/scans/a.jpg", "--out-dir", "/out"}))
        << "a single run keeps the engine's default";
}

TEST(VisionEngineContract, ReadsTheLastNonEmptyLineAsTheAnswer) {
    // Log lines before the answer are not JSON and must not reach the parser. The answer line also
    // carries spaces around it and a blank line after it, which have to be skipped.
    const auto answer = readVisionEngineAnswer(QStringLiteral(
        "[omr] kağıt bulundu\n  progress 50%\r\n  {\"status\": \"ok\", \"studentName\": \"Ayşe\"}  \n\n"));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(isOkVisionAnswer(*answer));
    EXPECT_EQ((*answer)["studentName"], "Ayşe");

    // Output with nothing but white space is an absent answer, not a parse error.
    EXPECT_EQ(readVisionEngineAnswer(QStringLiteral(" \n\n  \n")), std::nullopt);
    // The valid JSON on the first line does not rescue the run: the last line decides, and it does
    // not parse.
    EXPECT_THROW(readVisionEngineAnswer(QStringLiteral("{\"status\": \"ok\"}\nTraceback (most recent call last)")),
                 nlohmann::json::parse_error);
    // An array parses but is not an object, so it fails with a different exception type from
    // broken JSON.
    EXPECT_THROW(readVisionEngineAnswer(QStringLiteral("[1, 2]")), VisionJsonTypeError);
}

TEST(VisionEngineContract, OnlyTheTextOkIsSuccess) {
    EXPECT_TRUE(isOkVisionAnswer({{"status", "ok"}}));
    EXPECT_FALSE(isOkVisionAnswer({{"status", "OK"}}));
    EXPECT_FALSE(isOkVisionAnswer({{"status", "error"}, {"message", "decode_failed"}}));
    // A missing status counts as failure and does not throw.
    EXPECT_FALSE(isOkVisionAnswer(nlohmann::ordered_json::object()));
}

}  // namespace
}  // namespace kavrix
