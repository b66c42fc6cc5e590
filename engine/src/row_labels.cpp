#include "omr_engine/row_labels.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kavrix::engine {
namespace {

// A number one digit longer prints at least this much wider (a digit adds a third to "10" and
// far more to "1").
constexpr float minWidthGrowth = 1.2f;

int digitsOf(int number) {
    int digits = 1;
    for (; number >= 10; number /= 10) ++digits;
    return digits;
}

}  // namespace

float rowLabelWidth(const cv::Mat& grey, cv::Point2f firstBubble, float bubble, float pitch, float leftLimit,
                    const RowLabelParameters& p) {
    const int right = static_cast<int>(std::floor(firstBubble.x - 0.6f * bubble));
    const int left =
        std::max({0, static_cast<int>(std::ceil(leftLimit)),
                  static_cast<int>(std::floor(firstBubble.x - static_cast<float>(p.reachPitches) * pitch))});
    const int top = std::max(0, static_cast<int>(std::lround(firstBubble.y - 0.45f * bubble)));
    const int bottom = std::min(grey.rows, static_cast<int>(std::lround(firstBubble.y + 0.45f * bubble)) + 1);
    if (right - left < 2 || bottom - top < 2 || right > grey.cols) return 0.0f;
    const cv::Mat box = grey(cv::Range(top, bottom), cv::Range(left, right));
    double darkest = 0, paper = 0;
    cv::minMaxLoc(box, &darkest, &paper);
    if (paper - darkest < p.minInkContrast) return 0.0f;
    const double threshold = (paper + darkest) / 2;
    std::vector<bool> inked(static_cast<size_t>(box.cols), false);
    for (int y = 0; y < box.rows; ++y)
        for (int x = 0; x < box.cols; ++x)
            if (box.at<uchar>(y, x) < threshold) inked[static_cast<size_t>(x)] = true;
    // From the bubble leftwards: the first inked column starts the label, a wide gap ends it.
    int start = -1, end = -1, gap = 0;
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
    return start < 0 ? 0.0f : static_cast<float>(start - end + 1);
}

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

int numberingMisfits(const std::vector<float>& labelWidths, const std::vector<int>& questionNumbers) {
    std::map<int, std::vector<float>> byDigits;
    for (size_t i = 0; i < labelWidths.size() && i < questionNumbers.size(); ++i)
        if (labelWidths[i] > 0.0f) byDigits[digitsOf(questionNumbers[i])].push_back(labelWidths[i]);
    if (byDigits.size() < 2) return 0;
    std::map<int, float> typical;
    for (auto& [digits, widths] : byDigits) {
        std::nth_element(widths.begin(), widths.begin() + static_cast<long>(widths.size() / 2), widths.end());
        typical[digits] = widths[widths.size() / 2];
    }
    // Longer numbers print wider: an order whose typical widths do not grow with the digits put
    // many rows in the wrong count, whatever its medians say of each row.
    int labelled = 0;
    for (const auto& [digits, widths] : byDigits) labelled += static_cast<int>(widths.size());
    for (auto it = std::next(typical.begin()); it != typical.end(); ++it)
        if (it->second < std::prev(it)->second * minWidthGrowth) return labelled;
    int misfits = 0;
    for (size_t i = 0; i < labelWidths.size() && i < questionNumbers.size(); ++i) {
        if (labelWidths[i] <= 0.0f) continue;
        const float own = std::abs(labelWidths[i] - typical[digitsOf(questionNumbers[i])]);
        misfits += std::any_of(typical.begin(), typical.end(),
                               [&](const auto& other) { return std::abs(labelWidths[i] - other.second) < own; })
                       ? 1
                       : 0;
    }
    return misfits;
}

}  // namespace kavrix::engine
