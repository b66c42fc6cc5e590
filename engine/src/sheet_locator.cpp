#include "omr_engine/sheet_locator.h"

#include "omr_engine/grid_alignment.h"
#include "omr_engine/page_outline.h"
#include "omr_engine/timing_track.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <span>

namespace kavrix::engine {
namespace {

double distance(cv::Point2f a, cv::Point2f b) { return std::hypot(a.x - b.x, a.y - b.y); }

cv::Matx33d quadTransform(const std::array<cv::Point2f, 4>& from, const std::array<cv::Point2f, 4>& to) {
    return cv::Matx33d(cv::getPerspectiveTransform(from.data(), to.data()));
}

std::array<cv::Point2f, 4> rectCorners(const cv::Rect2f& r) {
    return {r.tl(), cv::Point2f(r.x + r.width, r.y), r.br(), cv::Point2f(r.x, r.y + r.height)};
}

// The page corners in image order turned so that the first is the page's own top-left:
// the QR code's corners tell which image corner that is.
Quad pageCornersUpright(const Quad& imageOrder, const QrSymbol& qr) {
    const cv::Point2f top = qr.corners[1] - qr.corners[0];
    const double angle = std::atan2(top.y, top.x);  // 0 upright, pi/2 turned clockwise
    const int quarterTurns = static_cast<int>(std::lround(angle / (CV_PI / 2))) & 3;
    Quad turned;
    for (int i = 0; i < 4; ++i)
        turned[static_cast<size_t>(i)] = imageOrder[static_cast<size_t>((i + quarterTurns) & 3)];
    return turned;
}

MarkSearch searchMarks(const cv::Mat& grey, const SheetLayout& layout, const cv::Matx33d& estimate,
                       const LocatorParameters& p) {
    return layout.timingTrack ? findTimingTrack(grey, layout, estimate, p.timingTrack)
                              : findMarks(grey, layout, estimate, p.registration);
}

}  // namespace

PaperGuess guessPaper(const cv::Mat& grey, const std::optional<std::array<double, 8>>& fractions,
                      const LocatorParameters& p) {
    if (fractions) {
        std::array<cv::Point2f, 4> points;
        for (size_t i = 0; i < 4; ++i)
            points[i] = cv::Point2f(static_cast<float>((*fractions)[2 * i] * grey.cols),
                                    static_cast<float>((*fractions)[2 * i + 1] * grey.rows));
        return {orderCorners(points), "manual", true};
    }
    const PaperSearch search = findPaper(grey, p.paper);
    if (!search.found) return {search.corners, "none", false};
    return {search.corners, "auto", !hugsFrame(search.corners, grey.size(), p.frameMargin)};
}

cv::Mat warpQuad(const cv::Mat& grey, const Quad& q, int longSide, cv::Matx33d* flatToImage) {
    const double width = 0.5 * (distance(q[0], q[1]) + distance(q[3], q[2]));
    const double height = 0.5 * (distance(q[0], q[3]) + distance(q[1], q[2]));
    const double scale = longSide / std::max({width, height, 1.0});
    const cv::Size size(std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale)));
    const std::array<cv::Point2f, 4> flat = {
        cv::Point2f(0, 0), cv::Point2f(static_cast<float>(size.width), 0),
        cv::Point2f(static_cast<float>(size.width), static_cast<float>(size.height)),
        cv::Point2f(0, static_cast<float>(size.height))};
    const cv::Matx33d toImage = quadTransform(flat, q);
    if (flatToImage) *flatToImage = toImage;
    cv::Mat out;
    cv::warpPerspective(grey, out, cv::Mat(toImage), size, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);
    return out;
}

// A part of the rough canvas drawn straight from the image at `scale` times the canvas resolution.
cv::Mat warpRegion(const cv::Mat& grey, const cv::Matx33d& flatToImage, const cv::Rect& region, double scale,
                   cv::Matx33d& regionToImage) {
    const cv::Matx33d regionToFlat(1.0 / scale, 0, region.x, 0, 1.0 / scale, region.y, 0, 0, 1);
    regionToImage = flatToImage * regionToFlat;
    const cv::Size size(static_cast<int>(region.width * scale), static_cast<int>(region.height * scale));
    cv::Mat out;
    cv::warpPerspective(grey, out, cv::Mat(regionToImage), size, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);
    return out;
}

