#include "omr_engine/page_orientation.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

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

void dropSpeckles(cv::Mat& ink, int maxPixels) {
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S);
    std::vector<uchar> keep(static_cast<size_t>(count), 255);
    keep[0] = 0;
    for (int i = 1; i < count; ++i)
        if (stats.at<int>(i, cv::CC_STAT_AREA) <= maxPixels) keep[static_cast<size_t>(i)] = 0;
    for (int y = 0; y < ink.rows; ++y) {
        const int* label = labels.ptr<int>(y);
        uchar* out = ink.ptr<uchar>(y);
        for (int x = 0; x < ink.cols; ++x) out[x] = keep[static_cast<size_t>(label[x])];
    }
}

}  // namespace

OrientationCues orientationCues(const cv::Mat& flat, const SheetLayout& layout, const OrientationParameters& p) {
    OrientationCues cues;
    if (flat.empty() || layout.pageMm.width <= 0) return cues;
    const double scale = flat.cols / layout.pageMm.width;  // pixels per mm
    // A noisy capture speckles blank paper with dots that pass the threshold; over a large blank
    // area they would outweigh a header. Smoothed first, the grain stays above the threshold, and
    // the few dots left join fewer pixels than any print.
    cv::Mat ink;
    cv::GaussianBlur(flat, ink, cv::Size(3, 3), 0);
    const int window = std::max(11, static_cast<int>(0.025 * std::max(flat.cols, flat.rows)) | 1);
    cv::adaptiveThreshold(ink, ink, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, window, 10.0);
    dropSpeckles(ink, p.maxSpecklePixels);
    int left = 0, right = 0, rows = 0;
    double top = flat.rows, bottom = 0;
    // The page's outer edge (shadows, scanner borders, the desk beyond a tight outline) is left out.
    const double margin = p.edgeMargin * flat.rows, side = p.edgeMargin * flat.cols;
    for (const BubbleGrid& grid : layout.grids) {
        if (grid.kind != GridKind::answers || grid.columns < 2) continue;
        const double r = grid.radiusMm * scale;
        for (int row = 0; row < grid.rows; ++row) {
            const cv::Point2f first = grid.centre(row, 0) * scale, last = grid.centre(row, grid.columns - 1) * scale;
            const double pitch = (last.x - first.x) / (grid.columns - 1);
            // Both sides are looked at over the same width, as far as the page leaves room on both;
            // a side with no room for a number has none.
            const double roomBefore = first.x - 1.2 * r - side, roomAfter = flat.cols - side - last.x - 1.2 * r;
            const double minRoom = p.minRoomRadii * r;
            double reach = p.numberReachPitches * pitch - 1.2 * r;
            for (const double room : {roomBefore, roomAfter})
                if (room >= minRoom) reach = std::min(reach, room);
            const double before =
                roomBefore < minRoom
                    ? 0.0
                    : inkShare(ink, boxBetween(first.x - 1.2 * r - reach, first.x - 1.2 * r, first.y - r, first.y + r));
            const double after =
                roomAfter < minRoom
                    ? 0.0
                    : inkShare(ink, boxBetween(last.x + 1.2 * r, last.x + 1.2 * r + reach, last.y - r, last.y + r));
            ++rows;
            if (before > after + p.inkMargin) ++left;
            if (after > before + p.inkMargin) ++right;
            top = std::min(top, first.y - 2 * r);
            bottom = std::max(bottom, first.y + 2 * r);
        }
    }
    if (rows == 0) return cues;
    cues.numbersLeft = static_cast<double>(left - right) / rows;
    cues.inkAbove = inkShare(ink, boxBetween(side, flat.cols - side, margin, top));
    cues.inkBelow = inkShare(ink, boxBetween(side, flat.cols - side, bottom, flat.rows - margin));
    const double heightAbove = std::max(0.0, top - margin), heightBelow = std::max(0.0, flat.rows - margin - bottom);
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
