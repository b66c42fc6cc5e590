/*
 * Reduces a page to a small picture of its print and tells how well two such pictures agree.
 * printThumbnail brings the page to a size set by the layout, keeps what is darker than its
 * surroundings and masks out the bubbles; printAgreement correlates two results where both masks
 * allow it. The hex functions turn the ink into text and back; the text carries neither the size
 * nor the mask, so the reader has to supply the size.
 */
#include "omr_engine/print_thumbnail.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace kavrix::engine {
namespace {

cv::Size thumbnailSize(cv::Size2f pageMm, int longSide) {
    // The longer side gets longSide pixels: a 210 x 297 mm page with longSide 99 becomes 70 x 99.
    const double scale = longSide / std::max(pageMm.width, pageMm.height);
    return {std::max(1, static_cast<int>(std::lround(pageMm.width * scale))),
            std::max(1, static_cast<int>(std::lround(pageMm.height * scale)))};
}

}  // namespace

PrintThumbnail printThumbnail(const cv::Mat& grey, const SheetLayout& layout, const cv::Matx33d& mmToImage,
                              const PrintThumbnailParameters& p) {
    const cv::Size size = thumbnailSize(layout.pageMm, p.longSide);
    const double ppm = size.width / static_cast<double>(layout.pageMm.width);
    const cv::Matx33d thumbToMm(1.0 / ppm, 0, 0, 0, 1.0 / ppm, 0, 0, 0, 1);
    cv::Mat small;
    // The matrix leads from thumbnail pixels through millimetres to the image, which is the
    // direction WARP_INVERSE_MAP expects, so it is not inverted.
    cv::warpPerspective(grey, small, cv::Mat(mmToImage * thumbToMm), size, cv::INTER_AREA | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);
    // Ink above the paper around it: the same whatever the light.
    cv::Mat background;
    // Setting the lowest bit makes the window odd, so it is centred on its pixel: a width of 70
    // gives 8, then 9.
    const int window = std::max(3, (size.width / 8) | 1);
    cv::blur(small, background, {window, window});
    PrintThumbnail out;
    // On 8-bit pictures the subtraction stops at 0, so whatever is lighter than its surroundings
    // counts as no ink.
    out.ink = background - small;
    out.mask = cv::Mat(size, CV_8U, cv::Scalar(255));
    // Discs over the bubbles are set to 0, so that filled answers do not weigh in the agreement.
    for (const BubbleGrid& grid : layout.grids)
        for (const cv::Point2f& c : grid.centresMm)
            cv::circle(out.mask,
                       cv::Point(static_cast<int>(std::lround(c.x * ppm)), static_cast<int>(std::lround(c.y * ppm))),
                       std::max(1, static_cast<int>(std::lround(grid.radiusMm * p.bubbleMaskRadii * ppm))),
                       cv::Scalar(0), cv::FILLED);
    return out;
}

// The correlation of the two ink pictures over the pixels both masks keep: near 1 for the same
// print, near 0 for unrelated print. Missing or differently sized pictures give 0.
double printAgreement(const PrintThumbnail& a, const PrintThumbnail& b) {
    if (a.ink.empty() || a.ink.size() != b.ink.size() || a.mask.size() != a.ink.size() || b.mask.size() != b.ink.size())
        return 0.0;
    cv::Mat both;
    cv::bitwise_and(a.mask, b.mask, both);
    cv::Scalar meanA, devA, meanB, devB;
    cv::meanStdDev(a.ink, meanA, devA, both);
    cv::meanStdDev(b.ink, meanB, devB, both);
    // Flat ink has no deviation to divide by; an empty common mask ends here too.
    if (devA[0] <= 0 || devB[0] <= 0) return 0.0;
    cv::Mat fa, fb;
    a.ink.convertTo(fa, CV_64F, 1.0, -meanA[0]);
    b.ink.convertTo(fb, CV_64F, 1.0, -meanB[0]);
    cv::Mat product = fa.mul(fb);
    const double count = cv::countNonZero(both);
    // Products outside the common mask are cleared so that the sum covers the same pixels as the
    // means and deviations.
    return count > 0 ? cv::sum(product.setTo(0, both == 0))[0] / count / (devA[0] * devB[0]) : 0.0;
}

std::string thumbnailHex(const cv::Mat& ink) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(ink.total() * 2);
    for (int y = 0; y < ink.rows; ++y)
        for (int x = 0; x < ink.cols; ++x) {
            const uint8_t v = ink.at<uint8_t>(y, x);
            hex += digits[v >> 4];
            hex += digits[v & 15];
        }
    return hex;
}

// Accepts exactly two lower-case digits for each pixel, as thumbnailHex writes them; any other
// length or character gives an empty picture.
cv::Mat thumbnailFromHex(const std::string& hex, cv::Size size) {
    if (size.width <= 0 || size.height <= 0 || hex.size() != static_cast<size_t>(size.area()) * 2) return {};
    const auto value = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    cv::Mat ink(size, CV_8U);
    for (size_t i = 0; i < static_cast<size_t>(size.area()); ++i) {
        const int hi = value(hex[2 * i]), lo = value(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return {};
        // A newly allocated picture has no gaps between rows, so one running index follows the row
        // order of the text.
        ink.data[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return ink;
}

}  // namespace kavrix::engine
