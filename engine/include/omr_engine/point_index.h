#pragma once

#include <opencv2/core/types.hpp>

#include <vector>

namespace kavrix::engine {

// Points filed in square cells, for the nearest point within a short reach of many queries.
class PointIndex {
public:
    PointIndex(std::vector<cv::Point2f> points, float cell);

    // The index of the nearest point closer than `reach` to `query`, or -1.
    int nearest(cv::Point2f query, float reach) const;

    const std::vector<cv::Point2f>& points() const { return _points; }

private:
    std::vector<cv::Point2f> _points;
    float _cell = 1.0f;
    cv::Point2f _origin;
    int _columns = 0, _rows = 0;
    std::vector<std::vector<int>> _cells;  // row-major
};

}  // namespace kavrix::engine
