#include "omr_engine/sheet_locator.h"

#include "omr_engine/timing_track.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace kavrix::engine {
namespace {

double distance(cv::Point2f a, cv::Point2f b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool hugsFrame(const Quad& q, cv::Size size, double margin)
{
    const double mx = margin * size.width;
    const double my = margin * size.height;
    return q[0].x < mx && q[0].y < my && q[1].x > size.width - 1 - mx && q[1].y < my
        && q[2].x > size.width - 1 - mx && q[2].y > size.height - 1 - my && q[3].x < mx && q[3].y > size.height - 1 - my;
}

cv::Matx33d quadTransform(const std::array<cv::Point2f, 4>& from, const std::array<cv::Point2f, 4>& to)
{
    return cv::Matx33d(cv::getPerspectiveTransform(from.data(), to.data()));
}

std::array<cv::Point2f, 4> rectCorners(const cv::Rect2f& r)
{
    return {r.tl(), cv::Point2f(r.x + r.width, r.y), r.br(), cv::Point2f(r.x, r.y + r.height)};
}

// The page corners in image order turned so that the first is the page's own top-left:
// the QR code's corners tell which image corner that is.
Quad pageCornersUpright(const Quad& imageOrder, const QrSymbol& qr)
{
    const cv::Point2f top = qr.corners[1] - qr.corners[0];
    const double angle = std::atan2(top.y, top.x);  // 0 upright, pi/2 turned clockwise
    const int quarterTurns = static_cast<int>(std::lround(angle / (CV_PI / 2))) & 3;
    Quad turned;
    for (int i = 0; i < 4; ++i) turned[static_cast<size_t>(i)] = imageOrder[static_cast<size_t>((i + quarterTurns) & 3)];
    return turned;
}

MarkSearch searchMarks(const cv::Mat& grey, const SheetLayout& layout, const cv::Matx33d& estimate, const LocatorParameters& p)
{
    return layout.timingTrack ? findTimingTrack(grey, layout, estimate, p.timingTrack) : findMarks(grey, layout, estimate, p.registration);
}

}  // namespace

PaperGuess guessPaper(const cv::Mat& grey, const std::optional<std::array<double, 8>>& fractions,
                      const LocatorParameters& p)
{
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

cv::Mat warpQuad(const cv::Mat& grey, const Quad& q, int longSide, cv::Matx33d* flatToImage)
{
    const double width = 0.5 * (distance(q[0], q[1]) + distance(q[3], q[2]));
    const double height = 0.5 * (distance(q[0], q[3]) + distance(q[1], q[2]));
    const double scale = longSide / std::max({width, height, 1.0});
    const cv::Size size(std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale)));
    const std::array<cv::Point2f, 4> flat = {cv::Point2f(0, 0), cv::Point2f(static_cast<float>(size.width), 0),
                                             cv::Point2f(static_cast<float>(size.width), static_cast<float>(size.height)),
                                             cv::Point2f(0, static_cast<float>(size.height))};
    const cv::Matx33d toImage = quadTransform(flat, q);
    if (flatToImage) *flatToImage = toImage;
    cv::Mat out;
    cv::warpPerspective(grey, out, cv::Mat(toImage), size, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
    return out;
}

// A part of the rough canvas drawn straight from the image at `scale` times the canvas resolution.
cv::Mat warpRegion(const cv::Mat& grey, const cv::Matx33d& flatToImage, const cv::Rect& region, double scale,
                   cv::Matx33d& regionToImage)
{
    const cv::Matx33d regionToFlat(1.0 / scale, 0, region.x, 0, 1.0 / scale, region.y, 0, 0, 1);
    regionToImage = flatToImage * regionToFlat;
    const cv::Size size(static_cast<int>(region.width * scale), static_cast<int>(region.height * scale));
    cv::Mat out;
    cv::warpPerspective(grey, out, cv::Mat(regionToImage), size, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
    return out;
}

// The corners read again on the image itself: the canvas is coarser than a scan, and the corners
// carry the page's scale when its edges are not seen.
QrSymbol sharpenedQr(const cv::Mat& grey, const QrSymbol& found, const LocatorParameters& p)
{
    cv::Rect2f box = cv::boundingRect(std::vector<cv::Point2f>(found.corners.begin(), found.corners.end()));
    const float grow = static_cast<float>(p.qrRefineMargin) * std::max(box.width, box.height);
    const cv::Rect region = cv::Rect(cv::Point(static_cast<int>(box.x - grow), static_cast<int>(box.y - grow)),
                                     cv::Point(static_cast<int>(box.br().x + grow), static_cast<int>(box.br().y + grow)))
        & cv::Rect(0, 0, grey.cols, grey.rows);
    auto again = readQr(grey(region));
    if (!again || again->text != found.text) return found;
    for (auto& c : again->corners) c += cv::Point2f(static_cast<float>(region.x), static_cast<float>(region.y));
    return *again;
}

std::optional<QrSymbol> findSheetQr(const cv::Mat& grey, const PaperGuess& paper, const LocatorParameters& p)
{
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
    for (double scale : p.qrScales)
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
    cv::Matx33d roughToImage;
    const cv::Mat rough = warpRegion(grey, flatToImage, cv::Rect(0, 0, w, h), 1.0, roughToImage);
    if (auto found = readQr(rough, true)) {
        for (auto& c : found->corners) c = mapPoint(roughToImage, c);
        return found;
    }
    return std::nullopt;
}

std::optional<PagePlacement> placePage(const cv::Mat& grey, const SheetLayout& layout, const PaperGuess& paper,
                                       const std::optional<QrSymbol>& qr, const LocatorParameters& p)
{
    const std::array<cv::Point2f, 4> pageMm = {cv::Point2f(0, 0), cv::Point2f(layout.pageMm.width, 0),
                                               cv::Point2f(layout.pageMm.width, layout.pageMm.height),
                                               cv::Point2f(0, layout.pageMm.height)};
    const bool hasQrBox = qr && layout.qrBoxMm.area() > 0;

    // 1. First estimates: the paper edges when seen (else the image frame of a scan), and the QR
    //    code. Each is fitted to the marks found under it; the fit that agrees with the most points
    //    wins, the QR corners counting most: a page shifted by one timing row finds as many marks
    //    as the true place, but its QR code lands elsewhere.
    std::vector<cv::Matx33d> estimates;
    std::vector<PointPair> anchors;
    const Quad upright = qr ? pageCornersUpright(paper.corners, *qr) : paper.corners;
    if (paper.edgesVisible) {
        estimates.push_back(quadTransform(pageMm, upright));
        for (size_t i = 0; i < 4; ++i) anchors.push_back({pageMm[i], upright[i]});
    } else if (qr) {
        estimates.push_back(quadTransform(pageMm, pageCornersUpright(fullImageQuad(grey.size()), *qr)));
    }
    if (hasQrBox) {
        estimates.push_back(quadTransform(rectCorners(layout.qrBoxMm), qr->corners));
        const auto box = rectCorners(layout.qrBoxMm);
        for (size_t i = 0; i < 4; ++i) anchors.push_back({box[i], qr->corners[i]});
    }
    if (estimates.empty()) return std::nullopt;
    PagePlacement placement{estimates.front(), 0, static_cast<int>(layout.registrationMarksMm.size())};
    MarkSearch marks;
    int bestAgreement = -1;
    for (const cv::Matx33d& estimate : estimates) {
        MarkSearch found = searchMarks(grey, layout, estimate, p);
        std::vector<PointPair> pairs = anchors;
        pairs.insert(pairs.end(), found.found.begin(), found.found.end());
        const double scale = localScale(estimate, {layout.pageMm.width / 2, layout.pageMm.height / 2});
        const cv::Matx33d fitted = fitPageTransform(pairs, paper.edgesVisible, scale, p.registration).value_or(estimate);
        int agreement = 0;
        for (size_t i = 0; i < pairs.size(); ++i) {
            const cv::Point2f d = mapPoint(fitted, pairs[i].mm) - pairs[i].image;
            if (std::hypot(d.x, d.y) <= p.registration.outlierMm * scale) agreement += i < anchors.size() ? p.anchorWeight : 1;
        }
        if (agreement > bestAgreement) {
            bestAgreement = agreement;
            marks = std::move(found);
            placement.mmToImage = estimate;
        }
    }

    // 2. Fit the page to the marks and anchors, look for the marks again under the fit, and refit.
    constexpr int refinements = 2;
    for (int pass = 0; pass < refinements; ++pass) {
        if (pass > 0) marks = searchMarks(grey, layout, placement.mmToImage, p);
        std::vector<PointPair> pairs = anchors;
        pairs.insert(pairs.end(), marks.found.begin(), marks.found.end());
        const double scale = localScale(placement.mmToImage, {layout.pageMm.width / 2, layout.pageMm.height / 2});
        const auto fitted = fitPageTransform(pairs, paper.edgesVisible, scale, p.registration);
        if (!fitted) break;
        placement.mmToImage = *fitted;
        placement.marksFound = static_cast<int>(marks.found.size());
    }
    return placement;
}

cv::Mat warpFlat(const cv::Mat& grey, const cv::Matx33d& mmToImage, cv::Size2f pageMm, double pixelsPerMm)
{
    const cv::Matx33d flatToMm(1.0 / pixelsPerMm, 0, 0, 0, 1.0 / pixelsPerMm, 0, 0, 0, 1);
    const cv::Size size(static_cast<int>(std::lround(pageMm.width * pixelsPerMm)),
                        static_cast<int>(std::lround(pageMm.height * pixelsPerMm)));
    cv::Mat flat;
    cv::warpPerspective(grey, flat, cv::Mat(mmToImage * flatToMm), size, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);
    return flat;
}

}  // namespace kavrix::engine
