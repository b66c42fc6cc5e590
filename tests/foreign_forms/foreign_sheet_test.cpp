/*
 * Makes filled-in sheets from built-in and random designs and checks the pictures against the
 * truth that comes with them. A mark is measured as the darkness the filled sheet has beyond the
 * clean form at the same bubble, and these values are compared with the answers, mark kinds and
 * identity texts in the truth. Further tests look at the finished capture: the same seed and index
 * must give the same bytes, and the paper corners must still name the paper's own corners when the
 * page lies turned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bubble_darkness.h"
#include "foreign_forms/design_catalog.h"
#include "foreign_forms/foreign_sheet.h"
#include "foreign_forms/random_design.h"

namespace kavrix::foreign {
namespace {

using Json = nlohmann::ordered_json;
using corpus::CaptureCondition;

// Darkness the marks add inside a bubble's inner disc (grey levels over the printed form): a
// whole fill adds more than kMarked, a faint fill more than kFaint, an erasure less than kFaint,
// an untouched bubble nothing beyond rounding.
constexpr double kMarked = 45.0;
constexpr double kFaint = 18.0;
constexpr double kUntouched = 0.5;
constexpr double kInnerDiscShare = 0.8;  // of half the bubble's height: inside the ring
constexpr int kSheetsPerDesign = 3;

// Both pictures are measured over the same disc, so the printed ring and letter cancel out and the
// drawn mark remains. A bubble 4 mm high gives a disc of 1.6 mm radius.
double addedDarkness(const ForeignSheet& sheet, const PrintedBubble& bubble) {
    const forms::Bubble disc{bubble.centre, kInnerDiscShare * sheet.layout.bubbleHeightMm / 2.0};
    return corpus::bubbleDarkness(sheet.markedSheet, kDrawDpi, disc) -
           corpus::bubbleDarkness(sheet.cleanForm, kDrawDpi, disc);
}

// Index 0 gives A and 2 gives C, the letters in which the truth writes its answers.
std::string letter(std::size_t choice) { return std::string(1, static_cast<char>('A' + choice)); }

// Every printed bubble against the truth: the answer's letters carry a mark, the others none but
// the erasure an erased question names; questions the exam does not ask stay as printed.
void expectAnswersMatchTruth(const ForeignSheet& sheet) {
    const Json& truth = sheet.truth;
    const std::size_t asked = truth["questions"].get<std::size_t>();
    // These guard the indexing below. An ASSERT leaves just this helper, so the calling test goes
    // on with its own checks after a failure.
    ASSERT_EQ(truth["answers"].size(), asked);
    ASSERT_EQ(truth["marks"].size(), asked);
    // Runs over the printed questions, not just those asked. One that is not asked gets an empty
    // answer, so a stray mark in it fails in the last branch.
    for (std::size_t q = 0; q < sheet.layout.questions.size(); ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1) + " of " + sheet.imageFile);
        const std::string answer = q < asked ? truth["answers"][q].get<std::string>() : "";
        const std::string mark = q < asked ? truth["marks"][q].get<std::string>() : "not asked";
        const bool erased = mark == "erased" || mark == "erased+mark";
        int traces = 0;
        for (std::size_t c = 0; c < sheet.layout.questions[q].size(); ++c) {
            const double added = addedDarkness(sheet, sheet.layout.questions[q][c]);
            if (answer.find(letter(c)) != std::string::npos) {
                // The lower limit goes to faint marks alone. The letter of an erased+mark question
                // must be as dark as any full mark, while the erasure is looked for in its other
                // bubbles.
                EXPECT_GT(added, mark == "faint" ? kFaint : kMarked) << mark << " " << letter(c);
            } else if (erased && added > kUntouched) {
                // An erasure adds between 0.5 and 18 grey levels. One of 20 would fail here, as it
                // could pass for a faint mark.
                EXPECT_LT(added, kFaint) << mark << " " << letter(c);
                ++traces;
            } else {
                EXPECT_LE(added, kUntouched) << mark << " " << letter(c);
            }
        }
        // An erased question must show exactly one trace: none means the erasure was not drawn,
        // two that another bubble was touched.
        EXPECT_EQ(traces, erased ? 1 : 0) << mark;
    }
}

// The identity grids read back from the pixels: per column the one bubble marked.
std::string readColumns(const ForeignSheet& sheet, const std::vector<std::vector<PrintedBubble>>& columns) {
    // A column without a mark adds nothing and one with two marks adds both labels, so either
    // fault makes the text differ from the truth.
    std::string read;
    for (const auto& column : columns) {
        for (const PrintedBubble& b : column)
            if (addedDarkness(sheet, b) > kMarked) read += b.label;
    }
    return read;
}

constexpr int kRandomDesigns = 8;

std::vector<FormDesign> builtInAndRandomDesigns() {
    std::vector<FormDesign> designs = foreignDesigns();
    // A fixed seed keeps the random designs the same from run to run.
    for (int i = 0; i < kRandomDesigns; ++i) designs.push_back(randomDesign(21, i));
    return designs;
}

TEST(ForeignSheetTest, MarksDrawnAreTheOnesTheTruthNames) {
    std::set<std::string> kinds;
    for (const FormDesign& design : builtInAndRandomDesigns()) {
        for (int index = 0; index < kSheetsPerDesign; ++index) {
            SheetRequest request;
            request.seed = 21;
            request.index = index;
            // No condition is set in the request, so the check for scan below also pins down the
            // default.
            const std::optional<ForeignSheet> sheet = makeForeignSheet(design, request);
            ASSERT_TRUE(sheet.has_value()) << design.name;
            const Json& truth = sheet->truth;
            EXPECT_EQ(truth["form"], design.name);
            EXPECT_EQ(truth["choices"], design.choices);
            EXPECT_EQ(truth["condition"], "scan");
            EXPECT_EQ(truth["file"], sheet->imageFile);
            const int asked = truth["questions"].get<int>();
            EXPECT_GE(asked, design.minAskedQuestions);
            EXPECT_LE(asked, design.maxAskedQuestions);
            expectAnswersMatchTruth(*sheet);
            EXPECT_EQ(truth.contains("student_number"), design.identity.studentDigits > 0);
            EXPECT_EQ(truth.contains("booklet"), design.identity.bookletLetters > 0);
            if (truth.contains("student_number")) {
                EXPECT_EQ(readColumns(*sheet, sheet->layout.studentDigits), truth["student_number"]);
            }
            if (truth.contains("booklet")) {
                // The booklet letters are a single group, so they are wrapped as one column to be
                // read by the same helper.
                EXPECT_EQ(readColumns(*sheet, {sheet->layout.booklet}), truth["booklet"]);
            }
            for (const Json& mark : truth["marks"]) kinds.insert(mark.get<std::string>());
        }
    }
    // Shows that the sheets above met all seven kinds. With fewer designs or sheets a rare kind
    // might not be drawn, and its branch in the comparison would go untested.
    EXPECT_EQ(kinds,
              (std::set<std::string>{"blank", "single", "double", "faint", "overfilled", "erased+mark", "erased"}));
}

TEST(ForeignSheetTest, OnlyBlankAnswersLeaveEveryAnswerBubbleAsPrinted) {
    SheetRequest request;
    // The whole share goes to blank, so no other kind can be drawn and any added darkness is a
    // fault.
    request.marks = {.blank = 1.0,
                     .single = 0.0,
                     .doubleMark = 0.0,
                     .faint = 0.0,
                     .overfilled = 0.0,
                     .erasedAndMarked = 0.0,
                     .erasedOnly = 0.0};
    const std::optional<ForeignSheet> sheet = makeForeignSheet(*foreignDesign("timing120"), request);
    ASSERT_TRUE(sheet.has_value());
    for (const Json& answer : sheet->truth["answers"]) EXPECT_EQ(answer, "");
    for (const auto& question : sheet->layout.questions)
        for (const PrintedBubble& b : question) EXPECT_LE(addedDarkness(*sheet, b), kUntouched);
}

TEST(ForeignSheetTest, TheSameSeedAndIndexGiveTheSameFileAndTheNextIndexAnother) {
    const FormDesign design = *foreignDesign("pink-columns100");
    for (CaptureCondition condition : {CaptureCondition::scan, CaptureCondition::photo, CaptureCondition::hard}) {
        SheetRequest request;
        request.seed = 5;
        request.index = 2;
        request.condition = condition;
        const std::optional<ForeignSheet> a = makeForeignSheet(design, request);
        const std::optional<ForeignSheet> b = makeForeignSheet(design, request);
        // The index is the one thing changed here, so a different file can be put down to it.
        request.index = 3;
        const std::optional<ForeignSheet> c = makeForeignSheet(design, request);
        ASSERT_TRUE(a && b && c);
        EXPECT_FALSE(a->fileBytes.empty());
        EXPECT_EQ(a->fileBytes, b->fileBytes);
        EXPECT_EQ(a->truth, b->truth);
        EXPECT_NE(a->fileBytes, c->fileBytes);
    }
}

// The paper's top edge (top-left to top-right corner) in the image, as a unit vector.
cv::Point2d topEdgeDirection(const Json& corners) {
    const cv::Point2d edge(corners[1][0].get<double>() - corners[0][0].get<double>(),
                           corners[1][1].get<double>() - corners[0][1].get<double>());
    // With length one, the dot product with an axis is the cosine of the angle between the two.
    return edge / std::hypot(edge.x, edge.y);
}

TEST(ForeignSheetTest, APageLyingTurnedKeepsNamingThePapersOwnCorners) {
    SheetRequest request;
    request.seed = 8;
    request.condition = CaptureCondition::hard;
    const FormDesign design = *foreignDesign("strip16");
    // The top edge runs right, down, left or up for a page turned clockwise by 0, 90, 180, 270
    // degrees; a roll of the camera or the scanner's skew leaves it within 45 degrees of that.
    const std::map<int, cv::Point2d> topEdge{{0, {1, 0}}, {90, {0, 1}}, {180, {-1, 0}}, {270, {0, -1}}};
    // The cosine falls as the angle grows, so staying above 0.707 means less than 45 degrees off.
    // A page tilted by 10 degrees gives about 0.98 against its own direction, but at most 0.17
    // against any of the other three.
    const double cos45 = std::sqrt(0.5);
    std::set<int> seen;
    // The request's own index is the counter, so each round makes another sheet. The loop ends
    // once all four turns have been seen; 200 is the limit if one never comes.
    for (request.index = 0; request.index < 200 && seen.size() < topEdge.size(); ++request.index) {
        const std::optional<ForeignSheet> sheet = makeForeignSheet(design, request);
        ASSERT_TRUE(sheet.has_value());
        EXPECT_EQ(sheet->truth["turned_degrees"], sheet->turnedDegrees);
        seen.insert(sheet->turnedDegrees);
        SCOPED_TRACE(std::to_string(sheet->turnedDegrees) + " degrees, " + sheet->imageFile);
        EXPECT_GT(topEdgeDirection(sheet->truth["paper_corners"]).dot(topEdge.at(sheet->turnedDegrees)), cos45);
        for (const Json& corner : sheet->truth["paper_corners"]) {
            EXPECT_GE(corner[0].get<double>(), 0.0);
            // A corner may lie exactly on the right or bottom border, so the full width and height
            // are allowed.
            EXPECT_LE(corner[0].get<double>(), sheet->capture.image.cols);
            EXPECT_GE(corner[1].get<double>(), 0.0);
            EXPECT_LE(corner[1].get<double>(), sheet->capture.image.rows);
        }
    }
    // Fails if the loop ran out before every turn came up, since the direction check would then
    // have skipped one.
    EXPECT_EQ(seen.size(), topEdge.size());
}

}  // namespace
}  // namespace kavrix::foreign
