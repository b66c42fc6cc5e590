#include "omr_engine/overlay_painter.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace kavrix::engine {
namespace {

// BGR colours of the application's palette.
const cv::Scalar emptyColour(184, 163, 148);
const cv::Scalar markColour(129, 185, 16);
const cv::Scalar doubtColour(11, 158, 245);

// Rings sit just outside the printed bubble so the mark stays visible; marks get a heavier ring.
// Plain (not anti-aliased) rings: a sheet has up to two thousand, and smoothing costs more than
// the rest of the overlay.
constexpr double ringGrowth = 1.25;
constexpr int thinRing = 1;
constexpr int heavyRing = 2;

}  // namespace

cv::Mat paintOverlay(const cv::Mat& flatGrey, double pixelsPerMm, const SheetLayout& layout,
                     const SheetReading& reading) {
    cv::Mat overlay;
    cv::cvtColor(flatGrey, overlay, cv::COLOR_GRAY2BGR);
    for (size_t g = 0; g < layout.grids.size() && g < reading.states.size(); ++g) {
        const BubbleGrid& grid = layout.grids[g];
        const int radius = std::max(2, static_cast<int>(std::lround(grid.radiusMm * pixelsPerMm * ringGrowth)));
        for (size_t i = 0; i < grid.centresMm.size() && i < reading.states[g].size(); ++i) {
            const cv::Point centre(static_cast<int>(std::lround(grid.centresMm[i].x * pixelsPerMm)),
                                   static_cast<int>(std::lround(grid.centresMm[i].y * pixelsPerMm)));
            switch (reading.states[g][i]) {
                case BubbleState::empty:
                    cv::circle(overlay, centre, radius, emptyColour, thinRing, cv::LINE_8);
                    break;
                case BubbleState::marked:
                    cv::circle(overlay, centre, radius, markColour, heavyRing, cv::LINE_8);
                    break;
                case BubbleState::doubtful:
                    cv::circle(overlay, centre, radius, doubtColour, heavyRing, cv::LINE_8);
                    break;
            }
        }
    }
    return overlay;
}

}  // namespace kavrix::engine
