// A form's layout learned from one sheet, and other sheets of the form read against it end to end.
#include "drawn_sheet.h"
#include "engine_process.h"
#include "foreign_sheet.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

namespace kavrix::engine::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kQuestions = 20;

// Two blocks of ten, a booklet row above them; the learned sheet is left blank.
ForeignSheet formWith(std::vector<std::optional<int>> marks) {
    ForeignSheet sheet;
    sheet.blocks = 2;
    sheet.codeRows = {4};
    sheet.marks = std::move(marks);
    return sheet;
}

std::vector<std::optional<int>> someMarks() {
    std::vector<std::optional<int>> marks;
    for (int q = 0; q < kQuestions; ++q)
        marks.push_back(q % 5 == 4 ? std::nullopt : std::optional<int>((q * 3 + 1) % 5));
    return marks;
}

// The page turned by `degrees` and moved on a larger white page (a scan laid askew).
cv::Mat laidAskew(const cv::Mat& page, double degrees, cv::Point2f shift) {
    const cv::Size size(page.cols + 200, page.rows + 200);
    cv::Mat turn = cv::getRotationMatrix2D({page.cols / 2.0f, page.rows / 2.0f}, degrees, 1.0);
    turn.at<double>(0, 2) += 100 + shift.x;
    turn.at<double>(1, 2) += 100 + shift.y;
    cv::Mat out;
    cv::warpAffine(page, out, turn, size, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(255));
    return out;
}

class LayoutReading : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = processTempDir("layout_reading");
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _layoutPath = learn(save("blank.png", drawForeignSheet(formWith({}))));
        ASSERT_FALSE(_layoutPath.empty());
    }
    // The layout file learned from `image`, or "" (the failure reported).
    std::string learn(const std::string& image) const {
        const ProcessRun run = runProcess(enginePath(), {"--learn-layout", "--input", image, "--out-dir", _dir.string(),
                                                         "--questions", std::to_string(kQuestions), "--choices", "5"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.answer().value("status", ""), "ok") << run.out;
        const std::string path = run.answer().value("layoutPath", "");
        EXPECT_TRUE(fs::is_regular_file(path)) << run.out;
        return fs::is_regular_file(path) ? path : "";
    }
    void TearDown() override {
        if (!getenv("KEEP")) fs::remove_all(_dir);
    }

    std::string save(const std::string& name, const cv::Mat& image) const {
        const std::string path = (_dir / name).string();
        writePng(path, image);
        return path;
    }
    Json read(const std::string& image, const std::string& layout, int questions = kQuestions) const {
        const ProcessRun run =
            runProcess(enginePath(), {"--input", image, "--out-dir", _dir.string(), "--questions",
                                      std::to_string(questions), "--choices", "5", "--layout", layout});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.answer();
    }
    Json learnedLayout() const {
        std::ifstream in(_layoutPath);
        return Json::parse(in);
    }
    std::string saveLayout(const Json& layout) const {
        const std::string path = (_dir / "edited.json").string();
        std::ofstream(path) << layout.dump(2);
        return path;
    }

    fs::path _dir;
    std::string _layoutPath;
};

void expectAnswers(const Json& answer, const std::vector<std::optional<int>>& marks) {
    ASSERT_EQ(answer.value("status", ""), "ok") << answer.dump();
    ASSERT_EQ(answer["detectedChoices"].size(), marks.size());
    for (size_t q = 0; q < marks.size(); ++q) {
        const Json& read = answer["detectedChoices"][q];
        if (marks[q])
            EXPECT_EQ(read, *marks[q]) << "question " << q + 1;
        else
            EXPECT_TRUE(read.is_null()) << "question " << q + 1 << ": " << read;
    }
}

struct View {
    const char* name;
    std::function<cv::Mat(const cv::Mat&)> take;
};

void PrintTo(const View& v, std::ostream* out) { *out << v.name; }

class LayoutViews : public LayoutReading, public ::testing::WithParamInterface<View> {};

// A filled sheet of the form, however it was taken, is registered to the learned blank one.
TEST_P(LayoutViews, readsAnotherSheetOfTheForm) {
    const cv::Mat filled = drawForeignSheet(formWith(someMarks()));
    expectAnswers(read(save("filled.png", GetParam().take(filled)), _layoutPath), someMarks());
}

