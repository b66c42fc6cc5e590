// The form layout file: what is written is read back, and a file the engine cannot trust is refused.
#include "omr_engine/layout_file.h"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <functional>

namespace kavrix::engine {
namespace {

using Json = nlohmann::ordered_json;

// Lays the centres out row by row from `origin`, the first bubble's centre, so row r, column c
// stands at index r * columns + c. In the block at {20, 150}, row 2, column 3 is index 11, at
// (35.75, 161) mm.
BubbleGrid grid(GridKind kind, int firstQuestion, int rows, int columns, cv::Point2f origin) {
    BubbleGrid g;
    g.kind = kind;
    g.name = kind == GridKind::answers ? "Cevaplar" : "";
    g.firstQuestion = firstQuestion;
    g.rows = rows;
    g.columns = columns;
    g.radiusMm = 1.7f;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) g.centresMm.emplace_back(origin.x + 5.25f * c, origin.y + 5.5f * r);
    // A grid that holds no answers gets one symbol per row, "0" to "9" for ten rows; answer blocks
    // keep the list empty.
    if (kind != GridKind::answers)
        for (int r = 0; r < rows; ++r) g.symbols.push_back(std::to_string(r));
    return g;
}

// The valid definition the tests start from. Its blocks number questions 0-9 and 10-19, exactly
// the 20 declared, and their four columns equal `choices`, so a refusal in a spoiled copy comes
// from the one thing spoiled.
FormLayoutDefinition twoBlocksAndANumber() {
    FormLayoutDefinition d;
    d.questions = 20;
    d.choices = 4;
    d.layout.pageMm = {210, 297};
    // The order matters: the tests below reach the grids by index, 0 and 1 for the answer blocks
    // and 2 for the student number.
    d.layout.grids = {grid(GridKind::answers, 0, 10, 4, {20, 150}), grid(GridKind::answers, 10, 10, 4, {80, 150}),
                      grid(GridKind::studentNumber, 0, 10, 3, {140, 40})};
    d.reference.paperEdges = true;
    d.reference.print = {3.4, 5.25, 5.5};
    d.reference.printInk = cv::Mat(4, 3, CV_8U);
    // Twelve different values, 0 to 231, all within a byte, so a pixel lost or moved on the way
    // through the file shows. A newly allocated Mat is continuous, which lets `data` be indexed
    // straight through its rows.
    for (int i = 0; i < 12; ++i) d.reference.printInk.data[i] = static_cast<uint8_t>(i * 21);
    return d;
}

TEST(LayoutFile, readsBackWhatItWrites) {
    const FormLayoutDefinition written = twoBlocksAndANumber();
    const Json json = layoutJson(written);
    EXPECT_EQ(json["format"], "kavrix-form-layout");
    EXPECT_EQ(json["version"], 1);
    // Goes through text rather than handing the JSON object over, so the number formatting is
    // tested too.
    const Outcome<FormLayoutDefinition> read = parseLayout(Json::parse(json.dump(2)));
    // Stops here on a failure, since `std::get` below would throw on an outcome that holds no
    // definition.
    ASSERT_FALSE(failed(read)) << std::get<EngineFailure>(read).detail;
    const FormLayoutDefinition& d = std::get<FormLayoutDefinition>(read);
    EXPECT_EQ(d.questions, 20);
    EXPECT_EQ(d.choices, 4);
    EXPECT_EQ(d.layout.pageMm, written.layout.pageMm);
    ASSERT_EQ(d.layout.grids.size(), 3u);
    for (size_t g = 0; g < 3; ++g) {
        const BubbleGrid& a = d.layout.grids[g];
        const BubbleGrid& b = written.layout.grids[g];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.firstQuestion, b.firstQuestion);
        EXPECT_EQ(a.rows, b.rows);
        EXPECT_EQ(a.columns, b.columns);
        EXPECT_FLOAT_EQ(a.radiusMm, b.radiusMm);
        // Must stop on a difference: the loop indexes both lists by the length of the first.
        ASSERT_EQ(a.centresMm.size(), b.centresMm.size());
        for (size_t i = 0; i < a.centresMm.size(); ++i)
            EXPECT_NEAR(cv::norm(a.centresMm[i] - b.centresMm[i]), 0.0, 1e-3);
        EXPECT_EQ(a.symbols, b.symbols);
    }
    EXPECT_TRUE(d.reference.paperEdges);
    EXPECT_DOUBLE_EQ(d.reference.print.pitchDownMm, 5.5);
    // Sizes first, because OpenCV throws when it compares matrices of different sizes. The
    // comparison then marks each differing pixel non-zero, so a count of 0 means equal.
    ASSERT_EQ(d.reference.printInk.size(), written.reference.printInk.size());
    EXPECT_EQ(cv::countNonZero(d.reference.printInk != written.reference.printInk), 0);
}

