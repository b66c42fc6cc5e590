#include "omr_engine/bubble_sampler.h"

#include "omr_engine/sheet_locator.h"
#include "omr_engine/sheet_reader.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace kavrix::engine {
namespace {

// A scan at 300 dpi of a small-bubble form (radius 1.6 mm, as many foreign forms print) with a
// hairline letter inside every bubble, lying a little turned; rows 0..9 are marked in pencil
// (choice row % 5, about half as dark as black), rows 10..23 are blank. Drawn on a flat of
// 4 px/mm, each letter falls on one or two pixels or none, so blank bubbles of one column read as
// differently as a faint mark.
struct SmallBubbleScan {
    static constexpr int rows = 24;
    static constexpr int columns = 5;
    static constexpr int markedRows = 10;
    static constexpr float radiusMm = 1.6f;
    static constexpr double flatPixelsPerMm = 4.0;

    SmallBubbleScan() {
        const double scale = 300.0 / 25.4;
        const double turn = 0.4 * CV_PI / 180.0;
        mmToImage = cv::Matx33d(scale * std::cos(turn), -scale * std::sin(turn), 37.3, scale * std::sin(turn),
                                scale * std::cos(turn), 21.7, 0, 0, 1);
        layout.pageMm = {60.0f, 20.0f + rows * 6.0f};
        BubbleGrid grid;
        grid.name = "Cevaplar";
        grid.rows = rows;
        grid.columns = columns;
        grid.radiusMm = radiusMm;
        source = cv::Mat(static_cast<int>(layout.pageMm.height * scale) + 80,
                         static_cast<int>(layout.pageMm.width * scale) + 80, CV_8U, cv::Scalar(240));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const cv::Point2f mm(10.0f + c * 6.5f, 10.0f + r * 6.0f);
                grid.centresMm.push_back(mm);
                const cv::Point centre = pixel(mm);
                const int radius = static_cast<int>(std::lround(radiusMm * scale));
                cv::circle(source, centre, radius, cv::Scalar(60), 2, cv::LINE_AA);
                const std::string letter(1, static_cast<char>('A' + c));
                cv::putText(source, letter, centre + cv::Point(-radius / 2, radius / 2), cv::FONT_HERSHEY_PLAIN, 1.5,
                            cv::Scalar(30), 1, cv::LINE_8);
                if (r < markedRows && c == r % columns)
                    cv::circle(source, centre, radius - 2, cv::Scalar(110), cv::FILLED, cv::LINE_AA);
            }
        layout.grids = {grid};
        flat = warpFlat(source, mmToImage, layout.pageMm, flatPixelsPerMm);
    }

    cv::Point pixel(cv::Point2f mm) const {
        const cv::Vec3d p = mmToImage * cv::Vec3d(mm.x, mm.y, 1.0);
        return {static_cast<int>(std::lround(p[0] / p[2])), static_cast<int>(std::lround(p[1] / p[2]))};
    }

    // The widest spread of blank bubbles' darkness within one column.
    static float blankSpread(const std::vector<float>& darkness) {
        float widest = 0.0f;
        for (int c = 0; c < columns; ++c) {
            float low = 1.0f, high = 0.0f;
            for (int r = markedRows; r < rows; ++r) {
                low = std::min(low, darkness[static_cast<size_t>(r * columns + c)]);
                high = std::max(high, darkness[static_cast<size_t>(r * columns + c)]);
            }
            widest = std::max(widest, high - low);
        }
        return widest;
    }

    cv::Matx33d mmToImage;
    cv::Mat source;
    cv::Mat flat;
    SheetLayout layout;
};

TEST(BubbleSampler, readsASmallBubblesPrintedLetterAlikeInEveryBlankBubble) {
    const SmallBubbleScan scan;
    const SourceImage source{scan.source, scan.mmToImage};
    const SheetSamples samples = sampleBubbles(scan.flat, scan.flatPixelsPerMm, scan.layout, {}, &source);
    ASSERT_EQ(samples.darkness.size(), 1u);

    EXPECT_LT(SmallBubbleScan::blankSpread(samples.darkness[0]), 0.03f);
    // The printed letter stays far below a mark.
    for (int r = 0; r < SmallBubbleScan::markedRows; ++r)
        EXPECT_GT(samples.darkness[0][static_cast<size_t>(r * SmallBubbleScan::columns + r % SmallBubbleScan::columns)],
                  0.45f)
            << "row " << r;
}

