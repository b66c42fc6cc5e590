#include "omr_engine/bubble_sampler.h"

#include "omr_engine/image_reduction.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace kavrix::engine {
namespace {

// Local paper level: a reduced copy with ink removed by a maximum filter, lightly smoothed. With
// `lightestPixels`, each reduced cell keeps its lightest pixels, not its mean: on a block of shaded
// rows, boxes and numbers no cell is clean paper, and a mean takes the tint for paper and hides a
// light fill under it.
cv::Mat paperLevels(const cv::Mat& flat, const BubbleSamplerParameters& p, bool lightestPixels) {
    // Into an image of its own: `flat` is measured after this.
    cv::Mat lightest;
    const int cell = std::max(p.backgroundReduction, 1);
    if (lightestPixels)
        cv::dilate(flat, lightest, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(cell, cell)));
    else
        lightest = flat;
    cv::Mat small = reduceBy(lightest, p.backgroundReduction).clone();
    const cv::Mat kernel =
        cv::getStructuringElement(cv::MORPH_RECT, cv::Size(p.backgroundFilterCells, p.backgroundFilterCells));
    cv::dilate(small, small, kernel);
    cv::blur(small, small, cv::Size(3, 3));
    return small;
}

float paperAt(const cv::Mat& levels, cv::Point2f pixel, int reduction) {
    const int x = std::clamp(static_cast<int>(pixel.x / reduction), 0, levels.cols - 1);
    const int y = std::clamp(static_cast<int>(pixel.y / reduction), 0, levels.rows - 1);
    return std::max<float>(levels.at<uchar>(y, x), 1.0f);
}

float meanInside(const cv::Mat& flat, cv::Point2f centre, int halfSide) {
    const cv::Rect box(static_cast<int>(std::lround(centre.x)) - halfSide,
                       static_cast<int>(std::lround(centre.y)) - halfSide, 2 * halfSide + 1, 2 * halfSide + 1);
    const cv::Rect clipped = box & cv::Rect(0, 0, flat.cols, flat.rows);
    if (clipped.area() == 0) return 255.0f;
    return static_cast<float>(cv::mean(flat(clipped))[0]);
}

// Pixels of the source image per millimetre of the sheet around `mm` (the mean of both axes).
double sourceScaleAt(const cv::Matx33d& mmToImage, cv::Point2f mm) {
    const auto project = [&](double x, double y) {
        const cv::Vec3d p = mmToImage * cv::Vec3d(x, y, 1.0);
        return cv::Point2d(p[0] / p[2], p[1] / p[2]);
    };
    const cv::Point2d at = project(mm.x, mm.y);
    const cv::Point2d dx = project(mm.x + 1.0, mm.y) - at;
    const cv::Point2d dy = project(mm.x, mm.y + 1.0) - at;
    return std::sqrt(std::abs(dx.x * dy.y - dx.y * dy.x));
}

// Mean grey of the square of half side `halfSideMm` around `mm`, drawn from the source at
// `pixelsPerMm`.
float meanInSource(const SourceImage& source, cv::Point2f mm, double halfSideMm, double pixelsPerMm) {
    const int halfSide = std::max(1, static_cast<int>(halfSideMm * pixelsPerMm));
    const double step = 1.0 / pixelsPerMm;
    const cv::Matx33d patchToMm(step, 0, mm.x - halfSide * step, 0, step, mm.y - halfSide * step, 0, 0, 1);
    cv::Mat patch;
    cv::warpPerspective(source.grey, patch, cv::Mat(source.mmToImage * patchToMm),
                        cv::Size(2 * halfSide + 1, 2 * halfSide + 1), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);
    return static_cast<float>(cv::mean(patch)[0]);
}

}  // namespace

SheetSamples sampleBubbles(const cv::Mat& flat, double pixelsPerMm, const SheetLayout& layout,
                           const BubbleSamplerParameters& parameters, const SourceImage* source) {
    SheetSamples samples;
    if (flat.empty()) return samples;
    // A foreign form may pack its bubbles so densely (boxes, shaded rows, numbers) that a mean
    // level around a bubble is no cleaner than a light fill inside it, and the fill would set its
    // own paper: there every bubble is measured over the lightest paper near it.
    const cv::Mat paper = paperLevels(flat, parameters, source != nullptr);
    for (const BubbleGrid& grid : layout.grids) {
        const int halfSide = std::max(1, static_cast<int>(grid.radiusMm * pixelsPerMm * parameters.innerHalfSide));
        const double mostPixelsPerMm = parameters.maxSourceRadiusPixels / std::max(grid.radiusMm, 0.1f);
        std::vector<float> values, overCleanPaper;
        values.reserve(grid.centresMm.size());
        for (const cv::Point2f& mm : grid.centresMm) {
            const cv::Point2f pixel(static_cast<float>(mm.x * pixelsPerMm), static_cast<float>(mm.y * pixelsPerMm));
            const float level = paperAt(paper, pixel, parameters.backgroundReduction);
            const double sourceScale = source ? std::min(sourceScaleAt(source->mmToImage, mm), mostPixelsPerMm) : 0.0;
            const float inside = sourceScale > pixelsPerMm
                                     ? meanInSource(*source, mm, grid.radiusMm * parameters.innerHalfSide, sourceScale)
                                     : meanInside(flat, pixel, halfSide);
            values.push_back(std::clamp(1.0f - inside / level, 0.0f, 1.0f));
            if (source) overCleanPaper.push_back(values.back());
        }
        samples.darkness.push_back(std::move(values));
        if (source) samples.overCleanPaper.push_back(std::move(overCleanPaper));
    }
    return samples;
}

}  // namespace kavrix::engine
