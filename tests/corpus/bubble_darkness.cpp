/*
 * Measures how dark a disc of an image is by averaging its grey under a round mask; bubbleDarkness
 * converts a bubble's millimetres to pixels and hands over to discDarkness.
 */
#include "bubble_darkness.h"

#include <opencv2/imgproc.hpp>

namespace kavrix::corpus {

double discDarkness(const cv::Mat& image, cv::Point2d centre, double radiusPx) {
    const int margin = cvCeil(radiusPx) + 2;
    // Clipped to the image, so a disc at the border averages only pixels that exist.
    const cv::Rect area =
        cv::Rect(cvFloor(centre.x) - margin, cvFloor(centre.y) - margin, 2 * margin + 1, 2 * margin + 1) &
        cv::Rect(0, 0, image.cols, image.rows);
    // Shares the caller's pixels; cvtColor gives grey a buffer of its own, leaving the image
    // unchanged.
    cv::Mat grey = image(area);
    if (grey.channels() == 3) cv::cvtColor(grey, grey, cv::COLOR_BGR2GRAY);
    cv::Mat mask = cv::Mat::zeros(grey.size(), CV_8UC1);
    const cv::Point2d local = centre - cv::Point2d(area.tl());
    cv::circle(mask, cv::Point(cvRound(local.x), cvRound(local.y)), cvRound(radiusPx), 255, cv::FILLED);
    return 255.0 - cv::mean(grey, mask)[0];
}

double bubbleDarkness(const cv::Mat& sheet, double dpi, const forms::Bubble& bubble) {
    const double scale = forms::pixelsPerMm(dpi);
    // Pixel centres sit half a pixel inside the pixel edges the geometry is measured from.
    return discDarkness(sheet, {bubble.centre.x * scale - 0.5, bubble.centre.y * scale - 0.5}, bubble.radiusMm * scale);
}

}  // namespace kavrix::corpus
