// libFuzzer entry for decode-and-read: any bytes go through decoding, paper finding, the QR
// search and, for a sheet of ours, placement, sampling and the marks decision. Nothing may crash.
#include "omr_engine/bubble_sampler.h"
#include "omr_engine/form_layout.h"
#include "omr_engine/image_loader.h"
#include "omr_engine/sheet_locator.h"
#include "omr_engine/sheet_reader.h"

#include <omr_forms/form_geometry.h>
#include <omr_forms/qr_payload.h>

#include <cstddef>
#include <cstdint>

namespace {
// Fuzzed images stay small so that each input runs in milliseconds.
constexpr int64_t fuzzMaxPixels = 4'000'000;
constexpr double fuzzPixelsPerMm = 3.0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kavrix::engine;
    ImageLoaderParameters loader;
    loader.maxPixels = fuzzMaxPixels;
    const auto loaded = loadImage({data, size}, "", loader);
    if (failed(loaded)) return 0;
    const cv::Mat& grey = std::get<LoadedImage>(loaded).grey;
    const PaperGuess paper = guessPaper(grey, std::nullopt);
    const auto qr = findSheetQr(grey, paper);
    if (!qr) return 0;
    const auto formSpec = kavrix::forms::parseQrPayload(qr->text);
    if (!formSpec) return 0;
    const auto geometry = kavrix::forms::formGeometry(*formSpec);
    if (!geometry.ok()) return 0;
    const SheetLayout layout = layoutFromGeometry(*geometry.geometry);
    const auto placement = placePage(grey, layout, paper, qr);
    if (!placement) return 0;
    const cv::Mat flat = warpFlat(grey, placement->mmToImage, layout.pageMm, fuzzPixelsPerMm);
    readSamples(layout, sampleBubbles(flat, fuzzPixelsPerMm, layout), {});
    return 0;
}
