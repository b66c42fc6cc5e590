/*
 * Draws a grey page of lettered bubbles whose marks are known, for tests to read back. Everything
 * printed is placed from the first answer bubble: title, code rows and example row above it,
 * answer blocks to the right and down, name line below. Later strokes cover earlier ones, so the
 * order of drawing decides what stays visible.
 */
#include "foreign_sheet.h"

#include <opencv2/imgproc.hpp>

#include <string>

namespace kavrix::engine::testing {

cv::Mat drawForeignSheet(const ForeignSheet& s) {
    cv::Mat page(s.page, CV_8UC1, cv::Scalar(245));
    // Letters grow with the bubble: a diameter of 22 gives a scale of 0.55.
    const double letterScale = s.diameter / 40.0;
    if (s.header) {
        cv::putText(page, "ANSWER SHEET", {s.firstBubble.x, s.firstBubble.y - 160}, cv::FONT_HERSHEY_SIMPLEX, 1.2, 20,
                    3);
        cv::rectangle(page, cv::Rect(s.firstBubble.x, s.firstBubble.y - 120, s.page.width / 2, 60), 40, 2);
    }
    for (size_t i = 0; i < s.codeRows.size(); ++i)
        for (int c = 0; c < s.codeRows[i]; ++c) {
            // Row i starts above block i, three pitches over the answers. With the default sizes
            // that is y = 204, inside the header's box (180 to 240), so tests of code rows leave
            // the header out.
            const cv::Point centre(s.firstBubble.x + static_cast<int>(i) * s.blockGap + c * s.pitch,
                                   s.firstBubble.y - 3 * s.pitch);
            cv::circle(page, centre, s.diameter / 2, 60, 2, cv::LINE_AA);
            cv::putText(page, std::string(1, static_cast<char>('A' + c)),
                        centre + cv::Point(-s.diameter / 5, s.diameter / 5), cv::FONT_HERSHEY_SIMPLEX, letterScale, 90,
                        1, cv::LINE_AA);
            // An empty codeCross equals no letter, so nothing is crossed out.
            if (i == 0 && s.codeCross == c) {
                // For a diameter of 22 the strokes reach 19 pixels each way, well past the ring's
                // radius of 11.
                const cv::Point reach(s.diameter * 9 / 10, s.diameter * 9 / 10);
                cv::line(page, centre - reach, centre + reach, 40, 3, cv::LINE_AA);
                cv::line(page, centre + cv::Point(-reach.x, reach.y), centre + cv::Point(reach.x, -reach.y), 40, 3,
                         cv::LINE_AA);
            }
        }
    for (int c = 0; c < s.exampleBubbles; ++c) {
        const cv::Point centre(s.firstBubble.x + c * s.pitch, s.firstBubble.y - 6 * s.pitch);
        cv::circle(page, centre, s.diameter / 2, 60, 2, cv::LINE_AA);
        cv::putText(page, "A", centre + cv::Point(-s.diameter / 5, s.diameter / 5), cv::FONT_HERSHEY_SIMPLEX,
                    letterScale, 90, 1, cv::LINE_AA);
    }
    const int rowPitch = s.rowPitch > 0 ? s.rowPitch : s.pitch;
    // Round bubbles as circles, ovals as ellipses of the same width.
    const auto bubble = [&](cv::Point centre, double scale, int ink, int thickness) {
        // Half the width, cut to whole pixels: an overfill of 1.35 on a diameter of 22 gives 14,
        // against 11 for the ring.
        const int across = static_cast<int>(scale * s.diameter / 2);
        if (s.aspect == 1.0)
            cv::circle(page, centre, across, ink, thickness, cv::LINE_AA);
        else
            cv::ellipse(page, centre, {across, static_cast<int>(across / s.aspect)}, 0, 0, 360, ink, thickness,
                        cv::LINE_AA);
    };
    for (int b = 0; b < s.blocks; ++b)
        for (int r = 0; r < s.rows; ++r) {
            // Questions run down a block before the next one starts: with 10 rows, block 1 begins
            // at index 10, printed as 11.
            const int question = b * s.rows + r;
            const cv::Point first(s.firstBubble.x + b * s.blockGap, s.firstBubble.y + r * rowPitch);
            if (s.numbers)
                cv::putText(page, std::to_string(question + 1), first + cv::Point(-s.pitch - 14, s.diameter / 3),
                            cv::FONT_HERSHEY_SIMPLEX, letterScale * 1.6, 30, 2);
            for (int c = 0; c < s.choices; ++c) {
                const cv::Point centre = first + cv::Point(c * s.pitch, 0);
                bubble(centre, 1.0, 60, 2);
                const std::string letter(1, static_cast<char>('A' + c));
                cv::putText(page, letter, centre + cv::Point(-s.diameter / 5, s.diameter / 5), cv::FONT_HERSHEY_SIMPLEX,
                            letterScale, 90, 1, cv::LINE_AA);
                // The size check comes first, so questions beyond the end of marks stay blank, as
                // do those with an empty entry.
                const bool marked =
                    question < static_cast<int>(s.marks.size()) && s.marks[static_cast<size_t>(question)] == c;
                // Filled after the ring and letter are drawn, so the mark hides both.
                if (marked) bubble(centre, s.overfill, 25, cv::FILLED);
            }
        }
    if (s.footer)
        cv::putText(page, "Name: ..........", {s.firstBubble.x - s.pitch, s.firstBubble.y + s.rows * s.pitch + s.pitch},
                    cv::FONT_HERSHEY_SIMPLEX, letterScale * 1.6, 30, 2);
    // Painted last, over whatever reaches the right edge; the image keeps its width.
    if (s.darkEdge > 0) page.colRange(s.page.width - s.darkEdge, s.page.width).setTo(50);
    return page;
}

}  // namespace kavrix::engine::testing
