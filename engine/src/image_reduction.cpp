/*
 * Shrinks an image by a whole factor with area averaging, cropping leftover right and bottom
 * pixels first: 1003 columns at factor 4 become 250, from 1000.
 */
#include "omr_engine/image_reduction.h"

#include <opencv2/imgproc.hpp>

namespace kavrix::engine {

cv::Mat reduceBy(const cv::Mat& image, int factor) {
    if (factor <= 1 || image.empty()) return image;
    const cv::Size size(image.cols / factor, image.rows / factor);
    if (size.width < 1 || size.height < 1) return image;
    cv::Mat reduced;
    cv::resize(image(cv::Rect(0, 0, size.width * factor, size.height * factor)), reduced, size, 0, 0, cv::INTER_AREA);
    return reduced;
}

}  // namespace kavrix::engine