TEST(BubbleSampler, leavesBlankRowsOfASmallBubbleFormUnflagged) {
    const SmallBubbleScan scan;
    const SourceImage source{scan.source, scan.mmToImage};
    SheetReaderParameters parameters;
    parameters.faintFromBlanks = true;
    const SheetReading reading =
        readSamples(scan.layout, sampleBubbles(scan.flat, scan.flatPixelsPerMm, scan.layout, {}, &source),
                    {SmallBubbleScan::rows, SmallBubbleScan::columns}, parameters);
    ASSERT_EQ(reading.choices.size(), static_cast<size_t>(SmallBubbleScan::rows));
    for (int r = 0; r < SmallBubbleScan::rows; ++r) {
        const std::optional<int> expected =
            r < SmallBubbleScan::markedRows ? std::optional<int>(r % SmallBubbleScan::columns) : std::nullopt;
        EXPECT_EQ(reading.choices[static_cast<size_t>(r)], expected) << "row " << r;
    }
    EXPECT_TRUE(reading.suspects.empty())
        << reading.suspects.size() << " flagged, first question " << reading.suspects.front().questionIndex;
}

// A scan at 200 dpi of a block of two-choice box bubbles (side 3.6 mm, 4.5 mm apart, rows 4.3 mm
// apart) with every other row printed shaded across numbers and boxes, as true/false forms print
// them. Row 6 (plain) holds a light fill of A as grey as the tint. No 2 mm patch of the block is
// clean paper.
SheetSamples sampleShadedBoxBlock() {
    constexpr double scale = 200.0 / 25.4;
    constexpr int rows = 12;
    const cv::Matx33d mmToImage(scale, 0, 0, 0, scale, 0, 0, 0, 1);
    SheetLayout layout;
    layout.pageMm = {40.0f, 70.0f};
    BubbleGrid grid;
    grid.rows = rows;
    grid.columns = 2;
    grid.radiusMm = 1.8f;
    cv::Mat source(static_cast<int>(70 * scale), static_cast<int>(40 * scale), CV_8U, cv::Scalar(245));
    const auto px = [&](double mm) { return static_cast<int>(std::lround(mm * scale)); };
    for (int r = 0; r < rows; ++r) {
        const double y = 10.0 + r * 4.3;
        if (r % 2 == 1)
            cv::rectangle(source, cv::Point(px(8), px(y - 2.15)), cv::Point(px(26), px(y + 2.15)), cv::Scalar(215),
                          cv::FILLED);
        cv::putText(source, std::to_string(r + 1), cv::Point(px(9), px(y + 1.2)), cv::FONT_HERSHEY_PLAIN, 1.4,
                    cv::Scalar(20), 2);
        for (int c = 0; c < 2; ++c) {
            const cv::Point2f mm(17.0f + c * 4.5f, static_cast<float>(y));
            grid.centresMm.push_back(mm);
            if (r == 6 && c == 0)
                cv::circle(source, cv::Point(px(mm.x), px(mm.y)), px(1.6), cv::Scalar(215), cv::FILLED);
            cv::rectangle(source, cv::Point(px(mm.x - 1.8), px(mm.y - 1.8)), cv::Point(px(mm.x + 1.8), px(mm.y + 1.8)),
                          cv::Scalar(25), 3);
        }
    }
    layout.grids = {grid};
    const cv::Mat flat = warpFlat(source, mmToImage, layout.pageMm, 4.0);
    const SourceImage image{source, mmToImage};
    return sampleBubbles(flat, 4.0, layout, {}, &image);
}

// Both measures: the one the levels are set on, and the one that only keeps a fill from reading
// as a confident blank. In a block this dense the paper around a bubble is no cleaner than the
// light fill inside it, and taken from it the fill would hide itself.
TEST(BubbleSampler, readsALightFillBesideShadedRowsAboveItsBlankNeighbourOverCleanPaper) {
    const SheetSamples samples = sampleShadedBoxBlock();
    ASSERT_EQ(samples.darkness.size(), 1u);
    ASSERT_EQ(samples.overCleanPaper.size(), 1u);
    for (const std::vector<float>& d : {samples.darkness[0], samples.overCleanPaper[0]}) {
        // Over clean paper the fill reads the tint's darkness (1 - 215 / 245), its blank neighbour paper.
        EXPECT_GT(d[12] - d[13], 0.09f);
        EXPECT_NEAR(d[12], d[2 * 1], 0.03f);
    }
}

}  // namespace
}  // namespace kavrix::engine
