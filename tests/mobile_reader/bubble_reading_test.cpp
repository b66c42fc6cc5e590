/*
 * Checks how a pencilled answer sheet becomes a scored result, first stage by stage and then end
 * to end. The stage tests give the grid geometry, the mark decision and the luminance sampling
 * plain numbers or a tiny image. The whole-sheet tests draw a synthetic sheet, write it as PNG
 * into the scratch folder and read it back through the processor. The drawing helpers rely on the
 * geometry of the first grid case, so a change to the grid fractions has to be carried into the
 * expected figures and the drawing constants alike.
 */
#include <filesystem>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCoroTask>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "mobile_reader_fixture.h"
#include "sources/single_image_scan_exception.h"

namespace kavrix {
namespace {

using Grid = MobileOmrProcessorStages::AnswerGrid;

// ---- grid ----

struct GridCase {
    int width;
    int height;
    int questions;
    int choices;
    Grid expected;
};

class AnswerGridValues : public ::testing::TestWithParam<GridCase> {};

TEST_P(AnswerGridValues, FollowTheFixedFractions) {
    const GridCase& c = GetParam();
    const Grid grid = MobileOmrProcessorStages::answerGrid(c.width, c.height, c.questions, c.choices);
    const Grid& e = c.expected;
    EXPECT_EQ(grid.columns, e.columns);
    EXPECT_EQ(grid.rows, e.rows);
    EXPECT_EQ(grid.left, e.left);
    EXPECT_EQ(grid.right, e.right);
    EXPECT_EQ(grid.top, e.top);
    EXPECT_EQ(grid.bottom, e.bottom);
    EXPECT_EQ(grid.columnWidth, e.columnWidth);
    EXPECT_EQ(grid.rowHeight, e.rowHeight);
    EXPECT_EQ(grid.choiceOffset, e.choiceOffset);
    EXPECT_EQ(grid.choiceSpan, e.choiceSpan);
    // The step drops its fraction: 593 / 5 = 118.6 is expected as 118, and 296 / 5 = 59.2 as 59.
    EXPECT_EQ(grid.step, e.step);
    // The row height limits the radius as well as the step does: with the step at 59 in both
    // cases, rows of 50 give 16 and rows of 91 give 19.
    EXPECT_EQ(grid.radius, e.radius);
}

// The margins are fixed shares of the image: 120 and 900 of 1000 across, 280 and 1288 of 1400
// down. Forty questions split the 780 pixels between left and right into two columns of 390, and
// 1008 / 20 = 50.4 gives rows of 50. Twenty questions still fit one column; the 21st opens a
// second, leaving 11 rows. With no questions the row count is 0, yet the row height is the full
// 1008.
INSTANTIATE_TEST_SUITE_P(
    Figures, AnswerGridValues,
    ::testing::Values(GridCase{1000, 1400, 40, 5, {2, 20, 120, 900, 280, 1288, 390, 50, 62, 296, 59, 16}},
                      GridCase{1000, 1400, 20, 5, {1, 20, 120, 900, 280, 1288, 780, 50, 125, 593, 118, 16}},
                      GridCase{1000, 1400, 21, 5, {2, 11, 120, 900, 280, 1288, 390, 91, 62, 296, 59, 19}},
                      GridCase{1000, 1400, 0, 4, {1, 0, 120, 900, 280, 1288, 780, 1008, 125, 593, 148, 49}}));

// ---- decision rule ----

struct DecisionCase {
    std::string name;
    // Mean luminance per choice, in choice order; lower is darker.
    std::vector<double> samples;
    // Zero-based choice index, or empty for a blank. A blank can be doubtful too, so both fields
    // are needed to tell the four outcomes apart.
    std::optional<int> marked;
    bool doubtful;
};

class DecisionRule : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(DecisionRule, MarksAndDoubts) {
    const auto decision = MobileOmrProcessorStages::decideQuestion(GetParam().samples);
    EXPECT_EQ(decision.marked, GetParam().marked);
    EXPECT_EQ(decision.doubtful, GetParam().doubtful);
}

// The darkest choice wins only if it is dark enough and stands out from the rest. The limit cases
// sit one level above their threshold while keeping a wide gap to the next choice: 196 against
// 240, and 186 against 205. That gap of 19 is larger than the 16 of the doubtful blank (182
// against 198), so it is the level that rules the doubt out, not the contrast.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecisionRule,
    ::testing::Values(DecisionCase{"ClearMark", {200, 80, 205, 210, 198}, 1, false},
                      DecisionCase{"SecondAlmostAsDark", {200, 80, 90, 210, 205}, 1, true},
                      DecisionCase{"NoContrastIsBlank", {200, 190, 205, 210, 198}, std::nullopt, false},
                      DecisionCase{"FaintBlankIsDoubtful", {200, 182, 205, 210, 198}, std::nullopt, true},
                      DecisionCase{"TieMarksTheLowerChoice", {200, 210, 80, 80, 205}, 2, true},
                      DecisionCase{"DarkRowWithoutContrastIsBlank", {100, 100, 100, 100}, std::nullopt, false},
                      DecisionCase{"MarkMustBeDarkerThan195", {240, 196, 250, 250}, std::nullopt, false},
                      DecisionCase{"FaintBlankMustBeDarkerThan185", {205, 186, 210, 208}, std::nullopt, false}),
    [](const auto& info) { return info.param.name; });

// ---- bubble sampling ----

TEST(BubbleSampling, MeanLuminanceOfTheDiscAndWhiteOutside) {
    cv::Mat image(50, 50, CV_8UC3, cv::Scalar(10, 20, 30));  // B, G, R
    image(cv::Rect(25, 0, 25, 50)).setTo(cv::Scalar(255, 255, 255));
    const double dark = 0.299 * 30 + 0.587 * 20 + 0.114 * 10;
    // The disc spans x 5 to 15, well inside the dark left half, so the result is one flat colour:
    // 8.97 + 11.74 + 1.14 = 21.85. The tight tolerance demands an unrounded mean.
    EXPECT_NEAR(MobileOmrProcessorStages::sampleBubbleLuminance(image, 10, 10, 5), dark, 1e-9);
    EXPECT_NEAR(MobileOmrProcessorStages::sampleBubbleLuminance(image, 40, 40, 5), 255.0, 1e-9);
    // A disc clipped at the border averages only the pixels inside the image.
    EXPECT_NEAR(MobileOmrProcessorStages::sampleBubbleLuminance(image, 0, 0, 3), dark, 1e-9);
    // The disc ends at -16 and touches no pixel, so there is nothing to average; the expected 255
    // makes such a bubble count as unmarked paper.
    EXPECT_EQ(MobileOmrProcessorStages::sampleBubbleLuminance(image, -20, -20, 4), 255.0);
}

// ---- whole readings ----

// A 1000 x 1400 sheet with 40 questions and 5 choices: bubble centres x 211 + 59 j (first column),
// 601 + 59 j (second column), centre lines y 305 + 50 row.
constexpr int kSheetWidth = 1000;
constexpr int kSheetHeight = 1400;
// Left margin 120 + choice offset 62 + half a step, 59 / 2 = 29. The second column lies one column
// width of 390 further on.
constexpr int kFirstColumnX = 211;
constexpr int kSecondColumnX = 601;
constexpr int kChoicePitch = 59;
// Top margin 280 plus half a row of 50.
constexpr int kFirstLineY = 305;
constexpr int kRowPitch = 50;
constexpr int kMarkRadius = 18;  // covers the sampled disc of radius 16

// Question and choice are zero-based, and the question must stay below 40. For example, question
// 21 is row 1 of the second column, so its choice 1 is centred at (601 + 59, 305 + 50) = (660,
// 355).
cv::Point bubble(int question, int choice) {
    const int row = question % 20;
    const int firstX = question < 20 ? kFirstColumnX : kSecondColumnX;
    return {firstX + choice * kChoicePitch, kFirstLineY + row * kRowPitch};
}

// Equal channels make the sampled luminance the given level, because the three weights add up to
// 1. Neighbouring marks are 50 or more pixels apart and 36 wide, so they never run into each
// other.
void pencil(cv::Mat& sheet, int question, int choice, int level) {
    cv::circle(sheet, bubble(question, choice), kMarkRadius, cv::Scalar::all(level), cv::FILLED);
}

ExamTemplate fortyQuestionTemplate() {
    ExamTemplate exam;
    exam.templateId = "deneme";
    exam.templateTitle = "Deneme Sınavı";
    exam.questionCount = 40;
    exam.choiceCount = 5;
    // A is the right answer everywhere except in the three questions set below; question 22
    // therefore expects A.
    exam.answerKey = ChoiceList(40, 0);
    exam.answerKey[0] = 1;
    exam.answerKey[1] = 2;
    exam.answerKey[20] = 4;
    return exam;
}

// Fractions of the image, clockwise from the top left. Being four corners they count as manual,
// and cropping to them keeps the full 1000 x 1400, so the drawn bubbles stay on the grid.
const std::vector<PaperCorner> kWholeImage{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

class SheetReading : public MobileReaderTest {
protected:
    std::string writeSheet(const std::string& name) {
        cv::Mat sheet(kSheetHeight, kSheetWidth, CV_8UC3, cv::Scalar::all(255));
        pencil(sheet, 0, 1, 40);   // question 1: B
        pencil(sheet, 1, 3, 40);   // question 2: D (the key says C)
        pencil(sheet, 20, 4, 40);  // question 21: E, first of the second column
        // Levels 60 and 68 are both clear marks but only 8 apart, which should mark A and raise a
        // doubt.
        pencil(sheet, 21, 0, 60);  // question 22: A and almost as dark B
        pencil(sheet, 21, 1, 68);
        return writePng(name, sheet);
    }
};

TEST_F(SheetReading, ReadsTheGridScoresAndFillsTheResult) {
    const std::string path = writeSheet("sheet.png");
    // Takes the asynchronous route and blocks until the task is done. Its argument order differs
    // from that of readSheetFile, which a later test calls.
    const OmrSheetResult result = testing::waitFor(
        MobileOmrProcessor::readSheet(cacheDir(), kWholeImage, path, "10007", fortyQuestionTemplate()));

    // Entries not set below keep their default, which stands for a blank.
    ChoiceList expected(40);
    expected[0] = 1;
    expected[1] = 3;
    expected[20] = 4;
    expected[21] = 0;
    EXPECT_EQ(result.detectedChoices, expected);
    ASSERT_EQ(result.suspectStrips.size(), 1u);
    const SuspectStrip& strip = result.suspectStrips[0];
    EXPECT_EQ(strip.questionIndex, 21);
    EXPECT_EQ(strip.kind, SuspectKind::ambiguous);
    // Only the chosen darker mark is listed, not the rival B. The answer already counts as A in
    // the score although the doubt is unresolved.
    EXPECT_EQ(strip.choices, std::vector<int>{0});
    EXPECT_FALSE(strip.resolved);
    EXPECT_FALSE(strip.resolvedChoice);

    // correct: 1, 21, 22; wrong: 2; blank: the other 36
    EXPECT_EQ(result.correctCount, 3);
    EXPECT_EQ(result.wrongCount, 1);
    EXPECT_EQ(result.blankCount, 36);
    // One wrong answer costs a quarter of a right one: 3 - 1 / 4 = 2.75.
    EXPECT_DOUBLE_EQ(result.netScore, 2.75);

    EXPECT_TRUE(std::regex_match(result.id, std::regex("cam_[0-9]+_sheet"))) << result.id;
    EXPECT_EQ(result.studentNumber, "10007");
    EXPECT_EQ(result.studentName, "Kamera Tarama");
    EXPECT_EQ(result.booklet, "A");
    EXPECT_EQ(result.engineNote, "Kavrix Mobil Kamera OMR Motoru");
    EXPECT_FALSE(result.synced);
    EXPECT_EQ(result.imagePath, path);
    ASSERT_EQ(result.sections.size(), 1u);
    EXPECT_EQ(result.sections[0].sectionIndex, 0);
    EXPECT_EQ(result.sections[0].name, "Deneme Sınavı");
    EXPECT_EQ(result.sections[0].questionCount, 40);
    EXPECT_EQ(result.sections[0].choiceCount, 5);
    EXPECT_EQ(result.sections[0].detectedChoices, expected);
    EXPECT_EQ(result.answerKey, fortyQuestionTemplate().answerKey);
    EXPECT_EQ(result.choiceCount, 5);
    EXPECT_EQ(result.paperCorners, (std::vector<double>{0, 0, 1, 0, 1, 1, 0, 1}));
    EXPECT_EQ(result.cornersSource, "manual");
    EXPECT_FALSE(result.tcKimlikNo);
    EXPECT_FALSE(result.qrCode);
    EXPECT_TRUE(result.detectedFields.empty());
    EXPECT_GE(result.processingMs, 1);

    // Both paths are optional, so the test stops here rather than dereference an empty one.
    ASSERT_TRUE(result.flatImagePath && result.overlayImagePath);
    EXPECT_TRUE(std::regex_match(*result.flatImagePath, std::regex(".*/mob_flat_[0-9]+\\.jpg")));
    EXPECT_TRUE(std::regex_match(*result.overlayImagePath, std::regex(".*/mob_overlay_[0-9]+\\.jpg")));
    EXPECT_EQ(readImage(*result.overlayImagePath).size(), cv::Size(kSheetWidth, kSheetHeight));
}

TEST_F(SheetReading, SynchronousBodyReadsTheSameAndStemsTheLastExtensionOnly) {
    const std::string path = writeSheet("scan.final.png");
    const OmrSheetResult result =
        MobileOmrProcessor::readSheetFile(path, fortyQuestionTemplate(), kWholeImage, "", cacheDir());
    EXPECT_TRUE(std::regex_match(result.id, std::regex("cam_[0-9]+_scan\\.final"))) << result.id;
    EXPECT_EQ(result.detectedChoices[0], 1);
    EXPECT_EQ(result.detectedChoices[20], 4);
    EXPECT_EQ(result.studentNumber, "");
}

TEST_F(SheetReading, ZeroQuestionsGiveAnEmptyListAndAnOverlay) {
    ExamTemplate empty = fortyQuestionTemplate();
    // The count and the key are emptied together. Without given corners the reader estimates them
    // itself, hence the source "auto" below.
    empty.questionCount = 0;
    empty.answerKey.clear();
    const OmrSheetResult result =
        testing::waitFor(MobileOmrProcessor::readSheet(cacheDir(), std::nullopt, writeSheet("sheet.png"), "1", empty));
    EXPECT_TRUE(result.detectedChoices.empty());
    EXPECT_TRUE(result.suspectStrips.empty());
    EXPECT_EQ(result.cornersSource, "auto");
    ASSERT_TRUE(result.overlayImagePath);
    EXPECT_TRUE(std::filesystem::exists(*result.overlayImagePath));
}

TEST_F(SheetReading, FailuresKeepTheirTypeAcrossTheWorker) {
    const std::string notImage = writeBytes("notes.png", {'x', 'y', 'z'});
    try {
        testing::waitFor(
            MobileOmrProcessor::readSheet(cacheDir(), std::nullopt, notImage, "1", fortyQuestionTemplate()));
        // FAIL returns from the test, so the check on zero choices below runs only after the
        // expected exception was caught. An exception of another type passes the handler by and
        // fails the test.
        FAIL() << "no failure";
    } catch (const SingleImageScanException& failure) {
        EXPECT_EQ(failure.message(), "Görsel çözümlenemedi");
    }
    ExamTemplate noChoices = fortyQuestionTemplate();
    // Forty questions without choices are refused, whereas zero questions are a valid sheet.
    noChoices.choiceCount = 0;
    EXPECT_THROW(testing::waitFor(
                     MobileOmrProcessor::readSheet(cacheDir(), std::nullopt, writeSheet("sheet.png"), "1", noChoices)),
                 std::invalid_argument);
}

}  // namespace
}  // namespace kavrix
