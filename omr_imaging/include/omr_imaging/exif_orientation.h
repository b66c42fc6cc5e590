#pragma once

#include <opencv2/core/mat.hpp>

namespace kavrix::imaging {

// The TIFF/EXIF orientation tag: how the stored rows and columns map onto the upright picture.
enum class Orientation {
    topLeft = 1,      // upright
    topRight = 2,     // mirrored left-right
    bottomRight = 3,  // half turn
    bottomLeft = 4,   // mirrored top-bottom
    leftTop = 5,      // transposed
    rightTop = 6,     // needs a quarter turn clockwise
    rightBottom = 7,  // transverse
    leftBottom = 8,   // needs a quarter turn counter-clockwise
};

// Orientations 5..8 swap width and height.
bool swapsAxes(Orientation orientation);

// The stored pixels turned upright; topLeft returns the image itself (no copy).
cv::Mat applyOrientation(const cv::Mat& stored, Orientation orientation);

}  // namespace kavrix::imaging