INSTANTIATE_TEST_SUITE_P(Views, LayoutViews,
                         ::testing::Values(View{"asPrinted", [](const cv::Mat& m) { return m.clone(); }},
                                           View{"photographed", [](const cv::Mat& m) { return photographed(m, 0.05); }},
                                           View{"askewAndShifted",
                                                [](const cv::Mat& m) {
                                                    return laidAskew(m, 3.0, {-40, 25});
                                                }},
                                           View{"upsideDownPhoto",
                                                [](const cv::Mat& m) {
                                                    cv::Mat turned;
                                                    cv::rotate(m, turned, cv::ROTATE_180);
                                                    return photographed(turned, 0.04);
                                                }},
                                           View{"turnedAQuarter",
                                                [](const cv::Mat& m) {
                                                    cv::Mat turned;
                                                    cv::rotate(m, turned, cv::ROTATE_90_CLOCKWISE);
                                                    return turned;
                                                }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The operator numbered the right-hand block first and left the booklet row out.
TEST_F(LayoutReading, readsAnEditedLayoutAsEdited) {
    Json layout = learnedLayout();
    Json& grids = layout["grids"];
    int left = -1, right = -1;
    for (size_t g = 0; g < grids.size(); ++g) {
        if (grids[g]["kind"] != "answers") {
            grids[g]["kind"] = "ignored";
            continue;
        }
        (grids[g]["firstQuestion"] == 0 ? left : right) = static_cast<int>(g);
    }
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    grids[static_cast<size_t>(left)]["firstQuestion"] = 10;
    grids[static_cast<size_t>(right)]["firstQuestion"] = 0;
    std::swap(grids[static_cast<size_t>(left)], grids[static_cast<size_t>(right)]);

    const std::vector<std::optional<int>> marks = someMarks();
    std::vector<std::optional<int>> renumbered(marks.begin() + 10, marks.end());
    renumbered.insert(renumbered.end(), marks.begin(), marks.begin() + 10);
    const Json answer = read(save("filled.png", drawForeignSheet(formWith(marks))), saveLayout(layout));
    expectAnswers(answer, renumbered);
    for (const Json& field : answer["detectedFields"])
        EXPECT_NE(field["kind"], "booklet") << "an ignored grid is not read";
}

struct OtherSheet {
    const char* name;
    std::function<ForeignSheet()> design;
};

void PrintTo(const OtherSheet& o, std::ostream* out) { *out << o.name; }

class LayoutRefusal : public LayoutReading, public ::testing::WithParamInterface<OtherSheet> {};

// A sheet of another form is refused with its reason, never read against the wrong layout.
TEST_P(LayoutRefusal, refusesASheetOfAnotherForm) {
    ForeignSheet other = GetParam().design();
    other.marks = someMarks();
    const Json answer = read(save("other.png", drawForeignSheet(other)), _layoutPath);
    EXPECT_EQ(answer.value("status", ""), "layout_mismatch") << answer.dump();
    EXPECT_FALSE(answer.value("message", "").empty());
    EXPECT_FALSE(answer.contains("detectedChoices"));
}

INSTANTIATE_TEST_SUITE_P(Designs, LayoutRefusal,
                         ::testing::Values(OtherSheet{"moreRowsPerBlock",
                                                      [] {
                                                          ForeignSheet s;
                                                          s.blocks = 2;
                                                          s.rows = 14;
                                                          return s;
                                                      }},
                                           OtherSheet{"threeNarrowBlocks",
                                                      [] {
                                                          ForeignSheet s;
                                                          s.blocks = 3;
                                                          s.rows = 7;
                                                          s.pitch = 40;
                                                          s.blockGap = 240;
                                                          return s;
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A layout kept without the learned print (the file may leave it out: the bubbles alone then
// place the sheet), read on a sheet whose blocks are one row longer: the layout fits the upper
// rows and the lower ones alike, so which rows hold the questions is not known. The sheet is
// refused or every question is flagged; read as it stands, its answers could be a row off and
// look right.
TEST_F(LayoutReading, flagsEveryQuestionWhereTheLayoutFitsARowOffAsWell) {
    Json layout = learnedLayout();
    layout["registration"].erase("print");
    ForeignSheet longer = formWith({});
    longer.rows = 11;
    for (int q = 0; q < 2 * longer.rows; ++q) longer.marks.push_back((q * 2 + 1) % 5);
    const Json answer = read(save("longer.png", drawForeignSheet(longer)), saveLayout(layout));
    if (answer.value("status", "") == "layout_mismatch") {
        EXPECT_FALSE(answer.value("message", "").empty());
        return;
    }
    ASSERT_EQ(answer.value("status", ""), "ok") << answer.dump();
    std::set<int> flagged;
    for (const Json& suspect : answer["suspects"]) flagged.insert(suspect.value("questionIndex", -1));
    for (int q = 0; q < kQuestions; ++q)
        EXPECT_TRUE(flagged.count(q)) << "question " << q + 1 << " read without a flag";
}

// A single block of rows of one length reads as well turned round: a sheet of it laid upside
// down, against its layout kept without the learned print, has nothing to tell its top by. It is
// refused or every question is flagged; read from the wrong end its answers would look right.
TEST(LayoutReadingTurned, flagsEveryQuestionWhereTheLatticeFitsTurnedRoundAsWell) {
    const fs::path dir = processTempDir("layout_reading_turned");
    fs::remove_all(dir);
    fs::create_directories(dir);
    ForeignSheet strip;
    strip.blocks = 1;
    const std::string blank = (dir / "blank.png").string();
    writePng(blank, drawForeignSheet(strip));
    const ProcessRun learned = runProcess(enginePath(), {"--learn-layout", "--input", blank, "--out-dir", dir.string(),
                                                         "--questions", "10", "--choices", "5"});
    ASSERT_EQ(learned.answer().value("status", ""), "ok") << learned.out;
    Json layout = Json::parse(std::ifstream(learned.answer().value("layoutPath", "")));
    layout["registration"].erase("print");
    const std::string layoutPath = (dir / "no_print.json").string();
    std::ofstream(layoutPath) << layout.dump(2);
    for (int q = 0; q < 10; ++q) strip.marks.push_back((q * 3 + 1) % 5);
    const std::string turned = (dir / "turned.png").string();
    writePng(turned, laidAskew(drawForeignSheet(strip), 180, {0, 0}));
    const Json answer = runProcess(enginePath(), {"--input", turned, "--out-dir", dir.string(), "--questions", "10",
                                                  "--choices", "5", "--layout", layoutPath})
                            .answer();
    if (!getenv("KEEP")) fs::remove_all(dir);
    if (answer.value("status", "") == "layout_mismatch") return;
    ASSERT_EQ(answer.value("status", ""), "ok") << answer.dump();
    std::set<int> flagged;
    for (const Json& suspect : answer["suspects"]) flagged.insert(suspect.value("questionIndex", -1));
    for (int q = 0; q < 10; ++q) EXPECT_TRUE(flagged.count(q)) << "question " << q + 1 << " read without a flag";
}

// A single block whose sheet carries, far from its bubbles, print that matches the learned sheet's
// turned round (a heading where the learned one had none, a desk or a name beside it): the page as a
// whole agrees better turned round, the question numbers beside the rows tell the top. Read from
// the wrong end the answers would look right.
TEST(LayoutReadingTurned, tellsTheTopByThePrintBesideTheRows) {
    const fs::path dir = processTempDir("layout_reading_top");
    fs::remove_all(dir);
    fs::create_directories(dir);
    ForeignSheet strip;
    strip.blocks = 1;
    strip.page = {400, 760};  // a strip of paper: its numbers show on the small print thumbnail
    const std::string blank = (dir / "blank.png").string();
    writePng(blank, drawForeignSheet(strip));
    const ProcessRun learned = runProcess(enginePath(), {"--learn-layout", "--input", blank, "--out-dir", dir.string(),
                                                         "--questions", "10", "--choices", "5"});
    ASSERT_EQ(learned.answer().value("status", ""), "ok") << learned.out;
    // Marks that read otherwise from the other end (question q and choice c there are 9 - q, 4 - c).
    std::vector<std::optional<int>> marks;
    for (int q = 0; q < 10; ++q) marks.push_back(q % 3);
    ForeignSheet filled = strip;
    filled.header = false;
    filled.marks = marks;
    cv::Mat sheet = drawForeignSheet(filled);
    // The learned sheet's heading turned round about the block's middle: below the block.
    ForeignSheet heading = strip;
    heading.numbers = false;
    cv::Mat turnedHeading;
    const cv::Point2f middle(strip.firstBubble.x + (strip.choices - 1) * strip.pitch / 2.0f,
                             strip.firstBubble.y + (strip.rows - 1) * strip.pitch / 2.0f);
    cv::warpAffine(drawForeignSheet(heading), turnedHeading, cv::getRotationMatrix2D(middle, 180, 1.0), sheet.size(),
                   cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(245));
    const int below = strip.firstBubble.y + strip.rows * strip.pitch + strip.pitch;
    turnedHeading.rowRange(below, sheet.rows).copyTo(sheet.rowRange(below, sheet.rows));
    const std::string image = (dir / "heading_below.png").string();
    writePng(image, sheet);
    const Json answer =
        runProcess(enginePath(), {"--input", image, "--out-dir", dir.string(), "--questions", "10", "--choices", "5",
                                  "--layout", learned.answer().value("layoutPath", "")})
            .answer();
    if (!getenv("KEEP")) fs::remove_all(dir);
    expectAnswers(answer, marks);
    EXPECT_TRUE(answer["suspects"].empty()) << answer["suspects"].dump();
}

TEST_F(LayoutReading, refusesAFileThatIsNoLayout) {
    const std::string image = save("filled.png", drawForeignSheet(formWith(someMarks())));
    Json layout = learnedLayout();
    layout["version"] = 7;
    const Json newer = read(image, saveLayout(layout));
    EXPECT_EQ(newer.value("status", ""), "layout_invalid");
    EXPECT_EQ(newer.value("message", ""), "Form tanımı dosyasının sürümü bu okuma motorunca desteklenmiyor");
    const Json missing = read(image, (_dir / "none.json").string());
    EXPECT_EQ(missing.value("message", ""), "Form tanımı dosyası bulunamadı");
}

}  // namespace
}  // namespace kavrix::engine::testing
