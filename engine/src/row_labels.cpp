/*
 * Finds the printed label to the left of a row's first bubble and measures how well a proposed
 * numbering explains the labels of many rows. readRowLabel gives a label's width and its glyphs;
 * numberingFit and numberingMisfits set the widths against digit counts, and glyphMisfits sets the
 * glyph shapes against the digits expected. No digit is recognised as such: labels are only
 * compared with one another. Labels and question numbers are matched by index, and the surplus of
 * the longer list is ignored.
 */
#include "omr_engine/row_labels.h"

#include "omr_engine/middle_value.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

namespace kavrix::engine {
namespace {

// A number one digit longer prints at least this much wider (a digit adds a third to "10" and
// far more to "1").
constexpr float minWidthGrowth = 1.2f;

// Glyphs are compared at this size; a mark lower than this share of the tallest is punctuation.
const cv::Size glyphSize{7, 10};
constexpr float glyphMinHeightShare = 0.6f;

// Counts by dividing: 120, 12, 1 gives 3. Zero has one digit.
int digitsOf(int number) {
    int digits = 1;
    for (; number >= 10; number /= 10) ++digits;
    return digits;
}

// The label's glyphs left to right: runs of inked columns, each cut to its own ink and scaled to
// one small size; a mark much lower than the tallest (the "." of "12.") is no digit.
std::vector<cv::Mat> glyphsOf(const cv::Mat& ink, const std::vector<bool>& inked, int first, int last) {
    struct Span {
        int from, to;
        cv::Rect box;
    };
    std::vector<Span> spans;
    for (int x = first; x <= last;) {
        if (!inked[static_cast<size_t>(x)]) {
            ++x;
            continue;
        }
        // Digits that touch form a single run and so a single glyph; glyphMisfits then leaves the
        // label out, because the counts differ.
        int to = x;
        while (to + 1 <= last && inked[static_cast<size_t>(to + 1)]) ++to;
        spans.push_back({x, to, cv::boundingRect(ink(cv::Range::all(), cv::Range(x, to + 1)))});
        x = to + 1;
    }
    int tallest = 0;
    for (const Span& span : spans) tallest = std::max(tallest, span.box.height);
    std::vector<cv::Mat> glyphs;
    for (const Span& span : spans) {
        // With a tallest glyph of 20 pixels, a dot 4 pixels high falls below the share and is
        // dropped.
        if (span.box.height < glyphMinHeightShare * static_cast<float>(tallest)) continue;
        cv::Mat glyph;
        // The box was measured inside the run's own columns, so the run's start is added back to
        // reach the place in the whole ink picture.
        ink(cv::Rect(span.from + span.box.x, span.box.y, span.box.width, span.box.height)).convertTo(glyph, CV_32F);
        cv::resize(glyph, glyph, glyphSize, 0, 0, cv::INTER_AREA);
        glyphs.push_back(glyph);
    }
    return glyphs;
}

}  // namespace

RowLabel readRowLabel(const cv::Mat& grey, cv::Point2f firstBubble, float bubble, float pitch, float leftLimit,
                      const RowLabelParameters& p) {
    // The box must end short of the bubble's ring, which would otherwise be taken for the label's
    // first ink: a centre at 100 and a bubble of 22 end it at 86.
    const int right = static_cast<int>(std::floor(firstBubble.x - 0.6f * bubble));
    // The rightmost of three limits wins: the image's edge, the caller's limit and the reach in
    // pitches.
    const int left =
        std::max({0, static_cast<int>(std::ceil(leftLimit)),
                  static_cast<int>(std::floor(firstBubble.x - static_cast<float>(p.reachPitches) * pitch))});
    const int top = std::max(0, static_cast<int>(std::lround(firstBubble.y - 0.45f * bubble)));
    const int bottom = std::min(grey.rows, static_cast<int>(std::lround(firstBubble.y + 0.45f * bubble)) + 1);
    // Also catches rows lying above or below the image, whose clipped band has no height left.
    if (right - left < 2 || bottom - top < 2 || right > grey.cols) return {};
    const cv::Mat box = grey(cv::Range(top, bottom), cv::Range(left, right));
    double darkest = 0, paper = 0;
    cv::minMaxLoc(box, &darkest, &paper);
    // Blank paper has no ink level to split at; going on would turn its noise into a label.
    if (paper - darkest < p.minInkContrast) return {};
    cv::Mat ink;
    // Split halfway: with paper at 200 and the darkest ink at 60, values up to 130 are ink.
    cv::threshold(box, ink, (paper + darkest) / 2, 1.0, cv::THRESH_BINARY_INV);
    std::vector<bool> inked(static_cast<size_t>(box.cols), false);
    for (int y = 0; y < ink.rows; ++y)
        for (int x = 0; x < ink.cols; ++x)
            if (ink.at<uchar>(y, x) != 0) inked[static_cast<size_t>(x)] = true;
    // From the bubble leftwards: the first inked column starts the label, a wide gap ends it.
    int start = -1, end = -1, gap = 0;
    // The gap between digits that is still bridged: at 6, six blank columns stay inside the label
    // and the seventh ends it.
    const int maxGap = std::max(1, static_cast<int>(p.maxDigitGap * bubble));
    for (int x = box.cols - 1; x >= 0; --x) {
        if (inked[static_cast<size_t>(x)]) {
            if (start < 0) start = x;
            end = x;
            gap = 0;
        } else if (start >= 0 && ++gap > maxGap) {
            break;
        }
    }
    RowLabel label;
    if (start < 0) return label;
    // The scan ran leftwards, so start is the right end. Both end columns count: 40 down to 22 is
    // 19 wide.
    label.width = static_cast<float>(start - end + 1);
    label.glyphs = glyphsOf(ink, inked, end, start);
    return label;
}

float rowLabelWidth(const cv::Mat& grey, cv::Point2f firstBubble, float bubble, float pitch, float leftLimit,
                    const RowLabelParameters& p) {
    return readRowLabel(grey, firstBubble, bubble, pitch, leftLimit, p).width;
}

// The correlation between label width and digit count, near 1 when longer numbers print wider. It
// also returns -1 when nothing can be judged: fewer than four labels, or no spread in widths or
// digit counts.
double numberingFit(const std::vector<float>& labelWidths, const std::vector<int>& questionNumbers) {
    std::vector<std::pair<double, double>> pairs;
    for (size_t i = 0; i < labelWidths.size() && i < questionNumbers.size(); ++i)
        if (labelWidths[i] > 0.0f) pairs.emplace_back(labelWidths[i], digitsOf(questionNumbers[i]));
    if (pairs.size() < 4) return -1.0;
    double mw = 0, md = 0;
    for (const auto& [w, d] : pairs) {
        mw += w / static_cast<double>(pairs.size());
        md += d / static_cast<double>(pairs.size());
    }
    double sww = 0, sdd = 0, swd = 0;
    for (const auto& [w, d] : pairs) {
        sww += (w - mw) * (w - mw);
        sdd += (d - md) * (d - md);
        swd += (w - mw) * (d - md);
    }
    if (sdd < 1e-9 || sww < 1e-9) return -1.0;
    return swd / std::sqrt(sww * sdd);
}

// Counts the labels whose width lies closer to the typical width of another digit count than to
// that of their own. With a single digit count there is nothing to compare, so 0 then says nothing
// in favour of the numbering.
int numberingMisfits(const std::vector<float>& labelWidths, const std::vector<int>& questionNumbers) {
    std::map<int, std::vector<float>> byDigits;
    for (size_t i = 0; i < labelWidths.size() && i < questionNumbers.size(); ++i)
        if (labelWidths[i] > 0.0f) byDigits[digitsOf(questionNumbers[i])].push_back(labelWidths[i]);
    if (byDigits.size() < 2) return 0;
    std::map<int, float> typical;
    for (const auto& [digits, widths] : byDigits) typical[digits] = middleValue(widths);
    // Longer numbers print wider: an order whose typical widths do not grow with the digits put
    // many rows in the wrong count, whatever its medians say of each row.
    int labelled = 0;
    for (const auto& [digits, widths] : byDigits) labelled += static_cast<int>(widths.size());
    // The map is sorted by digit count, so neighbours are compared in rising order: medians of 10
    // and 11.5 miss the required 12, and every labelled row counts as a misfit.
    for (auto it = std::next(typical.begin()); it != typical.end(); ++it)
        if (it->second < std::prev(it)->second * minWidthGrowth) return labelled;
    int misfits = 0;
    for (size_t i = 0; i < labelWidths.size() && i < questionNumbers.size(); ++i) {
        if (labelWidths[i] <= 0.0f) continue;
        // With medians of 10 and 18, a label 16 wide on a one-digit question is 6 from its own and
        // 2 from the other: a misfit. Equal distances are not.
        const float own = std::abs(labelWidths[i] - typical[digitsOf(questionNumbers[i])]);
        misfits += std::any_of(typical.begin(), typical.end(),
                               [&](const auto& other) { return std::abs(labelWidths[i] - other.second) < own; })
                       ? 1
                       : 0;
    }
    return misfits;
}

// Files each glyph under the digit its question number puts there, then counts the glyphs that
// look more like the mean of another digit than like the others filed under their own. A wrong
// numbering mixes shapes under one digit and raises the count.
int glyphMisfits(const std::vector<const RowLabel*>& labels, const std::vector<int>& questionNumbers) {
    struct Glyph {
        const cv::Mat* image;
        int digit;
    };
    std::vector<Glyph> glyphs;
    for (size_t i = 0; i < labels.size() && i < questionNumbers.size(); ++i) {
        if (!labels[i]) continue;
        const std::string digits = std::to_string(questionNumbers[i]);
        // Glyphs pair with digits by position, which holds only when there are equally many of
        // both.
        if (labels[i]->glyphs.size() != digits.size()) continue;
        for (size_t k = 0; k < digits.size(); ++k) glyphs.push_back({&labels[i]->glyphs[k], digits[k] - '0'});
    }
    std::array<cv::Mat, 10> sums;
    std::array<int, 10> counts{};
    for (const Glyph& g : glyphs) {
        cv::Mat& sum = sums[static_cast<size_t>(g.digit)];
        // The first glyph is cloned because later additions may write into the sum's own pixels,
        // which would otherwise be the label's.
        sum = sum.empty() ? g.image->clone() : sum + *g.image;
        ++counts[static_cast<size_t>(g.digit)];
    }
    int misfits = 0;
    for (const Glyph& g : glyphs) {
        const size_t own = static_cast<size_t>(g.digit);
        // A digit seen once has no other example to be compared with.
        if (counts[own] < 2) continue;
        // The glyph is taken out of its own mean, or it would pull that mean towards itself: of
        // three examples, the other two are averaged.
        const double ownDistance = cv::norm(*g.image, (sums[own] - *g.image) / (counts[own] - 1));
        for (size_t other = 0; other < sums.size(); ++other)
            if (other != own && counts[other] > 0 && cv::norm(*g.image, sums[other] / counts[other]) < ownDistance) {
                ++misfits;
                // One closer digit is enough, so a glyph counts once at most.
                break;
            }
    }
    return misfits;
}

}  // namespace kavrix::engine
