/*
 * Finds a sheet's printed registration marks in a grey image and fits the matrix that carries page
 * millimetres to image pixels. The search starts from an estimate of that matrix: each mark's
 * printed centre is mapped into the image, and a dark blob of the right size is looked for around
 * it. The pairs of printed and seen centres can then go to the fit, which solves once, drops the
 * pairs that land too far off and solves again. Nothing is kept between calls.
 */
#include "omr_engine/sheet_registration.h"

#include "omr_engine/homography_fit.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kavrix::engine {
namespace {

// Measured from centre to centre. A lone mark gets the largest float, so the caller's minimum
// falls back on the plain search radius.
float nearestNeighbourMm(const std::vector<cv::Rect2f>& marks, size_t index) {
    float best = std::numeric_limits<float>::max();
    const cv::Point2f c = (marks[index].tl() + marks[index].br()) * 0.5f;
    for (size_t j = 0; j < marks.size(); ++j) {
        if (j == index) continue;
        const cv::Point2f d = (marks[j].tl() + marks[j].br()) * 0.5f - c;
        best = std::min(best, std::hypot(d.x, d.y));
    }
    return best;
}

// The centroid of the solid dark blob of the expected size nearest the window's centre.
std::optional<cv::Point2f> findBlob(const cv::Mat& grey, cv::Point2f predicted, float radiusPx, float expectedArea,
                                    const RegistrationParameters& p) {
    // Clipped to the image, so a prediction well outside it leaves an empty window and ends in the
    // size test below. The far corner is exclusive, hence the + 1: a prediction of 100.6 with
    // radius 10 covers columns 90 to 110.
    const cv::Rect window =
        cv::Rect(
            cv::Point(static_cast<int>(predicted.x - radiusPx), static_cast<int>(predicted.y - radiusPx)),
            cv::Point(static_cast<int>(predicted.x + radiusPx) + 1, static_cast<int>(predicted.y + radiusPx) + 1)) &
        cv::Rect(0, 0, grey.cols, grey.rows);
    if (window.width < 4 || window.height < 4) return std::nullopt;
    cv::Mat mask;
    // Otsu picks the threshold from this window alone, so brightness elsewhere on the page has no
    // influence. The inversion turns dark pixels into the foreground that gets labelled. A window
    // without a mark is split as well, which is why the blobs still have to pass the tests below.
    cv::threshold(grey(window), mask, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
    std::optional<cv::Point2f> best;
    float bestDistance = std::numeric_limits<float>::max();
    // The prediction in window coordinates, as the centroids are. It is not the middle of the
    // window once that has been clipped at an image edge.
    const cv::Point2f centre = predicted - cv::Point2f(static_cast<float>(window.x), static_cast<float>(window.y));
    // Label 0 is the background.
    for (int i = 1; i < count; ++i) {
        const float area = static_cast<float>(stats.at<int>(i, cv::CC_STAT_AREA));
        const float box =
            static_cast<float>(stats.at<int>(i, cv::CC_STAT_WIDTH) * stats.at<int>(i, cv::CC_STAT_HEIGHT));
        // The fill test turns away thin or hollow shapes: 60 dark pixels in a 10 x 10 box fill
        // only 0.6 of it.
        if (area < p.minAreaRatio * expectedArea || area > p.maxAreaRatio * expectedArea || area < p.minFill * box)
            continue;
        const cv::Point2f c(static_cast<float>(centroids.at<double>(i, 0)),
                            static_cast<float>(centroids.at<double>(i, 1)));
        const float distance = std::hypot(c.x - centre.x, c.y - centre.y);
        if (distance < bestDistance) {
            bestDistance = distance;
            // Back from window to image coordinates.
            best = c + cv::Point2f(static_cast<float>(window.x), static_cast<float>(window.y));
        }
    }
    return best;
}

}  // namespace

// The division by w is what makes perspective work; for an affine matrix, with last row 0 0 1, w
// is 1.
cv::Point2f mapPoint(const cv::Matx33d& t, cv::Point2f p) {
    const double w = t(2, 0) * p.x + t(2, 1) * p.y + t(2, 2);
    const double x = (t(0, 0) * p.x + t(0, 1) * p.y + t(0, 2)) / w;
    const double y = (t(1, 0) * p.x + t(1, 1) * p.y + t(1, 2)) / w;
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Pixels per millimetre around one point, as the mean length of a 1 mm step in x and in y: steps
// of 8.0 and 8.4 pixels give 8.2. Under perspective this changes across the page, so it has to be
// taken at each mark.
double localScale(const cv::Matx33d& mmToImage, cv::Point2f mm) {
    const cv::Point2f a = mapPoint(mmToImage, mm);
    const cv::Point2f b = mapPoint(mmToImage, mm + cv::Point2f(1, 0));
    const cv::Point2f c = mapPoint(mmToImage, mm + cv::Point2f(0, 1));
    return 0.5 * (std::hypot(b.x - a.x, b.y - a.y) + std::hypot(c.x - a.x, c.y - a.y));
}

MarkSearch findMarks(const cv::Mat& grey, const SheetLayout& layout, const cv::Matx33d& mmToImage,
                     const RegistrationParameters& p) {
    MarkSearch search;
    const auto& marks = layout.registrationMarksMm;
    for (size_t i = 0; i < marks.size(); ++i) {
        const cv::Point2f centreMm = (marks[i].tl() + marks[i].br()) * 0.5f;
        const double scale = localScale(mmToImage, centreMm);
        // Closely spaced marks shrink the radius, so that a neighbour's blob is not taken for this
        // mark. With a fraction of 0.4 and marks 5 mm apart it is at most 2 mm.
        const float radiusMm = std::min(p.searchRadiusMm, p.neighbourFraction * nearestNeighbourMm(marks, i));
        // Area grows with the square of the scale: a 3 x 1 mm mark at 8 pixels per mm should cover
        // 3 * 64 = 192 pixels.
        const float expectedArea = static_cast<float>(marks[i].area() * scale * scale);
        const auto seen =
            findBlob(grey, mapPoint(mmToImage, centreMm), static_cast<float>(radiusMm * scale), expectedArea, p);
        if (seen)
            search.found.push_back({centreMm, *seen});
        else
            search.missedMm.push_back(marks[i]);
    }
    return search;
}

namespace {

// Least squares, then once more without the points that disagree. RANSAC is not used: the marks of
// a timing track lie on one line, and a random sample of them fits any horizontal scale, so the
// few points that fix it (QR corners) would be thrown out.
std::optional<cv::Matx33d> leastSquares(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to,
                                        bool perspective) {
    if (perspective) return fitHomography(from, to);
    // Each pair gives two equations in the six affine unknowns, one for image x in row 2i and one
    // for image y in row 2i + 1.
    cv::Mat a(static_cast<int>(from.size()) * 2, 6, CV_64F, cv::Scalar(0));
    cv::Mat b(static_cast<int>(from.size()) * 2, 1, CV_64F);
    for (int i = 0; i < static_cast<int>(from.size()); ++i) {
        const double row0[] = {from[static_cast<size_t>(i)].x, from[static_cast<size_t>(i)].y, 1, 0, 0, 0};
        const double row1[] = {0, 0, 0, from[static_cast<size_t>(i)].x, from[static_cast<size_t>(i)].y, 1};
        for (int k = 0; k < 6; ++k) {
            a.at<double>(2 * i, k) = row0[k];
            a.at<double>(2 * i + 1, k) = row1[k];
        }
        b.at<double>(2 * i) = to[static_cast<size_t>(i)].x;
        b.at<double>(2 * i + 1) = to[static_cast<size_t>(i)].y;
    }
    cv::Mat x;
    // SVD takes more equations than unknowns, and also points on one line, for which it still
    // returns some solution. Success here therefore does not show that the points fix the whole
    // plane.
    if (!cv::solve(a, b, x, cv::DECOMP_SVD)) return std::nullopt;
    return cv::Matx33d(x.at<double>(0), x.at<double>(1), x.at<double>(2), x.at<double>(3), x.at<double>(4),
                       x.at<double>(5), 0, 0, 1);
}

// Whether points spread across the page in both directions (a standard deviation of at least
// `minSpreadMm` across their main direction): a fit to points on one line, such as the marks
// of a timing track alone, fixes nothing across it.
bool spreadInPlane(const std::vector<cv::Point2f>& points, double minSpreadMm) {
    if (points.size() < 3) return false;
    cv::Point2d mean(0, 0);
    for (const cv::Point2f& q : points) mean += cv::Point2d(q.x, q.y);
    mean *= 1.0 / static_cast<double>(points.size());
    double xx = 0, xy = 0, yy = 0;
    for (const cv::Point2f& q : points) {
        const double dx = q.x - mean.x, dy = q.y - mean.y;
        xx += dx * dx;
        xy += dx * dy;
        yy += dy * dy;
    }
    const double n = static_cast<double>(points.size());
    xx /= n;
    xy /= n;
    yy /= n;
    // The smaller eigenvalue of the covariance: the variance across the main direction.
    const double across = 0.5 * (xx + yy) - std::sqrt(0.25 * (xx - yy) * (xx - yy) + xy * xy);
    // Both sides are variances, so the limit is squared. Four points at the corners of a 100 x 60
    // mm box give xx = 2500, yy = 900 and xy = 0, so across is 1700 - 800 = 900, a deviation of 30
    // mm.
    return across >= minSpreadMm * minSpreadMm;
}

}  // namespace

// Returns nothing for fewer than four pairs, the least a homography needs; the affine fit is held
// to the same number.
std::optional<cv::Matx33d> fitPageTransform(const std::vector<PointPair>& pairs, bool perspective, double pixelsPerMm,
                                            const RegistrationParameters& p) {
    constexpr size_t minPairs = 4;
    if (pairs.size() < minPairs) return std::nullopt;
    std::vector<cv::Point2f> from, to;
    for (const PointPair& pair : pairs) {
        from.push_back(pair.mm);
        to.push_back(pair.image);
    }
    auto fitted = leastSquares(from, to, perspective);
    if (!fitted) return std::nullopt;
    // The errors below are in image pixels, so the limit is converted: 0.5 mm at 8 pixels per mm
    // allows 4 pixels.
    const double threshold = p.outlierMm * pixelsPerMm;
    std::vector<cv::Point2f> keptFrom, keptTo;
    for (size_t i = 0; i < from.size(); ++i) {
        const cv::Point2f d = mapPoint(*fitted, from[i]) - to[i];
        if (std::hypot(d.x, d.y) <= threshold) {
            keptFrom.push_back(from[i]);
            keptTo.push_back(to[i]);
        }
    }
    // The first fit stands when too few pairs remain, when none was dropped and a second solve
    // would repeat it, or when the remaining ones lie so close to a line that they no longer fix
    // the direction across it.
    if (keptFrom.size() < minPairs || keptFrom.size() == from.size() || !spreadInPlane(keptFrom, p.minSpreadMm))
        return fitted;
    return leastSquares(keptFrom, keptTo, perspective);
}

}  // namespace kavrix::engine
