// Reading foreign sheets (no QR code, rings with letters, numbers beside the rows) end to end.
#include "drawn_sheet.h"
#include "engine_process.h"
#include "foreign_sheet.h"

#include <foreign_forms/foreign_sheet.h>
#include <foreign_forms/random_design.h>
#include <gtest/gtest.h>
#include <omr_imaging/file_bytes.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <set>

namespace kavrix::engine::testing {
namespace {

namespace fs = std::filesystem;

struct ForeignCase {
    const char* name;
    int turn;       // cv::RotateFlags, or -1 for the page as printed
    int questions;  // asked for; the sheet prints 20
    bool allFlagged;
};

class ForeignReading : public ::testing::TestWithParam<ForeignCase> {
protected:
    void SetUp() override {
        _dir = processTempDir("foreign_reading_" + std::string(GetParam().name));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override {
        if (!getenv("KEEP")) fs::remove_all(_dir);
    }
    fs::path _dir;
};

// The page is read right way up whichever way it lies; of a sheet printing more questions than the
// exam the first are read, and a sheet with fewer rows than the exam is read but every question
// is left to a person.
TEST_P(ForeignReading, readsTheAnswersOrFlagsEveryQuestion) {
    const ForeignCase& c = GetParam();
    ForeignSheet sheet;
    sheet.blocks = 2;
    for (int q = 0; q < 20; ++q) sheet.marks.push_back(q % 4 == 3 ? std::nullopt : std::optional<int>((q * 3) % 5));
    cv::Mat page = drawForeignSheet(sheet);
    if (c.turn >= 0) cv::rotate(page, page, c.turn);
    const std::string input = (_dir / "sheet.png").string();
    writePng(input, page);

    const ProcessRun run = runProcess(enginePath(), {"--input", input, "--out-dir", _dir.string(), "--questions",
                                                     std::to_string(c.questions), "--choices", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto answer = run.answer();
    ASSERT_EQ(answer.value("status", ""), "ok") << run.out;
    ASSERT_EQ(answer["detectedChoices"].size(), static_cast<size_t>(c.questions));
    for (int q = 0; q < std::min(c.questions, 20); ++q) {
        const auto& read = answer["detectedChoices"][static_cast<size_t>(q)];
        if (const auto& mark = sheet.marks[static_cast<size_t>(q)])
            EXPECT_EQ(read, *mark) << "question " << q + 1;
        else
            EXPECT_TRUE(read.is_null()) << "question " << q + 1;
    }
    std::set<int> flagged;
    for (const auto& suspect : answer["suspects"]) flagged.insert(suspect["questionIndex"].get<int>());
    EXPECT_EQ(flagged.size(), c.allFlagged ? static_cast<size_t>(c.questions) : 0u) << answer["suspects"].dump();
}

INSTANTIATE_TEST_SUITE_P(
    Views, ForeignReading,
    ::testing::Values(ForeignCase{"upright", -1, 20, false}, ForeignCase{"upsideDown", cv::ROTATE_180, 20, false},
                      ForeignCase{"turnedClockwise", cv::ROTATE_90_CLOCKWISE, 20, false},
                      ForeignCase{"turnedCounterclockwise", cv::ROTATE_90_COUNTERCLOCKWISE, 20, false},
                      ForeignCase{"morePrintedThanAsked", -1, 15, false},
                      ForeignCase{"fewerPrintedThanAsked", -1, 25, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Three blocks of ten with the lower rows of the first one unseen (a shadow across them): the
// rows left (24) outnumber an exam of 20 or match one of 24, but a short block numbered before
// full ones beside it is no block of left-over questions. Read as found, every answer from
// question 5 on would come from the next block; every question is left to a person instead.
class ForeignReadingCutBlock : public ::testing::TestWithParam<int> {};

TEST_P(ForeignReadingCutBlock, flagsEveryQuestionWhereTheFirstBlockIsCutShort) {
    const int questions = GetParam();
    const fs::path dir = processTempDir("foreign_reading_cut_block_" + std::to_string(questions));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ForeignSheet sheet;
    sheet.blocks = 3;
    for (int q = 0; q < 30; ++q) sheet.marks.push_back((q * 3 + 1) % 5);
    cv::Mat page = drawForeignSheet(sheet);
    const int hiddenTop = sheet.firstBubble.y + 4 * sheet.pitch - sheet.pitch / 2;
    cv::rectangle(page, cv::Rect(sheet.firstBubble.x - 70, hiddenTop, 70 + 5 * sheet.pitch, 7 * sheet.pitch),
                  cv::Scalar::all(255), cv::FILLED);
    const std::string input = (dir / "cut.png").string();
    writePng(input, page);
    const ProcessRun run = runProcess(enginePath(), {"--input", input, "--out-dir", dir.string(), "--questions",
                                                     std::to_string(questions), "--choices", "5"});
    if (!getenv("KEEP")) fs::remove_all(dir);
    const auto answer = run.answer();
    if (answer.value("status", "") != "ok") return;  // refused: no reading to trust either
    std::set<int> flagged;
    for (const auto& suspect : answer["suspects"]) flagged.insert(suspect["questionIndex"].get<int>());
    for (int q = 4; q < questions; ++q) EXPECT_TRUE(flagged.count(q)) << "question " << q + 1 << " read without a flag";
}

INSTANTIATE_TEST_SUITE_P(Exams, ForeignReadingCutBlock, ::testing::Values(20, 24),
                         [](const auto& info) { return "questions" + std::to_string(info.param); });

// A page lying turned by a few degrees on a desk of its own colour (no outline to warp it level
// from), printing more questions than the exam: its rows slope on the flat, as they would on a
// sheared one. Read level again by the rows' own slope, its answers are read and none is left
// to a person for the slope alone.
TEST(ForeignReadingTilted, readsAPageLyingTurnedAFewDegrees) {
    const fs::path dir = processTempDir("foreign_reading_tilted");
    fs::remove_all(dir);
    fs::create_directories(dir);
    ForeignSheet sheet;
    sheet.blocks = 3;
    for (int q = 0; q < 30; ++q) sheet.marks.push_back((q * 3 + 1) % 5);
    const cv::Mat page = drawForeignSheet(sheet);
    cv::Mat desk(page.rows + 400, page.cols + 400, CV_8UC1, cv::Scalar(245));
    page.copyTo(desk(cv::Rect(cv::Point(200, 200), page.size())));
    const cv::Mat turn = cv::getRotationMatrix2D(cv::Point2f(desk.cols / 2.0f, desk.rows / 2.0f), 8.0, 1.0);
    cv::warpAffine(desk, desk, turn, desk.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(245));
    const std::string input = (dir / "tilted.png").string();
    writePng(input, desk);
    const ProcessRun run =
        runProcess(enginePath(), {"--input", input, "--out-dir", dir.string(), "--questions", "25", "--choices", "5"});
    if (!getenv("KEEP")) fs::remove_all(dir);
    const auto answer = run.answer();
    ASSERT_EQ(answer.value("status", ""), "ok") << run.out;
    for (int q = 0; q < 25; ++q)
        EXPECT_EQ(answer["detectedChoices"][static_cast<size_t>(q)], *sheet.marks[static_cast<size_t>(q)])
            << "question " << q + 1;
    EXPECT_TRUE(answer["suspects"].empty()) << answer["suspects"].dump();
}

struct GeneratedCase {
    const char* name;
    uint64_t seed;  // of the corpus's random design at this index
    int index;
};

class GeneratedReading : public ::testing::TestWithParam<GeneratedCase> {};

// Scans of generated forms whose columns of blocks end on a shorter block (the questions left
// over): the layout is no less the exam's for it, so the answers are read and only doubtful ones
// flagged; none is wrong without a flag.
TEST_P(GeneratedReading, readsColumnsOfBlocksEndingShort) {
    const GeneratedCase& c = GetParam();
    foreign::SheetRequest request;
    request.seed = c.seed;
    request.index = c.index;
    const auto sheet = foreign::makeForeignSheet(foreign::randomDesign(c.seed, c.index), request);
    ASSERT_TRUE(sheet.has_value());
    const fs::path dir = processTempDir("generated_reading_" + std::string(c.name));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string input = (dir / sheet->imageFile).string();
    ASSERT_FALSE(imaging::writeFileBytes(input, sheet->fileBytes));
    const int questions = sheet->truth["questions"].get<int>();
    const ProcessRun run =
        runProcess(enginePath(), {"--input", input, "--out-dir", dir.string(), "--questions", std::to_string(questions),
                                  "--choices", std::to_string(sheet->design.choices)});
    fs::remove_all(dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto answer = run.answer();
    ASSERT_EQ(answer.value("status", ""), "ok") << run.out;
    std::set<int> flagged;
    for (const auto& suspect : answer["suspects"]) flagged.insert(suspect["questionIndex"].get<int>());
    EXPECT_LT(flagged.size(), static_cast<size_t>(questions / 4));
    for (int q = 0; q < questions; ++q) {
        const std::string truth = sheet->truth["answers"][static_cast<size_t>(q)].get<std::string>();
        const auto& read = answer["detectedChoices"][static_cast<size_t>(q)];
        const std::string got = read.is_null() ? "" : std::string(1, static_cast<char>('A' + read.get<int>()));
        if (!flagged.count(q)) EXPECT_EQ(got, truth) << "question " << q + 1 << " wrong without a flag";
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, GeneratedReading,
                         ::testing::Values(GeneratedCase{"twoRowsLeftOver", 777, 80},
                                           GeneratedCase{"lastColumnOneRowShorter", 4242, 71}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::engine::testing