// The corners read again on the image itself: the canvas is coarser than a scan, and the corners
// carry the page's scale when its edges are not seen.
QrSymbol sharpenedQr(const cv::Mat& grey, const QrSymbol& found, const LocatorParameters& p) {
    cv::Rect2f box = cv::boundingRect(std::vector<cv::Point2f>(found.corners.begin(), found.corners.end()));
    const float grow = static_cast<float>(p.qrRefineMargin) * std::max(box.width, box.height);
    const cv::Rect region =
        cv::Rect(cv::Point(static_cast<int>(box.x - grow), static_cast<int>(box.y - grow)),
                 cv::Point(static_cast<int>(box.br().x + grow), static_cast<int>(box.br().y + grow))) &
        cv::Rect(0, 0, grey.cols, grey.rows);
    auto again = readQr(grey(region));
    if (!again || again->text != found.text) return found;
    for (auto& c : again->corners) c += cv::Point2f(static_cast<float>(region.x), static_cast<float>(region.y));
    return *again;
}

namespace {

// The resolutions the corners where our forms print the code are searched at.
std::span<const double> cornerScales(const LocatorParameters& p, QrSearch search) {
    const std::span<const double> all(p.qrScales);
    switch (search) {
        case QrSearch::wherePrinted:
        case QrSearch::everywhere:
            return all;
        case QrSearch::wherePrintedFirstScale:
            return all.first(1);
        case QrSearch::wherePrintedOtherScales:
            return all.subspan(1);
        case QrSearch::beyondPrinted:
            break;
    }
    return {};
}

bool onlyWherePrinted(QrSearch search) {
    return search == QrSearch::wherePrinted || search == QrSearch::wherePrintedFirstScale ||
           search == QrSearch::wherePrintedOtherScales;
}

}  // namespace

std::optional<QrSymbol> findSheetQr(const cv::Mat& grey, const PaperGuess& paper, const LocatorParameters& p,
                                    QrSearch search) {
    const Quad& q = paper.corners;
    const double width = 0.5 * (distance(q[0], q[1]) + distance(q[3], q[2]));
    const double height = 0.5 * (distance(q[0], q[3]) + distance(q[1], q[2]));
    const double fit = p.roughLongSide / std::max({width, height, 1.0});
    const int w = std::max(1, static_cast<int>(width * fit));
    const int h = std::max(1, static_cast<int>(height * fit));
    const std::array<cv::Point2f, 4> canvas = {cv::Point2f(0, 0), cv::Point2f(static_cast<float>(w), 0),
                                               cv::Point2f(static_cast<float>(w), static_cast<float>(h)),
                                               cv::Point2f(0, static_cast<float>(h))};
    const cv::Matx33d flatToImage = quadTransform(canvas, q);
    const int cw = static_cast<int>(p.qrCornerWidth * w);
    const int ch = static_cast<int>(p.qrCornerHeight * h);
    // Upright, upside down, and the two quarter turns of a portrait form seen as landscape.
    const cv::Rect candidates[] = {{w - cw, 0, cw, ch}, {0, h - ch, cw, ch}, {w - ch, h - cw, ch, cw}, {0, 0, ch, cw}};
    // Modules resampled to some sizes defeat the finder patterns; another scale reads them.
    for (double scale : cornerScales(p, search))
        for (const cv::Rect& crop : candidates) {
            const cv::Rect clipped = crop & cv::Rect(0, 0, w, h);
            if (clipped.area() == 0) continue;
            cv::Matx33d regionToImage;
            const cv::Mat region = warpRegion(grey, flatToImage, clipped, scale, regionToImage);
            if (auto found = readQr(region)) {
                for (auto& c : found->corners) c = mapPoint(regionToImage, c);
                return sharpenedQr(grey, *found, p);
            }
        }
    if (onlyWherePrinted(search)) return std::nullopt;
    cv::Matx33d roughToImage;
    const cv::Mat rough = warpRegion(grey, flatToImage, cv::Rect(0, 0, w, h), 1.0, roughToImage);
    if (auto found = readQr(rough, true)) {
        for (auto& c : found->corners) c = mapPoint(roughToImage, c);
        return sharpenedQr(grey, *found, p);
    }
    // The paper outline may be wrong (a hard shadow cuts it): the whole image, last.
    const double reduce = std::min(1.0, static_cast<double>(p.wholeImageLongSide) / std::max(grey.cols, grey.rows));
    cv::Mat whole = grey;
    if (reduce < 1.0) cv::resize(grey, whole, cv::Size(), reduce, reduce, cv::INTER_AREA);
    if (auto found = readQr(whole, true)) {
        for (auto& c : found->corners) c *= static_cast<float>(1.0 / reduce);
        return sharpenedQr(grey, *found, p);
    }
    return std::nullopt;
}

