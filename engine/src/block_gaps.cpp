/*
 * Decides whether a band of answer blocks has a hole wide enough for another block. Each answer
 * grid of more than one row becomes a rectangle, the rectangles are sorted left to right and
 * gathered into bands by overlap in height, and the spaces between neighbours in a band are
 * measured against a block's width plus the band's own spacing.
 */
#include "omr_engine/block_gaps.h"

#include <algorithm>
#include <vector>

namespace kavrix::engine {
namespace {

struct Span {
    float left, right, top, bottom;
};

// The grid must have at least one centre, since the first one seeds all four edges.
Span spanOf(const BubbleGrid& grid) {
    Span s{grid.centresMm.front().x, grid.centresMm.front().x, grid.centresMm.front().y, grid.centresMm.front().y};
    for (const cv::Point2f& c : grid.centresMm) {
        s.left = std::min(s.left, c.x);
        s.right = std::max(s.right, c.x);
        s.top = std::min(s.top, c.y);
        s.bottom = std::max(s.bottom, c.y);
    }
    // The rings' own size on every side.
    s.left -= grid.radiusMm;
    s.right += grid.radiusMm;
    s.top -= grid.radiusMm;
    s.bottom += grid.radiusMm;
    return s;
}

bool sameBand(const Span& a, const Span& b) { return a.top <= b.bottom && b.top <= a.bottom; }

}  // namespace

bool blockMissingInBand(const SheetLayout& layout, float toleranceMm) {
    std::vector<Span> blocks;
    for (const BubbleGrid& grid : layout.grids)
        if (grid.kind == GridKind::answers && grid.rows > 1) blocks.push_back(spanOf(grid));
    std::sort(blocks.begin(), blocks.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    std::vector<bool> banded(blocks.size(), false);
    for (size_t first = 0; first < blocks.size(); ++first) {
        if (banded[first]) continue;
        std::vector<const Span*> band;
        // Members are matched against the leftmost block only, so a block overlapping just a later
        // member starts another band. The sorted order carries over, which makes consecutive
        // members neighbours.
        for (size_t i = first; i < blocks.size(); ++i)
            if (!banded[i] && sameBand(blocks[first], blocks[i])) {
                banded[i] = true;
                band.push_back(&blocks[i]);
            }
        if (band.size() < 2) continue;
        std::vector<float> spaces, apart;
        for (size_t i = 1; i < band.size(); ++i) {
            spaces.push_back(band[i]->left - band[i - 1]->right);
            // Grids that overlap show no spacing of the band.
            if (spaces.back() > 0.0f) apart.push_back(spaces.back());
        }
        // Without two spaces to compare, the band's spacing is not known: a block's width is taken.
        const bool spacingKnown = apart.size() > 1;
        const float narrowest = spacingKnown ? *std::min_element(apart.begin(), apart.end()) : 0.0f;
        for (size_t i = 1; i < band.size(); ++i) {
            const float width = std::min(band[i]->right - band[i]->left, band[i - 1]->right - band[i - 1]->left);
            // With blocks 30 wide and spaces of 10 and 50, the room needed is 30 + 10 = 40, so the
            // second space counts as a hole. With a single space it would be 30 + 30 = 60.
            const float room = width + (spacingKnown ? narrowest : width);
            if (spaces[i - 1] >= room - toleranceMm) return true;
        }
    }
    return false;
}

}  // namespace kavrix::engine
