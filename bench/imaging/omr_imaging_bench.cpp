// Decode and encode times of omr_imaging on a 12-megapixel photo, beside cv::imdecode.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "omr_imaging/image_decoder.h"
#include "omr_imaging/image_encoder.h"
#include "omr_imaging/image_probe.h"

namespace {

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr int kPhotoQuality = 90;
constexpr int kPreviewQuality = 88;
// Sensor noise gives the JPEG the entropy of a real phone photo (a flat synthetic image would
// compress to almost nothing and decode unrealistically fast).
constexpr double kNoiseSigma = 6.0;

// A sheet of paper with rows of bubbles on a dark desk.
cv::Mat makePhoto() {
    cv::Mat photo(kPhotoHeight, kPhotoWidth, CV_8UC3, cv::Scalar(60, 55, 50));
    // Leaves a dark border of 400 pixels left and right and 200 above and below.
    const cv::Rect paper(400, 200, 3200, 2600);
    photo(paper).setTo(cv::Scalar(235, 235, 235));
    // Forty questions in two columns of twenty, with one filled bubble each. Row 23 falls in the
    // second column at y = 700 + 3 * 100 = 1000, and its filled bubble is choice 3 because 23 % 5
    // = 3.
    for (int row = 0; row < 40; ++row)
        for (int choice = 0; choice < 5; ++choice)
            cv::circle(photo, {800 + choice * 120 + (row / 20) * 1400, 700 + (row % 20) * 100}, 30,
                       cv::Scalar::all(row % 5 == choice ? 40 : 120), row % 5 == choice ? cv::FILLED : 3);
    // The noise is signed and has to be added in 16 bits; in 8 unsigned bits its negative half
    // would be cut to zero.
    cv::Mat noise(photo.size(), CV_16SC3);
    cv::randn(noise, 0, kNoiseSigma);
    cv::Mat noisy;
    photo.convertTo(noisy, CV_16SC3);
    noisy += noise;
    // Converting back saturates, so paper at 235 with noise of +25 becomes 255 instead of wrapping
    // round.
    noisy.convertTo(photo, CV_8UC3);
    return photo;
}

// Built on the first call and then shared, so every benchmark works on the same pixels.
const cv::Mat& photo() {
    static const cv::Mat image = makePhoto();
    return image;
}

// Encoded once and kept until the program ends. The cv::Mat headers made below point straight into
// these bytes and depend on that.
const std::vector<uint8_t>& photoJpeg() {
    static const std::vector<uint8_t> jpeg = kavrix::imaging::encodeJpeg(photo(), kPhotoQuality);
    return jpeg;
}

const std::vector<uint8_t>& photoPng() {
    static const std::vector<uint8_t> png = kavrix::imaging::encodePng(photo());
    return png;
}

// Shared body of the JPEG benchmarks, which differ only in their options. The file is fetched
// before the loop, so drawing and encoding the photo stay out of the measured time.
void decodeJpeg(benchmark::State& state, kavrix::imaging::DecodeOptions options) {
    const std::vector<uint8_t>& jpeg = photoJpeg();
    cv::Size size;
    for (auto _ : state) {
        const kavrix::imaging::DecodeResult result = kavrix::imaging::decode(jpeg, options);
        // Kept from the last iteration for the counters, which show the size the decoder really
        // returned for the given options.
        size = result.image.size();
        // Marks the pixels as used, so the compiler can't drop the work as having no effect.
        benchmark::DoNotOptimize(result.image.data);
    }
    state.counters["out_width"] = size.width;
    state.counters["out_height"] = size.height;
    state.counters["file_MB"] = static_cast<double>(jpeg.size()) / 1e6;
}

void BM_JpegFullBgr(benchmark::State& state) { decodeJpeg(state, {}); }
void BM_JpegFullGrey(benchmark::State& state) { decodeJpeg(state, {.grey = true}); }
// The photo's short side is 3000, so 1000 is a third of it and the 750 of the next benchmark a
// quarter.
void BM_JpegScaledShortSide1000(benchmark::State& state) { decodeJpeg(state, {.minShortSide = 1000}); }
void BM_JpegScaledShortSide750(benchmark::State& state) { decodeJpeg(state, {.minShortSide = 750}); }

void BM_CvImdecodeJpegBgr(benchmark::State& state) {
    // A one-row header over the encoded bytes, without a copy. The cast is needed because this
    // cv::Mat constructor takes a non-const pointer; imdecode only reads from it.
    const cv::Mat buffer(1, static_cast<int>(photoJpeg().size()), CV_8UC1, const_cast<uint8_t*>(photoJpeg().data()));
    for (auto _ : state) {
        const cv::Mat image = cv::imdecode(buffer, cv::IMREAD_COLOR);
        benchmark::DoNotOptimize(image.data);
    }
}

void BM_CvImdecodeJpegReduced2(benchmark::State& state) {
    const cv::Mat buffer(1, static_cast<int>(photoJpeg().size()), CV_8UC1, const_cast<uint8_t*>(photoJpeg().data()));
    for (auto _ : state) {
        // Decodes at half the width and height, 2000 x 1500 here, as a counterpart to the scaled
        // decodes above.
        const cv::Mat image = cv::imdecode(buffer, cv::IMREAD_REDUCED_COLOR_2);
        benchmark::DoNotOptimize(image.data);
    }
}

void BM_ProbeJpegSize(benchmark::State& state) {
    const std::vector<uint8_t>& jpeg = photoJpeg();
    for (auto _ : state) benchmark::DoNotOptimize(kavrix::imaging::probeSize(jpeg));
}

void BM_PngFullBgr(benchmark::State& state) {
    const std::vector<uint8_t>& png = photoPng();
    for (auto _ : state) {
        // Default options, so the result is comparable with the plain colour imdecode of the same
        // PNG.
        const kavrix::imaging::DecodeResult result = kavrix::imaging::decode(png);
        benchmark::DoNotOptimize(result.image.data);
    }
    state.counters["file_MB"] = static_cast<double>(png.size()) / 1e6;
}

void BM_CvImdecodePngBgr(benchmark::State& state) {
    const cv::Mat buffer(1, static_cast<int>(photoPng().size()), CV_8UC1, const_cast<uint8_t*>(photoPng().data()));
    for (auto _ : state) {
        const cv::Mat image = cv::imdecode(buffer, cv::IMREAD_COLOR);
        benchmark::DoNotOptimize(image.data);
    }
}

void BM_EncodePreviewJpeg1200x900(benchmark::State& state) {
    cv::Mat preview;
    // Scaling happens once, outside the timing. Nearest-neighbour picks single pixels without
    // averaging, so the noise survives and the preview doesn't become unusually easy to compress.
    cv::resize(photo(), preview, {1200, 900}, 0, 0, cv::INTER_NEAREST);
    for (auto _ : state) benchmark::DoNotOptimize(kavrix::imaging::encodeJpeg(preview, kPreviewQuality));
}

}  // namespace

BENCHMARK(BM_JpegFullBgr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegFullGrey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegScaledShortSide1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegScaledShortSide750)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CvImdecodeJpegBgr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CvImdecodeJpegReduced2)->Unit(benchmark::kMillisecond);
// Reported in microseconds, unlike the others, so allow for the unit when comparing rows.
BENCHMARK(BM_ProbeJpegSize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PngFullBgr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CvImdecodePngBgr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodePreviewJpeg1200x900)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