namespace {

struct Candidate {
    cv::Matx33d estimate;
    std::vector<PointPair> pageCorners;  // only for the paper outline's estimate
};

// A fit of the print (marks and QR corners) with the paper outline's corners, which carry the
// perspective of a photo; when the print does not agree with that fit (a shadow across the sheet
// moves an outline corner by centimetres) the print is fitted alone.
std::optional<cv::Matx33d> fitPrint(const std::vector<PointPair>& print, const std::vector<PointPair>& pageCorners,
                                    bool printHasPerspective, double scale, const LocatorParameters& p) {
    if (!pageCorners.empty()) {
        std::vector<PointPair> all = print;
        all.insert(all.end(), pageCorners.begin(), pageCorners.end());
        if (const auto fitted = fitPageTransform(all, true, scale, p.registration)) {
            size_t agreeing = 0;
            for (const PointPair& point : print) {
                const cv::Point2f d = mapPoint(*fitted, point.mm) - point.image;
                if (std::hypot(d.x, d.y) <= p.registration.outlierMm * scale) ++agreeing;
            }
            if (static_cast<double>(agreeing) >= p.printAgreement * static_cast<double>(print.size())) return fitted;
        }
    }
    return fitPageTransform(print, printHasPerspective, scale, p.registration);
}

}  // namespace

