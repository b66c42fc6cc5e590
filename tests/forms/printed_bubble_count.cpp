/*
 * Counts the bubbles visible on a rendered form, for comparison with the number its geometry
 * contains. The geometry supplies only the range of sizes to look for; positions are not compared.
 */
#include "printed_bubble_count.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <limits>
#include <numbers>
#include <vector>

#include "omr_forms/form_bubbles.h"

namespace kavrix::forms {

namespace {

constexpr double kDarkThreshold = 128.0;
constexpr double kSizeTolerance = 0.2;  // of the bubble diameter
constexpr double kMaxAspectDeviation = 0.15;
constexpr double kMinDiscFill = 0.8;  // contour area over the area of its inscribed ellipse

}  // namespace

int countPrintedBubbles(const cv::Mat& grey, double dpi, const FormGeometry& geometry) {
    double smallest = std::numeric_limits<double>::max();
    double largest = 0.0;
    for (const BubbleRef& ref : allBubbles(geometry)) {
        smallest = std::min(smallest, ref.bubble.radiusMm);
        largest = std::max(largest, ref.bubble.radiusMm);
    }
    // The range spans the smallest to the largest bubble plus tolerance: a lone radius of 2 mm at
    // 300 dpi is 47.2 pixels across and accepts 37.8 to 56.7. A geometry without bubbles leaves an
    // unreachable minimum, so the count is 0.
    const double minDiameter = mmToPx(2.0 * smallest, dpi) * (1.0 - kSizeTolerance);
    const double maxDiameter = mmToPx(2.0 * largest, dpi) * (1.0 + kSizeTolerance);

    cv::Mat dark;
    cv::threshold(grey, dark, kDarkThreshold, 255, cv::THRESH_BINARY_INV);
    std::vector<std::vector<cv::Point>> contours;
    // Inverting made ink white, which is what findContours traces. Taking outer contours only
    // keeps a letter inside a bubble from being counted separately.
    cv::findContours(dark, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);

    int count = 0;
    for (const auto& contour : contours) {
        const cv::Rect box = cv::boundingRect(contour);
        const double aspect = static_cast<double>(box.width) / box.height;
        const double disc = std::numbers::pi / 4.0 * box.width * box.height;
        const bool sized = box.width >= minDiameter && box.width <= maxDiameter && box.height >= minDiameter &&
                           box.height <= maxDiameter;
        if (sized && std::abs(aspect - 1.0) <= kMaxAspectDeviation && cv::contourArea(contour) >= kMinDiscFill * disc) {
            ++count;
        }
    }
    return count;
}

}  // namespace kavrix::forms
