#include "omr_engine/layout_registration.h"

#include "omr_engine/bubble_candidates.h"
#include "omr_engine/layout_file.h"
#include "omr_engine/sheet_registration.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>

namespace kavrix::engine {
namespace {

// A part of the page (mm) drawn on a canvas at `ppm` pixels per millimetre.
struct Canvas {
    cv::Point2f originMm;
    cv::Size size;
    double ppm = 1.0;

    cv::Matx33d canvasToMm() const { return {1.0 / ppm, 0, originMm.x, 0, 1.0 / ppm, originMm.y, 0, 0, 1}; }
};

cv::Mat warpCanvas(const cv::Mat& grey, const cv::Matx33d& mmToImage, const Canvas& canvas)
{
    cv::Mat out;
    cv::warpPerspective(grey, out, cv::Mat(mmToImage * canvas.canvasToMm()), canvas.size, cv::INTER_AREA | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);
    return out;
}

cv::Size canvasSize(cv::Size2f mm, double ppm)
{
    return {static_cast<int>(std::lround(mm.width * ppm)), static_cast<int>(std::lround(mm.height * ppm))};
}

float typicalRadiusMm(const SheetLayout& layout)
{
    float sum = 0;
    for (const BubbleGrid& g : layout.grids) sum += g.radiusMm;
    return layout.grids.empty() ? 1.0f : sum / static_cast<float>(layout.grids.size());
}

std::vector<cv::Point2f> layoutBubbles(const SheetLayout& layout)
{
    std::vector<cv::Point2f> all;
    for (const BubbleGrid& g : layout.grids) all.insert(all.end(), g.centresMm.begin(), g.centresMm.end());
    return all;
}

// The sheet's bubbles in millimetres of the outline's estimate of the page.
struct SeenBubbles {
    std::vector<cv::Point2f> centresMm;
    double diameterMm = 0.0;
};

SeenBubbles seenAround(const cv::Mat& grey, const SheetLayout& layout, const cv::Matx33d& estimate, double margin,
                       const LayoutRegistrationParameters& p)
{
    const double ppm = p.radiusPixels / typicalRadiusMm(layout);
    const cv::Point2f marginMm(static_cast<float>(layout.pageMm.width * margin), static_cast<float>(layout.pageMm.height * margin));
    const Canvas canvas{-marginMm, canvasSize({layout.pageMm.width + 2 * marginMm.x, layout.pageMm.height + 2 * marginMm.y}, ppm), ppm};
    const BubbleCandidates candidates = findBubbleCandidates(warpCanvas(grey, estimate, canvas));
    SeenBubbles seen;
    seen.diameterMm = candidates.diameter / ppm;
    for (const BubbleCandidate& c : candidates.nodes)
        seen.centresMm.emplace_back(static_cast<float>(c.centre.x / ppm) + canvas.originMm.x,
                                    static_cast<float>(c.centre.y / ppm) + canvas.originMm.y);
    return seen;
}

// The similarity (scale about the page origin, then shift) under which most of the layout's
// bubbles meet bubbles of the sheet: every pair votes for the shift it implies.
struct Similarity {
    double scale = 1.0;
    cv::Point2f shift;
    int votes = 0;
};

Similarity voteSimilarity(const std::vector<cv::Point2f>& layoutMm, const std::vector<cv::Point2f>& seenMm, double baseScale,
                          double diameterMm, const LayoutRegistrationParameters& p)
{
    Similarity best;
    if (layoutMm.empty() || seenMm.empty()) return best;
    const float cell = static_cast<float>(p.voteCell * diameterMm);
    cv::Rect2f seenBox = cv::boundingRect(seenMm), layoutBox = cv::boundingRect(layoutMm);
    for (const double share : p.scales) {
        const double scale = baseScale * share;
        // Shifts range from the seen box's left minus the scaled layout's right, and so on.
        const float x0 = seenBox.x - static_cast<float>(scale) * (layoutBox.x + layoutBox.width);
        const float y0 = seenBox.y - static_cast<float>(scale) * (layoutBox.y + layoutBox.height);
        const int cols = static_cast<int>((seenBox.width + scale * layoutBox.width) / cell) + 3;
        const int rows = static_cast<int>((seenBox.height + scale * layoutBox.height) / cell) + 3;
        cv::Mat votes = cv::Mat::zeros(rows, cols, CV_32S);
        for (const cv::Point2f& b : layoutMm)
            for (const cv::Point2f& s : seenMm) {
                const int cx = static_cast<int>((s.x - scale * b.x - x0) / cell) + 1;
                const int cy = static_cast<int>((s.y - scale * b.y - y0) / cell) + 1;
                if (cx >= 0 && cy >= 0 && cx < cols && cy < rows) ++votes.at<int>(cy, cx);
            }
        // A shift near a cell's border splits its votes: count each cell with its neighbours.
        cv::Mat pooled;
        cv::boxFilter(votes, pooled, CV_32S, {2, 2}, {-1, -1}, false, cv::BORDER_CONSTANT);
        double top = 0;
        cv::Point at;
        cv::minMaxLoc(pooled, nullptr, &top, nullptr, &at);
        if (static_cast<int>(top) > best.votes) {
            best.votes = static_cast<int>(top);
            best.scale = scale;
            // The 2 x 2 pool at `at` covers cells at-1 .. at: its middle is the cell corner.
            best.shift = {x0 + (static_cast<float>(at.x) - 1) * cell, y0 + (static_cast<float>(at.y) - 1) * cell};
        }
    }
    return best;
}

// For each layout bubble, the nearest seen bubble within `reach` of where `place` puts it.
std::vector<int> nearestSeen(const std::vector<cv::Point2f>& predicted, const std::vector<cv::Point2f>& seen, float reach)
{
    std::vector<int> match(predicted.size(), -1);
    for (size_t i = 0; i < predicted.size(); ++i) {
        float bestDistance = reach;
        for (size_t j = 0; j < seen.size(); ++j) {
            const cv::Point2f d = seen[j] - predicted[i];
            const float distance = std::hypot(d.x, d.y);
            if (distance < bestDistance) {
                bestDistance = distance;
                match[i] = static_cast<int>(j);
            }
        }
    }
    return match;
}

std::vector<cv::Point2f> mapAll(const cv::Matx33d& t, const std::vector<cv::Point2f>& points)
{
    std::vector<cv::Point2f> out;
    out.reserve(points.size());
    for (const cv::Point2f& p : points) out.push_back(mapPoint(t, p));
    return out;
}

// One registration on the page the outline gives, turned `halfTurns` half turns.
struct Attempt {
    cv::Matx33d mmToEstimate;  // layout mm -> estimate mm
    std::vector<int> matches;  // per layout bubble, its seen bubble or -1
};

// A fit that folds the page, or makes a side of it much longer or shorter than the voted scale
// does, has matched a few bubbles by collapsing the page onto them.
bool plausibleFit(const cv::Matx33d& fit, double scale, cv::Size2f pageMm, const LayoutRegistrationParameters& p)
{
    const float w = pageMm.width, h = pageMm.height;
    const std::vector<cv::Point2f> page = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const std::vector<cv::Point2f> mapped = mapAll(fit, page);
    if (!cv::isContourConvex(mapped) || cv::contourArea(mapped, true) <= 0) return false;
    for (size_t i = 0; i < 4; ++i) {
        const cv::Point2f a = mapped[i] - mapped[(i + 1) % 4];
        const double printed = (i % 2 == 0 ? w : h) * scale;
        const double ratio = std::hypot(a.x, a.y) / printed;
        if (ratio < 1.0 / p.maxSideStretch || ratio > p.maxSideStretch) return false;
    }
    return true;
}

Attempt registerOnEstimate(const std::vector<cv::Point2f>& layoutMm, const std::vector<cv::Point2f>& seenMm, cv::Size2f pageMm,
                           double baseScale, double diameterMm, const LayoutRegistrationParameters& p)
{
    const Similarity similarity = voteSimilarity(layoutMm, seenMm, baseScale, diameterMm, p);
    Attempt attempt;
    attempt.mmToEstimate = {similarity.scale, 0, similarity.shift.x, 0, similarity.scale, similarity.shift.y, 0, 0, 1};
    // The perspective from every matched bubble, matched again under each new fit.
    for (const double distance : p.passDistances) {
        attempt.matches = nearestSeen(mapAll(attempt.mmToEstimate, layoutMm), seenMm, static_cast<float>(distance * diameterMm));
        std::vector<cv::Point2f> from, to;
        for (size_t i = 0; i < layoutMm.size(); ++i)
            if (attempt.matches[i] >= 0) {
                from.push_back(layoutMm[i]);
                to.push_back(seenMm[static_cast<size_t>(attempt.matches[i])]);
            }
        constexpr size_t minPairs = 8;
        if (from.size() < minPairs) break;
        const cv::Mat fitted = cv::findHomography(from, to, cv::RANSAC, p.fitShare * distance * diameterMm);
        if (fitted.empty() || !plausibleFit(cv::Matx33d(fitted), similarity.scale, pageMm, p)) break;
        attempt.mmToEstimate = cv::Matx33d(fitted);
    }
    attempt.matches = nearestSeen(mapAll(attempt.mmToEstimate, layoutMm), seenMm, static_cast<float>(p.matchDistance * diameterMm));
    return attempt;
}

// The page corners on the paper outline's.
cv::Matx33d outlineEstimate(const SheetLayout& layout, const PaperGuess& paper)
{
    const float w = layout.pageMm.width, h = layout.pageMm.height;
    const std::vector<cv::Point2f> page = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const std::vector<cv::Point2f> image(paper.corners.begin(), paper.corners.end());
    return cv::Matx33d(cv::getPerspectiveTransform(page, image));
}

// Whether the sheet prints bubbles one pitch beyond a side of the grid, along most of that side:
// the layout then lies on a larger lattice of another form (a name grid's letters, say).
bool continued(const BubbleGrid& grid, const std::vector<cv::Point2f>& seenMm, const cv::Matx33d& mmToEstimate,
               double diameterMm, const LayoutRegistrationParameters& p)
{
    if (grid.rows < 2 || grid.columns < 2) return false;
    const cv::Point2f down = grid.centre(1, 0) - grid.centre(0, 0), across = grid.centre(0, 1) - grid.centre(0, 0);
    const float reach = static_cast<float>(p.matchDistance * diameterMm);
    const auto sideContinues = [&](int count, auto&& beyond) {
        std::vector<cv::Point2f> line;
        for (int i = 0; i < count; ++i) line.push_back(mapPoint(mmToEstimate, beyond(i)));
        const std::vector<int> found = nearestSeen(line, seenMm, reach);
        const auto seen = std::count_if(found.begin(), found.end(), [](int m) { return m >= 0; });
        return static_cast<double>(seen) >= p.continuedSideShare * count;
    };
    const int r = grid.rows, c = grid.columns;
    return sideContinues(c, [&](int i) { return grid.centre(0, i) - down; })
           || sideContinues(c, [&](int i) { return grid.centre(r - 1, i) + down; })
           || sideContinues(r, [&](int i) { return grid.centre(i, 0) - across; })
           || sideContinues(r, [&](int i) { return grid.centre(i, c - 1) + across; });
}

double continuedGridShare(const SheetLayout& layout, const std::vector<cv::Point2f>& seenMm, const cv::Matx33d& mmToEstimate,
                          double diameterMm, const LayoutRegistrationParameters& p)
{
    if (layout.grids.empty()) return 0.0;
    const auto n = std::count_if(layout.grids.begin(), layout.grids.end(),
                                 [&](const BubbleGrid& g) { return continued(g, seenMm, mmToEstimate, diameterMm, p); });
    return static_cast<double>(n) / static_cast<double>(layout.grids.size());
}

// How well the registered layout explains the sheet.
LayoutPlacement judge(const SheetLayout& layout, const std::vector<cv::Point2f>& seenMm, const Attempt& attempt,
                      double diameterMm, const LayoutRegistrationParameters& p)
{
    LayoutPlacement placement;
    placement.weakestGridShare = layout.grids.empty() ? 0.0 : 1.0;
    size_t matched = 0, index = 0;
    std::vector<bool> used(seenMm.size(), false);
    for (const BubbleGrid& grid : layout.grids) {
        size_t gridMatched = 0;
        // Each seen bubble counts once: a fit that lays many of the layout's on one is no match.
        for (size_t k = 0; k < grid.centresMm.size(); ++k, ++index)
            if (const int m = attempt.matches[index]; m >= 0 && !used[static_cast<size_t>(m)]) {
                ++gridMatched;
                used[static_cast<size_t>(m)] = true;
            }
        matched += gridMatched;
        if (!grid.centresMm.empty())
            placement.weakestGridShare = std::min(placement.weakestGridShare, static_cast<double>(gridMatched) / grid.centresMm.size());
    }
    placement.matchedShare = index ? static_cast<double>(matched) / index : 0.0;
    placement.continuedShare = continuedGridShare(layout, seenMm, attempt.mmToEstimate, diameterMm, p);
    return placement;
}

bool better(const LayoutPlacement& a, const LayoutPlacement& b) { return a.matchedShare > b.matchedShare; }

}  // namespace

double bubbleDiameterOnPage(const cv::Mat& grey, const SheetLayout& layout, const cv::Matx33d& mmToImage,
                            const LayoutRegistrationParameters& p)
{
    return seenAround(grey, layout, mmToImage, 0.0, p).diameterMm;
}

Outcome<LayoutPlacement> registerToLayout(const cv::Mat& grey, const SheetLayout& layout, double bubbleDiameterMm,
                                          const PaperGuess& paper, const LayoutRegistrationParameters& p)
{
    const cv::Matx33d estimate = outlineEstimate(layout, paper);
    const SeenBubbles seen = seenAround(grey, layout, estimate, p.searchMargin, p);
    const std::vector<cv::Point2f> layoutMm = layoutBubbles(layout);
    if (seen.diameterMm <= 0 || layoutMm.empty())
        return EngineFailure{status::layoutMismatch, "Kağıtta form tanımındaki kabarcıklar bulunamadı", "no bubbles seen"};
    // The learned page at the sheet's scale: the bubbles look this much larger on the estimate.
    const double baseScale = bubbleDiameterMm > 0 ? seen.diameterMm / bubbleDiameterMm : 1.0;
    // A sheet turned half round is the same page with its millimetres counted from the far corner.
    const float w = layout.pageMm.width, h = layout.pageMm.height;
    const cv::Matx33d halfTurn(-1, 0, w, 0, -1, h, 0, 0, 1);
    LayoutPlacement best;
    best.matchedShare = -1;
    for (const bool turned : {false, true}) {
        const std::vector<cv::Point2f> seenHere = turned ? mapAll(halfTurn, seen.centresMm) : seen.centresMm;
        Attempt attempt = registerOnEstimate(layoutMm, seenHere, layout.pageMm, baseScale, seen.diameterMm, p);
        if (turned) attempt.mmToEstimate = halfTurn * attempt.mmToEstimate;
        LayoutPlacement placement = judge(layout, seen.centresMm, attempt, seen.diameterMm, p);
        placement.mmToImage = estimate * attempt.mmToEstimate;
        if (better(placement, best)) best = placement;
        if (best.matchedShare >= p.minMatchedShare) break;
    }
    if (std::getenv("LDEBUG")) fprintf(stderr, "matched %.3f weakest %.3f continued %.3f\n", best.matchedShare, best.weakestGridShare, best.continuedShare);
    if (std::getenv("LDEBUG")) return best;
    if (best.matchedShare < p.minMatchedShare || best.weakestGridShare < p.minGridShare
        || best.continuedShare > p.maxContinuedShare)
        return EngineFailure{status::layoutMismatch, "Kağıt seçilen form tanımına uymuyor: tanımdaki kabarcıklar kağıtta bulunamadı",
                             "bubbles matched " + std::to_string(best.matchedShare) + ", weakest grid "
                                 + std::to_string(best.weakestGridShare) + ", continued grids " + std::to_string(best.continuedShare)};
    return best;
}

}  // namespace kavrix::engine
