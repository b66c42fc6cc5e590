/*
 * Turns stored pixels upright by combining at most one transpose with at most one flip, which
 * covers all eight orientations.
 */
#include "omr_imaging/exif_orientation.h"

#include <opencv2/core.hpp>

namespace kavrix::imaging {
namespace {

constexpr int kFlipVertical = 0;
constexpr int kFlipHorizontal = 1;
constexpr int kFlipBoth = -1;

cv::Mat flipped(const cv::Mat& image, int flipCode) {
    cv::Mat out;
    cv::flip(image, out, flipCode);
    return out;
}

cv::Mat transposed(const cv::Mat& image) {
    cv::Mat out;
    cv::transpose(image, out);
    return out;
}

}  // namespace

// Relies on the numeric order of the enumerators: the four that transpose are the last ones, 5 to
// 8.
bool swapsAxes(Orientation orientation) { return orientation >= Orientation::leftTop; }

cv::Mat applyOrientation(const cv::Mat& stored, Orientation orientation) {
    switch (orientation) {
        case Orientation::topLeft:
            // This Mat shares its pixels with the input, so writing to one changes the other; the
            // other cases return new pixels.
            return stored;
        case Orientation::topRight:
            return flipped(stored, kFlipHorizontal);
        case Orientation::bottomRight:
            return flipped(stored, kFlipBoth);
        case Orientation::bottomLeft:
            return flipped(stored, kFlipVertical);
        case Orientation::leftTop:
            return transposed(stored);
        case Orientation::rightTop:
            // Transposing and then mirroring left-right is a quarter turn clockwise: rows 1 2 3
            // and 4 5 6 become 1 4, 2 5, 3 6 and then 4 1, 5 2, 6 3. The flip alone decides the
            // direction of the turn.
            return flipped(transposed(stored), kFlipHorizontal);
        case Orientation::rightBottom:
            return flipped(transposed(stored), kFlipBoth);
        case Orientation::leftBottom:
            return flipped(transposed(stored), kFlipVertical);
    }
    return stored;
}

}  // namespace kavrix::imaging
