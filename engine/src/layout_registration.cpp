#include "omr_engine/layout_registration.h"

#include "omr_engine/layout_file.h"
#include "omr_engine/sheet_registration.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace kavrix::engine {
namespace {

constexpr double pi = 3.14159265358979323846;

// A part of the page (mm) drawn on a canvas at `ppm` pixels per millimetre.
struct Canvas {
    cv::Point2f originMm;
    cv::Size size;
    double ppm = 1.0;

    cv::Matx33d canvasToMm() const
    {
        return {1.0 / ppm, 0, originMm.x, 0, 1.0 / ppm, originMm.y, 0, 0, 1};
    }
};

cv::Mat warpCanvas(const cv::Mat& grey, const cv::Matx33d& mmToImage, const Canvas& canvas)
{
    cv::Mat out;
    cv::warpPerspective(grey, out, cv::Mat(mmToImage * canvas.canvasToMm()), canvas.size,
                        cv::INTER_AREA | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
    return out;
}

float typicalRadiusMm(const SheetLayout& layout)
{
    float sum = 0;
    for (const BubbleGrid& g : layout.grids) sum += g.radiusMm;
    return layout.grids.empty() ? 2.5f : sum / static_cast<float>(layout.grids.size());
}

// Ink above the paper around it, blurred by about a bubble radius: pencil, pen and print alike,
// whatever the light, so that the match tolerates an offset of about a radius.
cv::Mat inkMap(const cv::Mat& flat, double radiusPx)
{
    const int window = std::max(3, static_cast<int>(std::lround(radiusPx * 8)) | 1);
    cv::Mat background;
    cv::blur(flat, background, {window, window});
    cv::Mat ink = background - flat;  // saturates at 0 where the paper is lighter than around it
    cv::Mat out;
    ink.convertTo(out, CV_32F);
    const double sigma = std::max(0.8, radiusPx / 2);
    cv::GaussianBlur(out, out, {0, 0}, sigma);
    return out;
}

// The layout's bubbles as discs, blurred as the ink map is: `scale` times their size about the
// canvas origin.
cv::Mat discTemplate(const std::vector<const BubbleGrid*>& grids, const Canvas& canvas, double scale)
{
    cv::Mat t = cv::Mat::zeros(canvas.size, CV_32F);
    double radiusPx = 1;
    for (const BubbleGrid* g : grids) {
        radiusPx = g->radiusMm * canvas.ppm * scale;
        for (const cv::Point2f& c : g->centresMm) {
            const cv::Point2d px((c.x - canvas.originMm.x) * canvas.ppm * scale, (c.y - canvas.originMm.y) * canvas.ppm * scale);
            cv::circle(t, cv::Point(static_cast<int>(std::lround(px.x * 8)), static_cast<int>(std::lround(px.y * 8))),
                       static_cast<int>(std::lround(radiusPx * 8)), cv::Scalar(1.0), cv::FILLED, cv::LINE_AA, 3);
        }
    }
    cv::GaussianBlur(t, t, {0, 0}, std::max(0.8, radiusPx / 2));
    return t;
}

struct Match {
    cv::Point2d offsetPx;  // where the template's origin lies on the search canvas
    double score = -1;
    double scale = 1;
};

Match bestMatch(const cv::Mat& search, const cv::Mat& templ, double scale)
{
    Match m;
    m.scale = scale;
    if (templ.cols > search.cols || templ.rows > search.rows) return m;
    cv::Mat scores;
    cv::matchTemplate(search, templ, scores, cv::TM_CCOEFF_NORMED);
    cv::Point best;
    cv::minMaxLoc(scores, nullptr, &m.score, nullptr, &best);
    m.offsetPx = best;
    return m;
}

std::vector<const BubbleGrid*> allGrids(const SheetLayout& layout)
{
    std::vector<const BubbleGrid*> grids;
    for (const BubbleGrid& g : layout.grids) grids.push_back(&g);
    return grids;
}

// The page corners on the paper outline, turned by `halfTurns` half turns.
cv::Matx33d outlineEstimate(const SheetLayout& layout, const PaperGuess& paper, int halfTurns)
{
    const float w = layout.pageMm.width, h = layout.pageMm.height;
    std::vector<cv::Point2f> page = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    std::vector<cv::Point2f> image(paper.corners.begin(), paper.corners.end());
    std::rotate(image.begin(), image.begin() + 2 * (halfTurns % 2), image.end());
    return cv::Matx33d(cv::getPerspectiveTransform(page, image));
}

// The page found on a canvas around the outline's estimate: the similarity (scale about the page
// origin, then shift) that best lays the layout's discs on the sheet's ink.
struct PageMatch {
    cv::Matx33d mmToImage;
    double score = -1;
};

PageMatch matchPage(const cv::Mat& grey, const SheetLayout& layout, const cv::Matx33d& estimate,
                    const LayoutRegistrationParameters& p, bool allScales)
{
    const double ppm = p.searchPixelsPerMm;
    const cv::Point2f margin(static_cast<float>(layout.pageMm.width * p.searchMargin),
                             static_cast<float>(layout.pageMm.height * p.searchMargin));
    const Canvas search{-margin,
                        {static_cast<int>(std::lround((layout.pageMm.width + 2 * margin.x) * ppm)),
                         static_cast<int>(std::lround((layout.pageMm.height + 2 * margin.y) * ppm))},
                        ppm};
    const double radiusPx = typicalRadiusMm(layout) * ppm;
    const cv::Mat ink = inkMap(warpCanvas(grey, estimate, search), radiusPx);
    const Canvas page{{0, 0},
                      {static_cast<int>(std::lround(layout.pageMm.width * ppm)), static_cast<int>(std::lround(layout.pageMm.height * ppm))},
                      ppm};
    const std::vector<const BubbleGrid*> grids = allGrids(layout);
    Match best;
    for (const double scale : p.scales) {
        if (!allScales && scale != 1.0) continue;
        Canvas scaled = page;
        scaled.size = {static_cast<int>(std::lround(page.size.width * scale)), static_cast<int>(std::lround(page.size.height * scale))};
        const Match m = bestMatch(ink, discTemplate(grids, scaled, scale), scale);
        if (m.score > best.score) best = m;
    }
    // Page mm -> search-canvas mm: scaled about the page origin, then shifted by the match.
    const double tx = best.offsetPx.x / ppm - margin.x, ty = best.offsetPx.y / ppm - margin.y;
    const cv::Matx33d correction(best.scale, 0, tx, 0, best.scale, ty, 0, 0, 1);
    return {estimate * correction, best.score};
}

// Each grid moved to where its own discs fit best within `gridSearchMm`; its corner bubbles
// become the points the page's perspective is fitted to.
std::vector<PointPair> gridCorners(const cv::Mat& grey, const SheetLayout& layout, const cv::Matx33d& mmToImage,
                                   const LayoutRegistrationParameters& p)
{
    std::vector<PointPair> pairs;
    const double ppm = p.gridPixelsPerMm;
    for (const BubbleGrid& grid : layout.grids) {
        if (grid.centresMm.empty()) continue;
        cv::Rect2f box = cv::boundingRect(grid.centresMm);
        const float pad = grid.radiusMm * 2;
        box = {box.x - pad, box.y - pad, box.width + 2 * pad, box.height + 2 * pad};
        const float reach = static_cast<float>(p.gridSearchMm);
        const Canvas search{{box.x - reach, box.y - reach},
                            {static_cast<int>(std::lround((box.width + 2 * reach) * ppm)),
                             static_cast<int>(std::lround((box.height + 2 * reach) * ppm))},
                            ppm};
        const Canvas own{{box.x, box.y},
                         {static_cast<int>(std::lround(box.width * ppm)), static_cast<int>(std::lround(box.height * ppm))},
                         ppm};
        const cv::Mat ink = inkMap(warpCanvas(grey, mmToImage, search), grid.radiusMm * ppm);
        const Match m = bestMatch(ink, discTemplate({&grid}, own, 1.0), 1.0);
        if (m.score <= 0) continue;
        const cv::Point2f shiftMm(static_cast<float>(m.offsetPx.x / ppm - reach), static_cast<float>(m.offsetPx.y / ppm - reach));
        const int corners[][2] = {{0, 0}, {0, grid.columns - 1}, {grid.rows - 1, 0}, {grid.rows - 1, grid.columns - 1}};
        for (const auto& rc : corners) {
            const cv::Point2f printed = grid.centre(rc[0], rc[1]);
            pairs.push_back({printed, mapPoint(mmToImage, printed + shiftMm)});
        }
    }
    return pairs;
}

double meanOnCircle(const cv::Mat& flat, cv::Point2f centre, double radius, int samples)
{
    double sum = 0;
    int n = 0;
    for (int i = 0; i < samples; ++i) {
        const double a = 2 * pi * i / samples;
        const int x = static_cast<int>(std::lround(centre.x + radius * std::cos(a)));
        const int y = static_cast<int>(std::lround(centre.y + radius * std::sin(a)));
        if (x < 0 || y < 0 || x >= flat.cols || y >= flat.rows) continue;
        sum += flat.at<uint8_t>(y, x);
        ++n;
    }
    return n ? sum / n : 255.0;
}

Outcome<LayoutPlacement> registerTurned(const cv::Mat& grey, const SheetLayout& layout, const PaperGuess& paper, int halfTurns,
                                        const LocatorParameters& locator, const LayoutRegistrationParameters& p)
{
    const cv::Matx33d estimate = outlineEstimate(layout, paper, halfTurns);
    PageMatch page = matchPage(grey, layout, estimate, p, false);
    LayoutPlacement placement;
    const auto settle = [&](const cv::Matx33d& start) {
        PagePlacement refined{start, {}, 0, 0};
        const double scale = localScale(start, {layout.pageMm.width / 2, layout.pageMm.height / 2});
        const std::vector<PointPair> pairs = gridCorners(grey, layout, start, p);
        if (pairs.size() >= 4) refined.mmToImage = fitPageTransform(pairs, true, scale, locator.registration).value_or(start);
        for (int pass = 0; pass < p.refinements; ++pass) refined.mmToImage = refineByGrids(grey, layout, refined, locator);
        const double ppm = locator.refinePixelsPerMm;
        const RingEvidence evidence = ringEvidence(warpFlat(grey, refined.mmToImage, layout.pageMm, ppm), ppm, layout, p.minRingContrast);
        return std::pair{refined.mmToImage, evidence};
    };
    auto [mmToImage, evidence] = settle(page.mmToImage);
    if (evidence.share < p.minRingShare) {
        // The outline is not the learned page's (a scan's frame against a photo's paper edge):
        // search the page's size too.
        PageMatch wide = matchPage(grey, layout, estimate, p, true);
        auto [wideMap, wideEvidence] = settle(wide.mmToImage);
        if (wideEvidence.share > evidence.share) {
            mmToImage = wideMap;
            evidence = wideEvidence;
            page = wide;
        }
    }
    placement.mmToImage = mmToImage;
    placement.ringShare = evidence.share;
    placement.pageCorrelation = page.score;
    if (page.score < p.minPageCorrelation || evidence.share < p.minRingShare || evidence.weakestGridShare < p.minGridShare)
        return EngineFailure{status::layoutMismatch, "Kağıt seçilen form tanımına uymuyor: tanımdaki kabarcıklar kağıtta bulunamadı",
                             "rings seen " + std::to_string(evidence.share) + ", weakest grid " + std::to_string(evidence.weakestGridShare)
                                 + ", page correlation " + std::to_string(page.score)};
    return placement;
}

}  // namespace

RingEvidence ringEvidence(const cv::Mat& flat, double ppm, const SheetLayout& layout, double minContrast)
{
    RingEvidence evidence;
    evidence.weakestGridShare = layout.grids.empty() ? 0.0 : 1.0;
    size_t seen = 0, total = 0;
    for (const BubbleGrid& grid : layout.grids) {
        const double r = grid.radiusMm * ppm;
        const int samples = std::max(12, static_cast<int>(2 * pi * r));
        size_t gridSeen = 0;
        for (const cv::Point2f& c : grid.centresMm) {
            const cv::Point2f px(static_cast<float>(c.x * ppm), static_cast<float>(c.y * ppm));
            // Thin print lies on one of these circles even where the layout is a fraction off.
            double ring = 255;
            for (const double share : {0.85, 1.0, 1.15}) ring = std::min(ring, meanOnCircle(flat, px, r * share, samples));
            const double outside = meanOnCircle(flat, px, r * 1.6, samples);
            if (outside - ring >= minContrast) ++gridSeen;
        }
        seen += gridSeen;
        total += grid.centresMm.size();
        if (!grid.centresMm.empty())
            evidence.weakestGridShare = std::min(evidence.weakestGridShare, static_cast<double>(gridSeen) / grid.centresMm.size());
    }
    evidence.share = total ? static_cast<double>(seen) / total : 0.0;
    return evidence;
}

Outcome<LayoutPlacement> registerToLayout(const cv::Mat& grey, const SheetLayout& layout, const PaperGuess& paper,
                                          const LocatorParameters& locator, const LayoutRegistrationParameters& p)
{
    Outcome<LayoutPlacement> upright = registerTurned(grey, layout, paper, 0, locator, p);
    if (!failed(upright)) return upright;
    Outcome<LayoutPlacement> turned = registerTurned(grey, layout, paper, 1, locator, p);
    return failed(turned) ? upright : turned;
}

}  // namespace kavrix::engine
