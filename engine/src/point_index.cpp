/*
 * Answers nearest-point queries by sorting points into a uniform grid of square cells, so that a
 * query looks only at the cells around it. The constructor fills the grid once from the points'
 * bounding box, and each cell holds indices into the stored points; nearest only reads both.
 */
#include "omr_engine/point_index.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace kavrix::engine {

PointIndex::PointIndex(std::vector<cv::Point2f> points, float cell)
    : _points(std::move(points)), _cell(std::max(cell, 1e-3f)) {
    if (_points.empty()) return;
    const cv::Rect2f box = cv::boundingRect(_points);
    _origin = box.tl();
    _columns = static_cast<int>(box.width / _cell) + 1;
    _rows = static_cast<int>(box.height / _cell) + 1;
    _cells.resize(static_cast<size_t>(_columns) * static_cast<size_t>(_rows));
    for (size_t i = 0; i < _points.size(); ++i) {
        // Clamping keeps a point that rounds past the last column or row inside the grid.
        const int cx = std::clamp(static_cast<int>((_points[i].x - _origin.x) / _cell), 0, _columns - 1);
        const int cy = std::clamp(static_cast<int>((_points[i].y - _origin.y) / _cell), 0, _rows - 1);
        _cells[static_cast<size_t>(cy * _columns + cx)].push_back(static_cast<int>(i));
    }
}

int PointIndex::nearest(cv::Point2f query, float reach) const {
    if (_points.empty()) return -1;
    // Rounded up to whole cells: a reach of 25 with cells of 10 gives 3, which also serves a query
    // at the edge of its own cell.
    const int span = static_cast<int>(std::ceil(reach / _cell));
    const int qx = static_cast<int>(std::floor((query.x - _origin.x) / _cell));
    const int qy = static_cast<int>(std::floor((query.y - _origin.y) / _cell));
    int best = -1;
    // Starting at reach with a strict comparison leaves out a point exactly that far away; on a
    // tie the first one visited stays, and -1 means none was near enough.
    float bestDistance = reach;
    for (int cy = std::max(0, qy - span); cy <= std::min(_rows - 1, qy + span); ++cy)
        for (int cx = std::max(0, qx - span); cx <= std::min(_columns - 1, qx + span); ++cx)
            for (const int i : _cells[static_cast<size_t>(cy * _columns + cx)]) {
                const cv::Point2f d = _points[static_cast<size_t>(i)] - query;
                const float distance = std::hypot(d.x, d.y);
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = i;
                }
            }
    return best;
}

}  // namespace kavrix::engine
