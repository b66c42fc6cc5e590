// The command contract the application relies on: keys and types of both answers, manual corners,
// unique file names under parallel runs, and what the executable links.
#include "drawn_sheet.h"
#include "engine_process.h"
#include "foreign_sheet.h"
#include "omr_engine/cli_arguments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <future>
#include <set>

namespace kavrix::engine::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The tests share one photographed sheet and only read it, so it is drawn once per process. The
// members are static because the suite set-up and the threads of the parallel test use them
// without a test object.
class EngineContract : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = processTempDir("engine_contract");
        fs::remove_all(dir);
        fs::create_directories(dir);
        const auto geometry = geometryFor(forms::FormFamily::kttFiducial, 30, 5);
        SheetMarks marks = randomMarks(30, 5, 3);
        // The random fill may leave a question blank, so both picks are set by hand. The second
        // mark goes to (pick + 1) % 5: question 4 gets full marks on 1 and 2, question 9 a full
        // mark on 2 and a faint one on 3.
        marks.choices[4] = 1;
        marks.choices[9] = 2;
        marks.doubleQuestions = {4};
        marks.faintQuestions = {9};
        writeJpeg((dir / "sheet.jpg").string(), photographed(drawSheet(geometry, marks, 150.0), 0.03));
    }
    static void TearDownTestSuite() {
        // Setting KEEP in the environment leaves the sheet and the engine's images in place for a
        // look after the run.
        if (!getenv("KEEP")) fs::remove_all(dir);
    }

    static ProcessRun engine(std::vector<std::string> extra) {
        std::vector<std::string> args{"--input", (dir / "sheet.jpg").string(), "--out-dir", (dir / "out").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runProcess(enginePath(), args);
    }
    static inline fs::path dir;
};

// Corners are four [x, y] pairs given as fractions of the picture, not as pixels, hence the range
// from 0 to 1. A failed ASSERT ends this helper only, not the test that called it.
void expectCorners(const json& corners) {
    ASSERT_TRUE(corners.is_array());
    ASSERT_EQ(corners.size(), 4u);
    for (const json& c : corners) {
        ASSERT_EQ(c.size(), 2u);
        for (const json& v : c) {
            EXPECT_TRUE(v.is_number());
            EXPECT_GE(v.get<double>(), 0.0);
            EXPECT_LE(v.get<double>(), 1.0);
        }
    }
}

