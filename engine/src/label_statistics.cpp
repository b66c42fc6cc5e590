/*
 * Labels the connected parts of a mask, then gathers each part's pixel area and bounding box in
 * one pass over the label image. Results are indexed by label; index 0 is the background and keeps
 * area 0 and an empty box.
 */
#include "omr_engine/label_statistics.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <climits>

namespace kavrix::engine {

LabelledParts labelParts(const cv::Mat& mask, int connectivity) {
    LabelledParts parts;
    parts.count = cv::connectedComponents(mask, parts.labels, connectivity, CV_32S);
    const auto count = static_cast<size_t>(parts.count);
    parts.areas.assign(count, 0);
    std::vector<int> left(count, INT_MAX), top(count, INT_MAX), right(count, -1), bottom(count, -1);
    const int width = parts.labels.cols;
    for (int y = 0; y < parts.labels.rows; ++y) {
        const int* row = parts.labels.ptr<int>(y);
        // Run by run: a part's pixels in a row lie side by side, so each run updates it once.
        for (int x = 0; x < width; ++x) {
            const int value = row[x];
            if (value == 0) continue;
            const int start = x;
            while (x + 1 < width && row[x + 1] == value) ++x;
            const auto label = static_cast<size_t>(value);
            parts.areas[label] += x - start + 1;
            left[label] = std::min(left[label], start);
            right[label] = std::max(right[label], x);
            // Rows are visited downwards, so a part's first run fixes its top and its latest run
            // its bottom.
            if (top[label] == INT_MAX) top[label] = y;
            bottom[label] = y;
        }
    }
    parts.boxes.assign(count, cv::Rect());
    // Edges are inclusive, hence the + 1 below: columns 3 to 7 are 5 wide.
    for (size_t label = 1; label < count; ++label)
        parts.boxes[label] = {left[label], top[label], right[label] - left[label] + 1, bottom[label] - top[label] + 1};
    return parts;
}

}  // namespace kavrix::engine
