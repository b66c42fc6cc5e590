#pragma once

#include <vector>

namespace kavrix {

// A point normalised to 0..1 of the image width and height, origin top left.
// A paper quad lists four of them: top-left, top-right, bottom-right, bottom-left.
struct PaperCorner {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const PaperCorner&) const = default;
};

// The four corners of a paper quad in that order, as every reader and corner editor passes them.
using CornerList = std::vector<PaperCorner>;

}  // namespace kavrix
