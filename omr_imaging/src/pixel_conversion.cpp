/*
 * Turns decoded pixels into BGR or grey matrices. flattenOnWhite composites four-channel pixels
 * over white, following the row stride and channel order of the source, while withChannels
 * converts only when the channel count differs.
 */
#include "pixel_conversion.h"

#include <opencv2/imgproc.hpp>

namespace kavrix::imaging::detail {
namespace {

constexpr int kOpaque = 255;
constexpr int kWhite = 255;
constexpr int kChannelsWithAlpha = 4;
constexpr int kAlphaIndex = 3;

uint8_t blendOnWhite(uint8_t value, uint8_t alpha) {
    // Adding half of 255 rounds to nearest: value 0 at alpha 128 gives (0 + 32385 + 127) / 255 =
    // 127.
    const int blended = (value * alpha + kWhite * (kOpaque - alpha) + kOpaque / 2) / kOpaque;
    return static_cast<uint8_t>(blended);
}

}  // namespace

cv::Mat flattenOnWhite(const uint8_t* pixels, int width, int height, size_t rowBytes, ChannelOrder order) {
    cv::Mat bgr(height, width, CV_8UC3);
    const int redIndex = order == ChannelOrder::rgb ? 0 : 2;
    // Red and blue sit at 0 and 2 in either order, so one index yields the other.
    const int blueIndex = 2 - redIndex;
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = pixels + static_cast<size_t>(y) * rowBytes;
        auto* out = bgr.ptr<cv::Vec3b>(y);
        for (int x = 0; x < width; ++x, in += kChannelsWithAlpha) {
            const uint8_t alpha = in[kAlphaIndex];
            out[x] = cv::Vec3b(blendOnWhite(in[blueIndex], alpha), blendOnWhite(in[1], alpha),
                               blendOnWhite(in[redIndex], alpha));
        }
    }
    return bgr;
}

cv::Mat withChannels(const cv::Mat& image, bool grey) {
    const int wanted = grey ? 1 : 3;
    // The returned matrix shares its pixels with the input here, so writing to one changes both.
    if (image.channels() == wanted) return image;
    cv::Mat out;
    cv::cvtColor(image, out, grey ? cv::COLOR_BGR2GRAY : cv::COLOR_GRAY2BGR);
    return out;
}

}  // namespace kavrix::imaging::detail