// The operator's edits: a grid left out and the blocks renumbered in another order.
TEST(LayoutFile, readsAnEditedFileAsEdited) {
    Json json = layoutJson(twoBlocksAndANumber());
    std::swap(json["grids"][0], json["grids"][1]);
    // After the swap, index 0 is the block at x = 80, which still carries firstQuestion 10.
    // Renumbering both keeps questions 0-19 covered once each.
    json["grids"][0]["firstQuestion"] = 0;
    json["grids"][1]["firstQuestion"] = 10;
    json["grids"][2]["kind"] = "ignored";
    const Outcome<FormLayoutDefinition> read = parseLayout(json);
    ASSERT_FALSE(failed(read)) << std::get<EngineFailure>(read).detail;
    const auto& grids = std::get<FormLayoutDefinition>(read).layout.grids;
    ASSERT_EQ(grids.size(), 2u) << "the ignored grid is not read";
    EXPECT_EQ(grids[0].firstQuestion, 0);
    EXPECT_FLOAT_EQ(grids[0].centresMm.front().x, 80.0f) << "the right-hand block now numbers the first questions";
}

// One way to spoil a valid file and the message it must bring. `name` becomes part of the test's
// name, so it must be unique and hold only letters, digits or underscores.
struct BrokenFile {
    const char* name;
    std::function<void(Json&)> spoil;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `BrokenFile`; otherwise a failing case is printed as raw bytes.
void PrintTo(const BrokenFile& c, std::ostream* out) { *out << c.name; }

class LayoutFileRefusal : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(LayoutFileRefusal, refusesWithAReason) {
    // Built afresh for each case, so one edit never reaches the next.
    Json json = layoutJson(twoBlocksAndANumber());
    GetParam().spoil(json);
    const Outcome<FormLayoutDefinition> read = parseLayout(json);
    ASSERT_TRUE(failed(read));
    const EngineFailure& failure = std::get<EngineFailure>(read);
    EXPECT_EQ(failure.status, status::layoutInvalid);
    EXPECT_EQ(failure.message, GetParam().message);
}

// Most edits break a single rule: erasing one centre leaves 39 for a 10 by 4 block, and starting
// the second block at 5 numbers questions 5-9 twice.
INSTANTIATE_TEST_SUITE_P(
    Files, LayoutFileRefusal,
    ::testing::Values(BrokenFile{"newerVersion", [](Json& j) { j["version"] = 2; },
                                 "Form tanımı dosyasının sürümü bu okuma motorunca desteklenmiyor"},
                      BrokenFile{"noVersion", [](Json& j) { j.erase("version"); }, "Form tanımı dosyası okunamadı"},
                      BrokenFile{"anotherFormat", [](Json& j) { j["format"] = "omr-template"; },
                                 "Dosya bir Kavrix form tanımı değil"},
                      BrokenFile{"centresShort", [](Json& j) { j["grids"][0]["centresMm"].erase(0); },
                                 "Form tanımı dosyası okunamadı"},
                      BrokenFile{"centreOffPage",
                                 [](Json& j) {
                                     // The page is 210 by 297 mm, so 400 lies outside it along
                                     // either side.
                                     j["grids"][1]["centresMm"][3] = Json::array({400, 20});
                                 },
                                 "Form tanımı dosyası okunamadı"},
                      BrokenFile{"unknownKind", [](Json& j) { j["grids"][2]["kind"] = "signature"; },
                                 "Form tanımı dosyası okunamadı"},
                      BrokenFile{"columnsNotChoices", [](Json& j) { j["choices"] = 5; },
                                 "Form tanımı dosyası okunamadı"},
                      BrokenFile{"symbolsMissing", [](Json& j) { j["grids"][2]["symbols"] = Json::array(); },
                                 "Form tanımı dosyası okunamadı"},
                      BrokenFile{"blocksOverlap", [](Json& j) { j["grids"][1]["firstQuestion"] = 5; },
                                 "Form tanımındaki cevap bloklarının soru numaraları geçersiz"},
                      BrokenFile{"everyBlockIgnored",
                                 [](Json& j) {
                                     // With both blocks ignored only the student number is left
                                     // and no question is covered, which is reported as a
                                     // numbering error, not as an unreadable file.
                                     j["grids"][0]["kind"] = "ignored";
                                     j["grids"][1]["kind"] = "ignored";
                                 },
                                 "Form tanımındaki cevap bloklarının soru numaraları geçersiz"}),
    [](const auto& info) { return std::string(info.param.name); });

// A read asking for what the layout cannot give is refused before any registration.
TEST(LayoutFile, refusesAnExamItCannotRead) {
    // An empty result means the read can go ahead. The question count may be at or below the
    // layout's 20, while a choice count other than 0 has to equal its 4.
    const FormLayoutDefinition d = twoBlocksAndANumber();
    EXPECT_FALSE(shapeMismatch(d, 20, 4));
    EXPECT_FALSE(shapeMismatch(d, 0, 0)) << "0: as the layout says";
    EXPECT_FALSE(shapeMismatch(d, 12, 4)) << "fewer questions than the layout holds";
    // Asserted before the result is dereferenced on the next line.
    ASSERT_TRUE(shapeMismatch(d, 21, 4));
    EXPECT_EQ(shapeMismatch(d, 21, 4)->message, "Form tanımı sınavın soru sayısından az soru tutuyor");
    ASSERT_TRUE(shapeMismatch(d, 20, 5));
    EXPECT_EQ(shapeMismatch(d, 20, 5)->status, status::layoutMismatch);
}

}  // namespace
}  // namespace kavrix::engine
