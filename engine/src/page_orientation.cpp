#include "omr_engine/page_orientation.h"

#include "omr_engine/bubble_candidates.h"
#include "omr_engine/label_statistics.h"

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

// The mask without a noisy capture's grain: lone pixels go with a median, then the specks of no
// more than `maxPixels` left over.
cv::Mat withoutSpeckles(const cv::Mat& sheetInk, int maxPixels) {
    cv::Mat ink;
    cv::medianBlur(sheetInk, ink, 3);
    const LabelledParts parts = labelParts(ink, 8);
    std::vector<uchar> keep(static_cast<size_t>(parts.count), 255);
    keep[0] = 0;
    for (int i = 1; i < parts.count; ++i)
        if (parts.areas[static_cast<size_t>(i)] <= maxPixels) keep[static_cast<size_t>(i)] = 0;
    cv::Mat out(ink.size(), CV_8UC1);
    for (int y = 0; y < ink.rows; ++y) {
        const int* label = parts.labels.ptr<int>(y);
        uchar* row = out.ptr<uchar>(y);
        for (int x = 0; x < ink.cols; ++x) row[x] = keep[static_cast<size_t>(label[x])];
    }
    return out;
}

// Dark strokes narrower than a share of the layout's bubbles, as ink (255).
cv::Mat thinPrint(const cv::Mat& flat, const SheetLayout& layout, const OrientationParameters& p) {
    cv::Mat print;
    if (flat.empty() || layout.pageMm.width <= 0) return print;
    float radiusMm = 0.0f;
    for (const BubbleGrid& grid : layout.grids)
        if (grid.kind == GridKind::answers) radiusMm = std::max(radiusMm, grid.radiusMm);
    const double diameter = 2.0 * radiusMm * flat.cols / layout.pageMm.width;
    const int side = std::max(3, static_cast<int>(std::lround(p.strokeWindowDiameters * diameter)) | 1);
    cv::morphologyEx(flat, print, cv::MORPH_BLACKHAT, cv::getStructuringElement(cv::MORPH_RECT, {side, side}));
    cv::threshold(print, print, p.strokeContrast, 255, cv::THRESH_BINARY);
    return print;
}

}  // namespace

OrientationCues orientationCues(const cv::Mat& flat, const SheetLayout& layout, const OrientationParameters& p) {
    return orientationCuesInInk(flat, inkMask(flat), layout, p);
}

OrientationCues orientationCuesInInk(const cv::Mat& flat, const cv::Mat& sheetInk, const SheetLayout& layout,
                                     const OrientationParameters& p) {
    OrientationCues cues;
    if (sheetInk.empty() || layout.pageMm.width <= 0) return cues;
    // A noisy capture speckles blank paper with dots that pass the ink threshold; over a large
    // blank area they would outweigh a header. Print is wider and joins more pixels than a dot.
    const cv::Mat ink = withoutSpeckles(sheetInk & thinPrint(flat, layout, p), p.maxSpecklePixels);
    const double scale = ink.cols / layout.pageMm.width;  // pixels per mm
    int left = 0, right = 0, rows = 0;
    double top = ink.rows, bottom = 0;
    // The page's outer edge (shadows, scanner borders, the desk beyond a tight outline) is left out.
    const double margin = p.edgeMargin * ink.rows, side = p.edgeMargin * ink.cols;
    for (const BubbleGrid& grid : layout.grids) {
        if (grid.kind != GridKind::answers || grid.columns < 2) continue;
        const double r = grid.radiusMm * scale;
        for (int row = 0; row < grid.rows; ++row) {
            const cv::Point2f first = grid.centre(row, 0) * scale, last = grid.centre(row, grid.columns - 1) * scale;
            const double pitch = (last.x - first.x) / (grid.columns - 1);
            // Both sides are looked at over the same width, as far as the page leaves room on both;
            // a side with no room for a number has none.
            const double roomBefore = first.x - 1.2 * r - side, roomAfter = ink.cols - side - last.x - 1.2 * r;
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

bool orientationDecided(const OrientationCues& cues, bool paperOutlined, const OrientationParameters& p) {
    if (std::abs(cues.numbersLeft) >= p.minNumberAgreement) return true;
    return paperOutlined &&
           (cues.inkBelow > p.headerInkRatio * cues.inkAbove || cues.inkAbove > p.headerInkRatio * cues.inkBelow);
}

}  // namespace kavrix::engine
