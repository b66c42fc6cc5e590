#include "omr_engine/page_orientation.h"

#include "omr_engine/bubble_candidates.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace kavrix::engine {
namespace {

double inkShare(const cv::Mat& ink, cv::Rect box) {
    box &= cv::Rect(0, 0, ink.cols, ink.rows);
    return box.area() > 0 ? cv::mean(ink(box))[0] / 255.0 : 0.0;
}

cv::Rect boxBetween(double x0, double x1, double y0, double y1) {
    return {static_cast<int>(std::lround(std::min(x0, x1))), static_cast<int>(std::lround(std::min(y0, y1))),
            std::max(1, static_cast<int>(std::lround(std::abs(x1 - x0)))),
            std::max(1, static_cast<int>(std::lround(std::abs(y1 - y0))))};
}

}  // namespace

OrientationCues orientationCues(const cv::Mat& flat, const SheetLayout& layout, const OrientationParameters& p) {
    return orientationCuesInInk(inkMask(flat), layout, p);
}

OrientationCues orientationCuesInInk(const cv::Mat& ink, const SheetLayout& layout, const OrientationParameters& p) {
    OrientationCues cues;
    if (ink.empty() || layout.pageMm.width <= 0) return cues;
    const double scale = ink.cols / layout.pageMm.width;  // pixels per mm
    int left = 0, right = 0, rows = 0;
    double top = ink.rows, bottom = 0;
    for (const BubbleGrid& grid : layout.grids) {
        if (grid.kind != GridKind::answers || grid.columns < 2) continue;
        const double r = grid.radiusMm * scale;
        for (int row = 0; row < grid.rows; ++row) {
            const cv::Point2f first = grid.centre(row, 0) * scale, last = grid.centre(row, grid.columns - 1) * scale;
            const double pitch = (last.x - first.x) / (grid.columns - 1);
            const double reach = p.numberReachPitches * pitch;
            const double before =
                inkShare(ink, boxBetween(first.x - reach, first.x - 1.2 * r, first.y - r, first.y + r));
            const double after = inkShare(ink, boxBetween(last.x + 1.2 * r, last.x + reach, last.y - r, last.y + r));
            ++rows;
            if (before > after + p.inkMargin) ++left;
            if (after > before + p.inkMargin) ++right;
            top = std::min(top, first.y - 2 * r);
            bottom = std::max(bottom, first.y + 2 * r);
        }
    }
    if (rows == 0) return cues;
    cues.numbersLeft = static_cast<double>(left - right) / rows;
    // The page's outer edge (shadows, scanner borders) is left out.
    const double margin = 0.04 * ink.rows, side = 0.04 * ink.cols;
    cues.inkAbove = inkShare(ink, boxBetween(side, ink.cols - side, margin, top));
    cues.inkBelow = inkShare(ink, boxBetween(side, ink.cols - side, bottom, ink.rows - margin));
    const double heightAbove = std::max(0.0, top - margin), heightBelow = std::max(0.0, ink.rows - margin - bottom);
    // Shares weighted by the height they cover: a header is ink over an area, not a density.
    cues.inkAbove *= heightAbove;
    cues.inkBelow *= heightBelow;
    return cues;
}

bool upsideDown(const OrientationCues& cues, const OrientationParameters& p) {
    if (std::abs(cues.numbersLeft) >= p.minNumberAgreement) return cues.numbersLeft < 0;
    return cues.inkBelow > p.headerInkRatio * cues.inkAbove;
}

}  // namespace kavrix::engine
