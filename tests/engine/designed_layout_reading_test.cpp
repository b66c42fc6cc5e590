// Forms of other makers' designs, drawn by the foreign form generator: a layout learned from a scan
// of the design reads photos of other sheets of it. Each case is a photo the registration once
// refused or misplaced.
#include "engine_process.h"

#include <foreign_forms/design_catalog.h>
#include <foreign_forms/foreign_sheet.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace kavrix::engine::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct PhotoCase {
    const char* name;
    const char* design;
    int photoIndex;  // of the generator's photos with seed 20
    corpus::CaptureCondition condition = corpus::CaptureCondition::photo;
};

void PrintTo(const PhotoCase& c, std::ostream* out) { *out << c.name; }

std::string saved(const fs::path& dir, const foreign::ForeignSheet& sheet) {
    const fs::path path = dir / sheet.imageFile;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(sheet.fileBytes.data()),
               static_cast<std::streamsize>(sheet.fileBytes.size()));
    return path.string();
}

foreign::ForeignSheet made(const foreign::FormDesign& design, uint64_t seed, int index,
                           corpus::CaptureCondition condition) {
    foreign::SheetRequest request;
    request.seed = seed;
    request.index = index;
    request.condition = condition;
    std::optional<foreign::ForeignSheet> sheet = foreign::makeForeignSheet(design, request);
    if (!sheet) ADD_FAILURE() << "the generator made no sheet";
    return sheet ? std::move(*sheet) : foreign::ForeignSheet{};
}

std::vector<std::string> exam(const foreign::ForeignSheet& sheet, const fs::path& dir) {
    return {"--input",     saved(dir, sheet),
            "--out-dir",   dir.string(),
            "--questions", std::to_string(sheet.truth["questions"].get<int>()),
            "--choices",   std::to_string(sheet.design.choices)};
}

