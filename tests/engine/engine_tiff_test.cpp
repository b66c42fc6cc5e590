// TIFF input goes through a module the engine loads only for TIFF files.
#include "drawn_sheet.h"
#include "engine_process.h"
#include "test_image_writers.h"

#include <omr_imaging/file_bytes.h>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <filesystem>

namespace kavrix::engine::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int questions = 20;
constexpr int choices = 5;

// Both input files are written from the same drawn sheet, so a difference between reading one and
// the other comes from decoding the file, not from what is printed or marked on it.
class EngineTiff : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = processTempDir("engine_tiff");
        // Clears what an interrupted earlier run may have left; the directory is then created
        // afresh.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        const auto geometry = geometryFor(forms::FormFamily::kttFiducial, questions, choices);
        _marks = randomMarks(questions, choices, 11);
        cv::Mat bgr;
        cv::cvtColor(drawSheet(geometry, _marks, 150.0), bgr, cv::COLOR_GRAY2BGR);
        // The result tests true on failure. A failed assertion here ends the set-up, and the test
        // body is then not run.
        ASSERT_FALSE(imaging::writeFileBytes(_dir / "scan.tif", imaging::testing::encodeTiff(bgr)));
        writePng((_dir / "scan.png").string(), bgr);
    }
    void TearDown() override { fs::remove_all(_dir); }

    ProcessRun read(const std::string& engine, const std::string& input) const {
        return runProcess(engine, {"--input", (_dir / input).string(), "--out-dir", (_dir / "out").string(),
                                   "--questions", std::to_string(questions), "--choices", std::to_string(choices)});
    }
    void expectMarks(const json& answer) const {
        // The assertion returns from this helper only, so it guards the loop below but does not
        // stop the calling test.
        ASSERT_EQ(answer.value("status", ""), "ok") << answer.dump();
        for (size_t q = 0; q < static_cast<size_t>(questions); ++q)
            EXPECT_EQ(answer["detectedChoices"][q], _marks.choices[q] ? json(*_marks.choices[q]) : json())
                << "question " << q;
    }
    fs::path _dir;
    SheetMarks _marks;
};

TEST_F(EngineTiff, aTiffIsReadThroughTheModule) { expectMarks(read(enginePath(), "scan.tif").answer()); }

// An engine installed without its TIFF module still reads every other format, and answers a
// TIFF with a decoding failure instead of crashing.
TEST_F(EngineTiff, withoutTheModuleOnlyTiffFails) {
    // The directory holds nothing but the copied executable, so no module lies beside it.
    const fs::path alone = _dir / "engine_alone";
    fs::create_directories(alone);
    fs::copy_file(enginePath(), alone / "omr_vision_cli");
    const std::string engine = (alone / "omr_vision_cli").string();

    const ProcessRun tiff = read(engine, "scan.tif");
    // A file that can't be decoded is still an answered run: the exit code stays 0 and the failure
    // stands in the answer's status and message.
    EXPECT_EQ(tiff.exitCode, 0) << tiff.err;
    EXPECT_EQ(tiff.answer().value("status", ""), "decode_failed") << tiff.out;
    EXPECT_FALSE(tiff.answer().value("message", "").empty());
    expectMarks(read(engine, "scan.png").answer());
}

}  // namespace
}  // namespace kavrix::engine::testing