TEST_F(EngineContract, detectOnlyAnswersThePaperAndItsImages) {
    const ProcessRun run = engine({"--detect-only"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json a = run.answer();
    EXPECT_EQ(a["status"], "ok");
    for (const char* key : {"sourcePreviewPath", "flatImagePath"}) {
        // Asserted first because get<std::string>() throws on any other type.
        ASSERT_TRUE(a[key].is_string()) << key;
        EXPECT_TRUE(fs::exists(a[key].get<std::string>())) << key;
    }
    expectCorners(a["paperCorners"]);
    EXPECT_EQ(a["cornersSource"], "auto");
    ASSERT_EQ(a["previewSize"].size(), 2u);
    EXPECT_GT(a["previewSize"][0].get<int>(), 0);
    EXPECT_TRUE(a["processingMs"].is_number_integer());
    // The key must be absent, not merely empty, so that a detection answer cannot be taken for a
    // sheet without marks.
    EXPECT_FALSE(a.contains("detectedChoices"));
}

TEST_F(EngineContract, readingAnswersEveryKeyWithItsType) {
    const ProcessRun run = engine({"--questions", "30", "--choices", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json a = run.answer();
    EXPECT_EQ(a["status"], "ok");
    ASSERT_EQ(a["detectedChoices"].size(), 30u);
    // Null stands for a question without a single clear answer; otherwise the value is the index
    // of the choice, counted from 0.
    for (const json& c : a["detectedChoices"]) EXPECT_TRUE(c.is_null() || c.is_number_integer()) << c;
    for (const json& s : a["sections"]) {
        for (const char* key : {"sectionIndex", "questionCount", "choiceCount"})
            EXPECT_TRUE(s[key].is_number_integer());
        EXPECT_TRUE(s["name"].is_string());
        for (const json& c : s["detectedChoices"]) EXPECT_TRUE(c.is_null() || c.is_number_integer());
    }
    expectCorners(a["paperCorners"]);
    for (const char* key : {"studentNumber", "studentName", "booklet", "tcKimlikNo", "qrCode", "flatImagePath",
                            "overlayImagePath", "cornersSource", "engineNote"})
        EXPECT_TRUE(a[key].is_string()) << key;
    EXPECT_NE(a["engineNote"].get<std::string>().find("OpenCV"), std::string::npos);
    EXPECT_TRUE(fs::exists(a["overlayImagePath"].get<std::string>()));

    // The drawn double mark and erasure come back as suspects with a level per choice.
    std::map<int, std::string> kinds;
    // The map is keyed by the question index from 0, the same counting as in SetUpTestSuite.
    // `levels` has one entry for each of the 5 choices, whatever the number of entries in
    // `choices`.
    for (const json& s : a["suspects"]) {
        kinds[s["questionIndex"].get<int>()] = s["kind"];
        EXPECT_EQ(s["levels"].size(), 5u);
        for (const json& c : s["choices"]) EXPECT_TRUE(c.is_number_integer());
    }
    // For an index that was not reported, operator[] yields an empty string, so a missing suspect
    // shows up as a failed comparison and not as an exception.
    EXPECT_EQ(kinds[4], "double");
    EXPECT_EQ(kinds[9], "suspect");

    std::set<std::string> fieldKinds;
    for (const json& f : a["detectedFields"]) {
        fieldKinds.insert(f["kind"].get<std::string>());
        EXPECT_FALSE(f["label"].get<std::string>().empty());
        for (const char* key : {"columns", "rows", "markedCount"}) EXPECT_TRUE(f[key].is_number_integer());
    }
    // Only these three kinds are required; further kinds, or one kind found twice, do not fail the
    // test.
    EXPECT_TRUE(fieldKinds.count("studentNumber") && fieldKinds.count("booklet") && fieldKinds.count("tcKimlikNo"));
}

TEST_F(EngineContract, givenCornersAreUsedAndReportedAsManual) {
    // x and y pairs, clockwise from the top left: (0.1, 0.1), (0.9, 0.1), (0.9, 0.9), (0.1, 0.9).
    const std::string corners = "0.10000,0.10000,0.90000,0.10000,0.90000,0.90000,0.10000,0.90000";
    const json detect = engine({"--detect-only", "--corners", corners}).answer();
    EXPECT_EQ(detect["cornersSource"], "manual");
    // Entry [2][0] is the x of the third corner, given as 0.9; the tolerance leaves room for
    // rounding on the way through the engine.
    EXPECT_NEAR(detect["paperCorners"][2][0].get<double>(), 0.9, 0.002);
    const json read = engine({"--questions", "30", "--choices", "5", "--corners", corners}).answer();
    EXPECT_EQ(read["status"], "ok");
    EXPECT_EQ(read["cornersSource"], "manual");
}

TEST_F(EngineContract, parallelRunsNeverShareAFileName) {
    constexpr int runs = 4;
    std::vector<std::future<ProcessRun>> pending;
    // All runs are started before the first is waited for, and launch::async gives each a thread
    // of its own; a deferred call would run them one after another.
    for (int i = 0; i < runs; ++i)
        pending.push_back(std::async(std::launch::async, [] { return engine({"--questions", "30"}); }));
    std::set<std::string> names;
    for (auto& p : pending) {
        const json a = p.get().answer();
        names.insert(a["flatImagePath"].get<std::string>());
        names.insert(a["overlayImagePath"].get<std::string>());
    }
    // 4 runs with 2 images each must give 8 names; the set would swallow a repeated one and come
    // out smaller.
    EXPECT_EQ(names.size(), 2u * runs);
}

// A run told that many others share the machine works without helper threads, and answers alike.
TEST_F(EngineContract, runsSharingTheMachineAnswerAlike) {
    ForeignSheet foreign;
    foreign.blocks = 2;
    // Every fourth question stays blank and the others take q % 5, so the sheet begins 0, 1, 2,
    // blank, 4, 0, 1, blank.
    for (int q = 0; q < 20; ++q) foreign.marks.push_back(q % 4 == 3 ? std::nullopt : std::optional<int>(q % 5));
    writePng((dir / "foreign.png").string(), drawForeignSheet(foreign));
    for (const auto& [sheet, questions] : {std::pair{dir / "sheet.jpg", "30"}, std::pair{dir / "foreign.png", "20"}}) {
        SCOPED_TRACE(sheet.filename().string());
        // Entry 0 is the plain run, entry 1 the one given the highest count the engine's own
        // header allows.
        json answers[2];
        for (int shared = 0; shared < 2; ++shared) {
            std::vector<std::string> args{"--input",     sheet.string(), "--out-dir", (dir / "out").string(),
                                          "--questions", questions};
            if (shared) args.insert(args.end(), {"--concurrent-runs", std::to_string(maxConcurrentRuns)});
            const ProcessRun run = runProcess(enginePath(), args);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            answers[shared] = run.answer();
            ASSERT_EQ(answers[shared]["status"], "ok");
            for (const char* key : {"flatImagePath", "overlayImagePath"}) {
                EXPECT_TRUE(fs::exists(answers[shared][key].get<std::string>())) << key;
                // The paths differ from run to run and the time varies, so they are taken out once
                // the files are known to exist. Everything left, including suspects and corners,
                // must be equal.
                answers[shared].erase(key);
            }
            answers[shared].erase("processingMs");
        }
        EXPECT_EQ(answers[0], answers[1]);
    }
}

// ldd also lists what the linked libraries need in turn, so an indirect dependency fails the test
// as well.
TEST(EngineLinking, neverLinksImgcodecsPopplerOrTiff) {
    // imgcodecs costs 0.2 s of start-up per image, Poppler 5 ms, libtiff seven more libraries,
    // calib3d three: none may be linked (PDF and TIFF come in modules loaded for their files only).
    const ProcessRun ldd = runProcess("/usr/bin/ldd", {enginePath()});
    ASSERT_EQ(ldd.exitCode, 0);
    // Proves that ldd printed a real list; with an empty one every check for absence would pass.
    EXPECT_NE(ldd.out.find("libc.so"), std::string::npos);
    for (const char* library : {"imgcodecs", "calib3d", "poppler", "libtiff"})
        EXPECT_EQ(ldd.out.find(library), std::string::npos) << library;
    // OpenCV's core linked from its archive leaves out the OpenGL and X11 libraries it names.
    if (ldd.out.find("libopencv_core") == std::string::npos) {
        // Checked only when core is not a shared library, because ldd would otherwise list core's
        // own dependencies too.
        EXPECT_EQ(ldd.out.find("libGLX"), std::string::npos);
        EXPECT_EQ(ldd.out.find("libX11"), std::string::npos);
    }
}

TEST(EngineLinking, printsItsVersion) {
    const ProcessRun run = runProcess(enginePath(), {"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // Compared in full, line end included, so a new version number has to be changed here as well.
    EXPECT_EQ(run.out, "omr_vision_cli v1.0.6\n");
}

}  // namespace
}  // namespace kavrix::engine::testing