std::optional<PagePlacement> placePage(const cv::Mat& grey, const SheetLayout& layout, const PaperGuess& paper,
                                       const std::optional<QrSymbol>& qr, const LocatorParameters& p) {
    const std::array<cv::Point2f, 4> pageMm = {cv::Point2f(0, 0), cv::Point2f(layout.pageMm.width, 0),
                                               cv::Point2f(layout.pageMm.width, layout.pageMm.height),
                                               cv::Point2f(0, layout.pageMm.height)};
    // Corner squares fix a perspective by themselves. A timing track lies on one line, but with
    // the QR code's four corners across the page from it the perspective is fixed too: an affine
    // fit of a photo taken at a slant left the blocks far from both a centimetre off.
    const bool printHasPerspective =
        layout.timingTrack ? qr.has_value() && layout.qrBoxMm.area() > 0 : layout.registrationMarksMm.size() >= 4;

    // 1. First estimates: the paper outline when seen (else the image frame of a scan), and the QR
    //    code alone. Each is fitted to the print found under it; the fit that agrees with the most
    //    of the print wins, the QR corners counting most: a page shifted by one timing row finds as
    //    many marks as the true place, but its QR code lands elsewhere.
    std::vector<Candidate> candidates;
    std::vector<PointPair> qrCorners;
    if (paper.edgesVisible) {
        const Quad upright = qr ? pageCornersUpright(paper.corners, *qr) : paper.corners;
        Candidate c{quadTransform(pageMm, upright), {}};
        for (size_t i = 0; i < 4; ++i) c.pageCorners.push_back({pageMm[i], upright[i]});
        candidates.push_back(c);
    } else if (qr) {
        candidates.push_back({quadTransform(pageMm, pageCornersUpright(fullImageQuad(grey.size()), *qr)), {}});
    }
    if (qr && layout.qrBoxMm.area() > 0) {
        const auto box = rectCorners(layout.qrBoxMm);
        const cv::Matx33d fromCode = quadTransform(box, qr->corners);
        candidates.push_back({fromCode, {}});
        for (size_t i = 0; i < 4; ++i) qrCorners.push_back({box[i], qr->corners[i]});
        // The code's own perspective, carried from its few centimetres over the whole page, can
        // put the track a centimetre off in a photo; its affine part alone is another start.
        const cv::Point2f middle = (box[0] + box[2]) * 0.5f;
        if (const auto affine = fitPageTransform(qrCorners, false, localScale(fromCode, middle), p.registration))
            candidates.push_back({*affine, {}});
    }
    if (candidates.empty()) return std::nullopt;

    PagePlacement placement{candidates.front().estimate, {}};
    const Candidate* chosen = &candidates.front();
    int bestAgreement = -1;
    const int fullAgreement =
        static_cast<int>(qrCorners.size()) * p.anchorWeight + static_cast<int>(layout.registrationMarksMm.size());
    for (const Candidate& candidate : candidates) {
        const MarkSearch found = searchMarks(grey, layout, candidate.estimate, p);
        std::vector<PointPair> print = qrCorners;
        print.insert(print.end(), found.found.begin(), found.found.end());
        const double scale = localScale(candidate.estimate, {layout.pageMm.width / 2, layout.pageMm.height / 2});
        const cv::Matx33d fitted =
            fitPrint(print, candidate.pageCorners, printHasPerspective, scale, p).value_or(candidate.estimate);
        int agreement = 0;
        for (size_t i = 0; i < print.size(); ++i) {
            const cv::Point2f d = mapPoint(fitted, print[i].mm) - print[i].image;
            if (std::hypot(d.x, d.y) <= p.registration.outlierMm * scale)
                agreement += i < qrCorners.size() ? p.anchorWeight : 1;
        }
        if (agreement > bestAgreement) {
            bestAgreement = agreement;
            chosen = &candidate;
            placement.mmToImage = fitted;
        }
        // Every mark found and all the print agreeing: no later start can agree more, and each
        // costs a search of the marks.
        if (bestAgreement == fullAgreement) break;
    }

    // 2. Look for the marks again under the chosen fit and fit once more.
    const MarkSearch marks = searchMarks(grey, layout, placement.mmToImage, p);
    std::vector<PointPair> print = qrCorners;
    print.insert(print.end(), marks.found.begin(), marks.found.end());
    const double scale = localScale(placement.mmToImage, {layout.pageMm.width / 2, layout.pageMm.height / 2});
    if (const auto fitted = fitPrint(print, chosen->pageCorners, printHasPerspective, scale, p))
        placement.mmToImage = *fitted;

    // 3. The paper's own edges, found near the fit, carry the perspective that the print alone
    //    (a timing track on one edge, a QR code in one corner) cannot.
    if (const auto outline = findPageOutline(grey, placement.mmToImage, layout.pageMm, p.outline)) {
        std::vector<PointPair> edges;
        for (size_t i = 0; i < 4; ++i) edges.push_back({pageMm[i], (*outline)[i]});
        if (const auto fitted = fitPrint(print, edges, printHasPerspective, scale, p)) placement.mmToImage = *fitted;
    }
    placement.print = std::move(print);
    return placement;
}

cv::Matx33d refineByGrids(const cv::Mat& grey, const SheetLayout& layout, const PagePlacement& placement,
                          const LocatorParameters& p) {
    // 1. Where the grids' rings really are on a flat drawn with the current fit.
    const cv::Mat flat = warpFlat(grey, placement.mmToImage, layout.pageMm, p.refinePixelsPerMm);
    GridAlignmentParameters wide = p.refineAlignment;
    const SheetLayout aligned = alignGrids(flat, p.refinePixelsPerMm, layout, wide);

    // 2. The corner bubbles of every grid become points of the page, spread over all of it, which
    //    fix the perspective that marks on one edge cannot.
    std::vector<PointPair> pairs = placement.print;
    for (size_t g = 0; g < layout.grids.size(); ++g) {
        const BubbleGrid& grid = layout.grids[g];
        if (grid.rows < 1 || grid.columns < 1) continue;
        const int corners[][2] = {{0, 0}, {0, grid.columns - 1}, {grid.rows - 1, 0}, {grid.rows - 1, grid.columns - 1}};
        for (const auto& rc : corners) {
            const cv::Point2f printed = grid.centre(rc[0], rc[1]);
            const cv::Point2f seen = aligned.grids[g].centre(rc[0], rc[1]);
            pairs.push_back({printed, mapPoint(placement.mmToImage, seen)});
        }
    }
    const double scale = localScale(placement.mmToImage, {layout.pageMm.width / 2, layout.pageMm.height / 2});
    return fitPageTransform(pairs, true, scale, p.registration).value_or(placement.mmToImage);
}