class DesignedLayoutReading : public ::testing::TestWithParam<PhotoCase> {
protected:
    void SetUp() override {
        _dir = processTempDir("designed_layout_reading");
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    fs::path _dir;
};

// Read against the layout, the photo is the design's: every single mark and blank read right or
// flagged, never a wrong answer unflagged.
TEST_P(DesignedLayoutReading, readsAPhotoOfTheDesignAgainstItsLayout) {
    const auto design = foreign::foreignDesign(GetParam().design);
    ASSERT_TRUE(design);
    std::vector<std::string> learn = exam(made(*design, 1020, 0, corpus::CaptureCondition::scan), _dir);
    learn.insert(learn.begin(), "--learn-layout");
    const Json learned = runProcess(enginePath(), learn).answer();
    ASSERT_EQ(learned.value("status", ""), "ok") << learned.dump();

    const foreign::ForeignSheet photo = made(*design, 20, GetParam().photoIndex, GetParam().condition);
    std::vector<std::string> read = exam(photo, _dir);
    read.insert(read.end(), {"--layout", learned.value("layoutPath", "")});
    const Json answer = runProcess(enginePath(), read).answer();
    ASSERT_EQ(answer.value("status", ""), "ok") << answer.dump();
    std::set<int> flagged;
    for (const Json& s : answer["suspects"]) flagged.insert(s.value("questionIndex", -1));
    const Json& truth = photo.truth["answers"];
    ASSERT_EQ(answer["detectedChoices"].size(), truth.size());
    for (size_t q = 0; q < truth.size(); ++q) {
        const std::string expected = truth[q].get<std::string>();
        const Json& got = answer["detectedChoices"][q];
        const bool right = expected.empty()
                               ? got.is_null()
                               : expected.size() == 1 && got.is_number_integer() && got.get<int>() == expected[0] - 'A';
        EXPECT_TRUE(right || flagged.count(static_cast<int>(q)))
            << "question " << q + 1 << " read " << got << " for \"" << expected << "\" ("
            << photo.truth["marks"][q].get<std::string>() << "), not flagged";
    }
    // A grid placed a row or a column off its rings reads another number that looks right; a
    // digit left unread (a space) is seen by the operator, and so is a number whose every column
    // is flagged.
    const std::string number = answer.value("studentNumber", "");
    const std::string written = photo.truth.value("student_number", "");
    bool everyColumnFlagged = false;
    for (const Json& field : answer.value("detectedFields", Json::array()))
        if (field.value("kind", "") == "studentNumber")
            everyColumnFlagged =
                field.value("suspectColumns", Json::array()).size() == static_cast<size_t>(field.value("columns", -1));
    if (!number.empty() && !everyColumnFlagged) {
        ASSERT_EQ(number.size(), written.size()) << number;
        for (size_t i = 0; i < number.size(); ++i) {
            if (number[i] != ' ') {
                EXPECT_EQ(number[i], written[i]) << "digit " << i + 1 << " of " << number;
            }
        }
    }
}

// A booklet row of six lettered bubbles the photo's light hides; questions laid across as ninety
// grids of three bubbles each; a form filling another part of the photo than of the learned scan,
// its pitch between the values a coarse canvas gives single pitches; a hard photo whose digit grid
// shows the bubble finder only half its rings; a lattice that votes more turned round than as the
// page lies, told apart by its print; hard photos whose digit rings the page's finder misses, found
// at the grid's own scale (rings joined down a column, rings smaller than the answers'); a hard
// photo whose digit boxes stand edge to edge and stay joined even there; a hard photo whose
// right-hand blocks the page's fit lays a row up (a curled half), put back onto their rows.
INSTANTIATE_TEST_SUITE_P(
    Photos, DesignedLayoutReading,
    ::testing::Values(PhotoCase{"bookletRowUnseen", "ring-grid75", 2},
                      PhotoCase{"pitchBetweenPixels", "ring-grid75", 3},
                      PhotoCase{"questionsAsSmallGrids", "oval-across90", 0},
                      PhotoCase{"votesMoreTurnedRound", "timing120", 7},
                      PhotoCase{"digitGridHalfSeen", "ring-grid75", 3, corpus::CaptureCondition::hard},
                      PhotoCase{"digitRingsJoinedDownAColumn", "timing120", 1, corpus::CaptureCondition::hard},
                      PhotoCase{"digitRingsSmallerThanAnswers", "oval-across90", 3, corpus::CaptureCondition::hard},
                      PhotoCase{"digitBoxesEdgeToEdge", "boxes120", 4, corpus::CaptureCondition::hard},
                      PhotoCase{"blocksOfACurledHalfARowOff", "pink-columns100", 9, corpus::CaptureCondition::hard}),
    [](const auto& info) { return std::string(info.param.name); });

// A hard photo read against the layout learned from that photo: a shadow over its pink blocks
// hides part of their rings from the page's finder, which refused the sheet its own layout. They
// are found again at each block's own scale and lighter ink, and every plain single mark reads
// right or is flagged.
TEST(DesignedLayoutOfItsOwnPhoto, placesAPhotoWhoseShadowedBlocksTheFinderSeesInPart) {
    const fs::path dir = processTempDir("designed_layout_own_photo");
    fs::create_directories(dir);
    const auto design = foreign::foreignDesign("pink-columns100");
    ASSERT_TRUE(design);
    const foreign::ForeignSheet photo = made(*design, 20, 7, corpus::CaptureCondition::hard);
    std::vector<std::string> learn = exam(photo, dir);
    learn.insert(learn.begin(), "--learn-layout");
    const Json learned = runProcess(enginePath(), learn).answer();
    ASSERT_EQ(learned.value("status", ""), "ok") << learned.dump();
    std::vector<std::string> read = exam(photo, dir);
    read.insert(read.end(), {"--layout", learned.value("layoutPath", "")});
    const Json answer = runProcess(enginePath(), read).answer();
    fs::remove_all(dir);
    ASSERT_EQ(answer.value("status", ""), "ok") << answer.dump();
    std::set<int> flagged;
    for (const Json& s : answer["suspects"]) flagged.insert(s.value("questionIndex", -1));
    const Json& truth = photo.truth["answers"];
    for (size_t q = 0; q < truth.size(); ++q) {
        if (photo.truth["marks"][q] != "single") continue;
        const Json& got = answer["detectedChoices"][q];
        const bool right = got.is_number_integer() && got.get<int>() == truth[q].get<std::string>()[0] - 'A';
        EXPECT_TRUE(right || flagged.count(static_cast<int>(q))) << "question " << q + 1 << " read " << got;
    }
}

}  // namespace
}  // namespace kavrix::engine::testing
