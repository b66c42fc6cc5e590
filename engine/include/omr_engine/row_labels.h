#pragma once

#include <opencv2/core.hpp>

#include <vector>

namespace kavrix::engine {

struct RowLabelParameters {
    // A row's question number stands left of its first bubble, within this many choice pitches.
    double reachPitches = 2.6;
    // Print darker than halfway from the paper to the darkest ink near the row, by at least this
    // many grey levels, is a label's ink (a row's tint is not).
    double minInkContrast = 50.0;
    // Strokes of one number stand closer than this many bubble sizes (digits of "12.").
    double maxDigitGap = 0.6;
};

// The printed label left of a row: its width (pixels; 0 when nothing is printed there) and its
// glyphs left to right, each its ink scaled to one small size (CV_32F, 0 paper to 1 ink).
struct RowLabel {
    float width = 0.0f;
    std::vector<cv::Mat> glyphs;
};

RowLabel readRowLabel(const cv::Mat& grey, cv::Point2f firstBubble, float bubble, float pitch, float leftLimit,
                      const RowLabelParameters& parameters = {});

// The width (pixels) of the printed label left of a row whose first bubble is centred at
// `firstBubble`, looked for no further left than `leftLimit`; 0 when nothing is printed there.
// `bubble` is the bubble's size and `pitch` the row's choice pitch (pixels).
float rowLabelWidth(const cv::Mat& grey, cv::Point2f firstBubble, float bubble, float pitch, float leftLimit,
                    const RowLabelParameters& parameters = {});

// How well label widths follow the digit counts the numbering `questionNumbers` (1-based) would
// print: the correlation over labelled rows, -1 when it cannot be told (too few labels, or every
// number of one length).
double numberingFit(const std::vector<float>& labelWidths, const std::vector<int>& questionNumbers);

// How many labelled rows disagree with the numbering: a row disagrees when its label's width lies
// nearer the typical width of another digit count than of its own (the typical width of each count
// is the median over the rows the numbering gives it). 0 when every number has one length. A
// correlation barely moves for two rows out of forty; this count tells an order that puts 9 and
// 10 where they are printed from one that puts them a block away.
int numberingMisfits(const std::vector<float>& labelWidths, const std::vector<int>& questionNumbers);

// How many glyphs of the labels (null: a row without one) look more like another digit than
// like the one the numbering gives them: each glyph against the mean of the others the numbering
// calls the same digit and the means of the other digits. Labels of another glyph count than their
// number's digits are left out. The printed order keeps each digit's glyphs alike; any other mixes
// them, also where every number has as many digits.
int glyphMisfits(const std::vector<const RowLabel*>& labels, const std::vector<int>& questionNumbers);

}  // namespace kavrix::engine