namespace {

cv::Size flatSize(cv::Size2f pageMm, double pixelsPerMm) {
    return {static_cast<int>(std::lround(pageMm.width * pixelsPerMm)),
            static_cast<int>(std::lround(pageMm.height * pixelsPerMm))};
}

// A flat of the page drawn only within `part` (flat pixels), white elsewhere: the grids leave
// much of a page unread, and drawing costs as much as the search.
cv::Mat warpFlatPart(const cv::Mat& grey, const cv::Matx33d& mmToImage, cv::Size2f pageMm, double pixelsPerMm,
                     const cv::Rect& part) {
    const cv::Size size = flatSize(pageMm, pixelsPerMm);
    cv::Mat flat(size, CV_8U, cv::Scalar(255));
    const cv::Rect drawn = part & cv::Rect(cv::Point(), size);
    if (drawn.empty()) return flat;
    const cv::Matx33d partToMm(1.0 / pixelsPerMm, 0, drawn.x / pixelsPerMm, 0, 1.0 / pixelsPerMm, drawn.y / pixelsPerMm,
                               0, 0, 1);
    cv::Mat target = flat(drawn);
    cv::warpPerspective(grey, target, cv::Mat(mmToImage * partToMm), drawn.size(),
                        cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
    return flat;
}

}  // namespace

cv::Matx33d placeByGridRings(const cv::Mat& grey, const SheetLayout& layout, const PagePlacement& placement,
                             const GridPlacementParameters& p, const RegistrationParameters& registration) {
    cv::Matx33d mmToImage = placement.mmToImage;
    for (const GridSearchPass& pass : p.passes) {
        GridShiftSearch search = p.search;
        search.reachMm = pass.reachMm;
        const cv::Mat flat = warpFlatPart(grey, mmToImage, layout.pageMm, pass.pixelsPerMm,
                                          gridShiftSearchArea(pass.pixelsPerMm, layout, search, p.rings));
        const std::vector<GridShift> shifts = searchGridShifts(flat, pass.pixelsPerMm, layout, search, p.rings);
        // The corner bubbles of every grid placed by its rings, with the print the fit rests on.
        std::vector<PointPair> pairs = placement.print;
        int grids = 0;
        bool moved = false;
        for (size_t g = 0; g < layout.grids.size(); ++g) {
            const BubbleGrid& grid = layout.grids[g];
            if (!shifts[g].placed) continue;
            ++grids;
            moved = moved || shifts[g].shiftMm != cv::Point2f();
            const int corners[][2] = {
                {0, 0}, {0, grid.columns - 1}, {grid.rows - 1, 0}, {grid.rows - 1, grid.columns - 1}};
            for (const auto& rc : corners) {
                const cv::Point2f printed = grid.centre(rc[0], rc[1]);
                pairs.push_back({printed, mapPoint(mmToImage, printed + shifts[g].shiftMm)});
            }
        }
        // Every grid where the page puts it: the placement stands, and finer passes would only
        // repeat what the alignment of each grid does.
        if (grids < p.minGrids || !moved) return mmToImage;
        const double scale = localScale(mmToImage, {layout.pageMm.width / 2, layout.pageMm.height / 2});
        if (const auto fitted = fitPageTransform(pairs, true, scale, registration)) mmToImage = *fitted;
    }
    return mmToImage;
}

cv::Mat warpFlat(const cv::Mat& grey, const cv::Matx33d& mmToImage, cv::Size2f pageMm, double pixelsPerMm) {
    const cv::Matx33d flatToMm(1.0 / pixelsPerMm, 0, 0, 0, 1.0 / pixelsPerMm, 0, 0, 0, 1);
    const cv::Size size = flatSize(pageMm, pixelsPerMm);
    cv::Mat flat;
    cv::warpPerspective(grey, flat, cv::Mat(mmToImage * flatToMm), size, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);
    return flat;
}

}  // namespace kavrix::engine
