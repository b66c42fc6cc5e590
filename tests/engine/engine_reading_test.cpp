// Reading sheets drawn from the forms geometry, end to end through the executable.
#include "drawn_sheet.h"
#include "engine_process.h"

#include <omr_forms/qr_payload.h>

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <filesystem>

namespace kavrix::engine::testing {
namespace {

namespace fs = std::filesystem;

enum class View { scan, upsideDown, quarterTurn, photo, slantOnPaper };

// One sheet and the way it is shown to the engine. Without `withQr` the code is not drawn, and the
// answer must then hold an empty qrCode.
struct ReadingCase {
    const char* name;
    forms::FormFamily family;
    int questions;
    int choices;
    View view;
    bool withQr = true;
};

class EngineReading : public ::testing::TestWithParam<ReadingCase> {
protected:
    void SetUp() override {
        // The case name is part of the folder name, so cases stay apart even when one process runs
        // them all.
        _dir = processTempDir("engine_reading_" + std::string(GetParam().name));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override {
        if (!getenv("KEEP")) fs::remove_all(_dir);
    }
    fs::path _dir;
};

constexpr double scanDpi = 200.0;
constexpr double photoSkew = 0.04;
// A photo taken at a slant on a table as light as the paper: no outline is seen, so the print
// alone (the timing track on one edge, the QR code in a corner) carries the perspective.
constexpr double slantSkew = 0.12;
// Nearly white, in place of the default background of 70 that makes the edge of the paper stand
// out in the plain photo case.
constexpr int paperLikeGrey = 240;

// Turns the upright drawing into the picture the engine gets. The scan case hands back the same
// pixels without a copy, as cv::Mat shares its data, so the result must not be drawn on if the
// sheet is still needed.
cv::Mat viewed(const cv::Mat& sheet, View view) {
    cv::Mat out;
    switch (view) {
        case View::scan:
            return sheet;
        case View::upsideDown:
            cv::rotate(sheet, out, cv::ROTATE_180);
            return out;
        case View::quarterTurn:
            cv::rotate(sheet, out, cv::ROTATE_90_CLOCKWISE);
            return out;
        case View::photo:
            return photographed(sheet, photoSkew);
        case View::slantOnPaper:
            return photographed(sheet, slantSkew, paperLikeGrey);
    }
    // Reached only by a value outside the enumeration; every named view returns inside the switch.
    return sheet;
}

// Draws a sheet with known marks, changes its view, runs the engine on the file and compares the
// answer with the marks question by question. The seed is fixed, so a case fails the same way each
// time it is repeated.
TEST_P(EngineReading, readsEveryQuestionAndTheIdentity) {
    const ReadingCase& c = GetParam();
    const auto geometry = geometryFor(c.family, c.questions, c.choices);
    SheetMarks marks = randomMarks(c.questions, c.choices, 7);
    marks.withQr = c.withQr;
    const std::string input = (_dir / "sheet.png").string();
    writePng(input, viewed(drawSheet(geometry, marks, scanDpi), c.view));

    const ProcessRun run =
        runProcess(enginePath(), {"--input", input, "--out-dir", _dir.string(), "--questions",
                                  std::to_string(c.questions), "--choices", std::to_string(c.choices)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto answer = run.answer();
    ASSERT_EQ(answer.value("status", ""), "ok") << run.out;
    // Checked before the loop, which indexes the list up to the number of questions drawn.
    ASSERT_EQ(answer["detectedChoices"].size(), static_cast<size_t>(c.questions));
    for (int q = 0; q < c.questions; ++q) {
        const auto& read = answer["detectedChoices"][static_cast<size_t>(q)];
        // A blank question must come back as null: a guessed choice is as much an error as a
        // missed mark.
        if (marks.choices[static_cast<size_t>(q)])
            EXPECT_EQ(read, *marks.choices[static_cast<size_t>(q)]) << "question " << q + 1;
        else
            EXPECT_TRUE(read.is_null()) << "question " << q + 1;
    }
    // A correct choice is not enough; a sheet that is read right but reported as doubtful fails
    // too.
    EXPECT_TRUE(answer["suspects"].empty()) << answer["suspects"].dump();
    EXPECT_EQ(answer["studentNumber"], marks.studentNumber);
    EXPECT_EQ(answer["tcKimlikNo"], marks.tcKimlikNo);
    EXPECT_EQ(answer["booklet"], marks.booklet);
    EXPECT_EQ(answer["qrCode"], c.withQr ? geometry.qr.payload : std::string());
}

// Each of the three form families appears as a plain scan and in at least one harder view, with 20
// to 120 questions and 3 to 5 choices. The slanted cases use the two timing families, whose track
// carries the perspective. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, EngineReading,
    ::testing::Values(ReadingCase{"sekonic_scan", forms::FormFamily::sekonicTiming, 120, 5, View::scan},
                      ReadingCase{"ktt_scan", forms::FormFamily::kttTiming, 60, 4, View::scan},
                      ReadingCase{"fiducial_scan", forms::FormFamily::kttFiducial, 40, 5, View::scan},
                      ReadingCase{"sekonic_upside_down", forms::FormFamily::sekonicTiming, 40, 5, View::upsideDown},
                      ReadingCase{"fiducial_quarter_turn", forms::FormFamily::kttFiducial, 30, 3, View::quarterTurn},
                      ReadingCase{"sekonic_photo", forms::FormFamily::sekonicTiming, 80, 5, View::photo},
                      ReadingCase{"ktt_photo", forms::FormFamily::kttTiming, 50, 5, View::photo},
                      ReadingCase{"ktt_slant_on_paper", forms::FormFamily::kttTiming, 20, 4, View::slantOnPaper},
                      ReadingCase{"sekonic_slant_on_paper", forms::FormFamily::sekonicTiming, 100, 5,
                                  View::slantOnPaper},
                      // No QR code: the grids are found on the sheet.
                      ReadingCase{"sekonic_without_qr", forms::FormFamily::sekonicTiming, 60, 5, View::scan, false},
                      ReadingCase{"fiducial_without_qr", forms::FormFamily::kttFiducial, 24, 4, View::photo, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::engine::testing
