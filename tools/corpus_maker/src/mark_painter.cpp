#include "corpus_maker/mark_painter.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <numbers>

#include "omr_forms/units.h"

namespace kavrix::corpus {

namespace {

// Marks may overshoot the outline a little; the work area leaves room for that.
constexpr double kWorkAreaRadii = 1.5;
constexpr double kCentreJitterRadii = 0.08;
constexpr double kLongAxisMin = 1.0;
constexpr double kLongAxisMax = 1.12;
constexpr double kShortAxisMin = 0.9;
constexpr double kShortAxisMax = 1.0;
// An oval's fill leans at most this much off its length (degrees): angle / 9 - 10 over 0..180.
constexpr double kOvalTurnDivisor = 9.0;
constexpr double kOvalTurnDeg = 10.0;
// A partial fill sits towards one side of the bubble.
constexpr double kPartialOffsetShare = 0.8;
// Graphite is grey, never black; pens are blue or black.
constexpr double kGraphiteLevelMin = 45.0;
constexpr double kGraphiteLevelMax = 95.0;
const cv::Scalar kBlueInk{150.0, 55.0, 25.0};
const cv::Scalar kBlackInk{35.0, 35.0, 35.0};
constexpr double kBluePenShare = 0.7;
// Ink laid per pixel varies: pencil streaks strongly, pens hardly.
constexpr double kPencilGrainMin = 0.7;
constexpr double kPenGrainMin = 0.93;
constexpr double kGrainBlurPx = 0.8;
// Erasers smear what is left of the graphite.
constexpr double kEraserSmearRadii = 0.2;
constexpr double kStrayWidthMm = 0.35;
constexpr double kStrayLengthMinRadii = 0.6;
constexpr double kStrayLengthMaxRadii = 1.2;
constexpr int kSubpixelBits = 4;
constexpr double kSubpixelScale = 1 << kSubpixelBits;

double uniform(std::mt19937& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

cv::Point subpixel(cv::Point2d p) {
    return {static_cast<int>(std::lround(p.x * kSubpixelScale)), static_cast<int>(std::lround(p.y * kSubpixelScale))};
}

cv::Scalar inkOf(MarkTool tool, std::mt19937& random) {
    if (tool == MarkTool::pen) return std::bernoulli_distribution(kBluePenShare)(random) ? kBlueInk : kBlackInk;
    const double level = uniform(random, kGraphiteLevelMin, kGraphiteLevelMax);
    return {level, level, level * 1.05};
}

// The ink's shape in the work area, 0..255.
cv::Mat shapeMask(const DrawnMark& mark, cv::Size size, cv::Point2d centre, double radius, double dpi,
                  std::mt19937& random) {
    cv::Mat mask = cv::Mat::zeros(size, CV_8UC1);
    const double angle = uniform(random, 0.0, 180.0);
    if (mark.kind == MarkKind::stray) {
        const double direction = uniform(random, 0.0, 2.0 * std::numbers::pi);
        const double length = radius * uniform(random, kStrayLengthMinRadii, kStrayLengthMaxRadii);
        const cv::Point2d start = centre + cv::Point2d(uniform(random, -0.5, 0.5), uniform(random, -0.5, 0.5)) * radius;
        const cv::Point2d end = start + cv::Point2d(std::cos(direction), std::sin(direction)) * length;
        const int width = std::max(1, static_cast<int>(std::lround(forms::mmToPx(kStrayWidthMm, dpi))));
        cv::line(mask, subpixel(start), subpixel(end), 255, width, cv::LINE_AA, kSubpixelBits);
        return mask;
    }
    const double scale = std::sqrt(mark.coverage) * radius;
    cv::Point2d at = centre + cv::Point2d(uniform(random, -1.0, 1.0) * mark.aspect, uniform(random, -1.0, 1.0)) *
                                  kCentreJitterRadii * radius;
    if (mark.kind == MarkKind::partial) {
        const double side = uniform(random, 0.0, 2.0 * std::numbers::pi);
        at =
            centre + cv::Point2d(std::cos(side) * mark.aspect, std::sin(side)) * (radius - scale) * kPartialOffsetShare;
    }
    const double longAxis = scale * uniform(random, kLongAxisMin, kLongAxisMax);
    const double shortAxis = scale * uniform(random, kShortAxisMin, kShortAxisMax);
    // An oval is filled along its length, a round bubble in any direction.
    const bool oval = mark.aspect != 1.0;
    const cv::Size axes(static_cast<int>(std::lround(longAxis * mark.aspect * kSubpixelScale)),
                        static_cast<int>(std::lround(shortAxis * kSubpixelScale)));
    cv::ellipse(mask, subpixel(at), axes, oval ? angle / kOvalTurnDivisor - kOvalTurnDeg : angle, 0.0, 360.0, 255,
                cv::FILLED, cv::LINE_AA, kSubpixelBits);
    if (mark.kind == MarkKind::erased) cv::GaussianBlur(mask, mask, cv::Size(), kEraserSmearRadii * radius);
    return mask;
}

// Per-pixel share of ink, 0..1: the shape times the grain of the tool times the opacity.
cv::Mat inkShare(const DrawnMark& mark, const cv::Mat& mask, std::mt19937& random) {
    cv::Mat grain(mask.size(), CV_32FC1);
    std::uniform_real_distribution<float> grainOf(
        static_cast<float>(mark.tool == MarkTool::pen ? kPenGrainMin : kPencilGrainMin), 1.0f);
    for (int y = 0; y < grain.rows; ++y) {
        float* row = grain.ptr<float>(y);
        for (int x = 0; x < grain.cols; ++x) row[x] = grainOf(random);
    }
    cv::GaussianBlur(grain, grain, cv::Size(), kGrainBlurPx);
    cv::Mat share;
    mask.convertTo(share, CV_32FC1, mark.opacity / 255.0);
    return share.mul(grain);
}

void paintMark(cv::Mat& sheet, double dpi, const DrawnMark& mark, std::mt19937& random) {
    const double radius = forms::mmToPx(mark.bubble.radiusMm, dpi);
    // Pixel centres sit at whole coordinates; the form was drawn with pixel edges there.
    const cv::Point2d centre(forms::mmToPx(mark.bubble.centre.x, dpi) - 0.5,
                             forms::mmToPx(mark.bubble.centre.y, dpi) - 0.5);
    const int half = static_cast<int>(std::ceil(radius * kWorkAreaRadii * std::max(1.0, std::sqrt(mark.coverage))));
    const int halfWidth = static_cast<int>(std::ceil(half * std::max(1.0, mark.aspect)));
    const cv::Rect area = cv::Rect(static_cast<int>(centre.x) - halfWidth, static_cast<int>(centre.y) - half,
                                   2 * halfWidth + 1, 2 * half + 1) &
                          cv::Rect(0, 0, sheet.cols, sheet.rows);
    if (area.empty()) return;

    const cv::Mat mask = shapeMask(mark, area.size(), centre - cv::Point2d(area.tl()), radius, dpi, random);
    const cv::Mat share = inkShare(mark, mask, random);
    const cv::Scalar ink = inkOf(mark.tool, random);
    cv::Mat region = sheet(area);
    for (int y = 0; y < region.rows; ++y) {
        cv::Vec3b* pixels = region.ptr<cv::Vec3b>(y);
        const float* shares = share.ptr<float>(y);
        for (int x = 0; x < region.cols; ++x) {
            const double a = shares[x];
            if (a <= 0.0) continue;
            // Ink filters the light the paper and the print beneath reflect: it darkens a printed
            // letter as it darkens the paper, never lightens it.
            for (int c = 0; c < 3; ++c)
                pixels[x][c] = cv::saturate_cast<uchar>(pixels[x][c] * (1.0 - a + a * ink[c] / 255.0));
        }
    }
}

}  // namespace

void paintMarks(cv::Mat& sheet, double dpi, const std::vector<DrawnMark>& marks, std::mt19937& random) {
    for (const DrawnMark& mark : marks) paintMark(sheet, dpi, mark, random);
}

}  // namespace kavrix::corpus
