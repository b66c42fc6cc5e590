#pragma once

#include <opencv2/core.hpp>

#include <vector>

namespace kavrix::engine {

// The connected parts of a mask (cv::connectedComponents' labels, 0 the background) with what the
// engine asks of them: pixel count and bounding box. OpenCV's own statistics add centroids and
// cost about twice the labelling itself on a page-sized mask.
struct LabelledParts {
    cv::Mat labels;               // CV_32S
    int count = 0;                // labels, the background included
    std::vector<int> areas;       // pixels per label; 0 for the background
    std::vector<cv::Rect> boxes;  // bounding box per label; empty for the background
};

LabelledParts labelParts(const cv::Mat& mask, int connectivity);

}  // namespace kavrix::engine
