#pragma once

// Answer sheets of foreign design drawn with plain OpenCV shapes: rings with a letter inside,
// question numbers beside the first choice, solid marks that cover their ring.

#include <opencv2/core.hpp>

#include <optional>
#include <vector>

namespace kavrix::engine::testing {

struct ForeignSheet {
    cv::Size page{840, 1188};
    int diameter = 22;    // pixels, across
    double aspect = 1.0;  // width over height: more than 1 for ovals lying on their side
    int pitch = 32;       // centre to centre, across and down
    int rowPitch = 0;     // centre to centre down, where it differs from `pitch`
    cv::Point firstBubble{120, 300};
    int rows = 10;
    int choices = 5;
    int blocks = 1;                         // side by side
    int blockGap = 260;                     // first bubble of one block to the next's
    bool numbers = true;                    // question numbers left of the first choice
    bool header = true;                     // a title and text above the blocks
    bool footer = false;                    // a name line under the blocks
    int darkEdge = 0;                       // pixels of desk beyond the right edge of the page
    double overfill = 1.0;                  // a mark's disc diameter over the ring's
    std::vector<std::optional<int>> marks;  // per question, down each block
    std::vector<int> codeRows;     // lone rows of this many lettered bubbles (a booklet or form code) above the blocks
    std::optional<int> codeCross;  // letter of the first code row crossed out, the strokes reaching past its ring
    int exampleBubbles =
        0;  // a lone row of bubbles all printing "A" (how to mark, right and wrong) above the code rows
};

cv::Mat drawForeignSheet(const ForeignSheet& sheet);

}  // namespace kavrix::engine::testing
