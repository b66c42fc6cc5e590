#include "omr_engine/engine_run.h"

#include "omr_engine/answer_json.h"
#include "omr_engine/form_layout.h"
#include "omr_engine/grid_alignment.h"
#include "omr_engine/grid_discovery.h"
#include "omr_engine/image_reduction.h"
#include "omr_engine/output_names.h"
#include "omr_engine/overlay_painter.h"
#include "omr_engine/stage_times.h"

#include <omr_forms/form_geometry.h>
#include <omr_forms/qr_payload.h>
#include <omr_imaging/image_encoder.h>
#include <omr_imaging/private_file.h>

#include <opencv2/imgproc.hpp>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace kavrix::engine {
namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::ordered_json;

long long elapsedMs(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Renamed into place once whole: a full disk leaves no truncated image for a caller to open, and
// the run ends with the reason (the application shows it).
std::string writeJpeg(OutputNames& names, const std::string& kind, const cv::Mat& image, int quality)
{
    const std::string path = names.next(kind);
    const std::vector<uint8_t> bytes = imaging::encodeJpeg(image, quality);
    if (bytes.empty()) throw std::runtime_error("cannot encode the " + kind + " image");
    if (const std::error_code error = imaging::publishPrivateFile(path, bytes)) {
        const bool full = error == std::errc::no_space_on_device || error.value() == EDQUOT || error == std::errc::file_too_large;
        throw std::runtime_error("Görüntü kaydedilemedi: " + (full ? std::string("diskte yer kalmadı") : error.message()) + " ("
                                 + path + ")");
    }
    return path;
}

// The preview and the corners in its pixels: the decoded image, reduced when it is large.
struct Preview {
    cv::Mat image;
    double scale = 1.0;  // preview pixels per image pixel
};

// The preview is the image reduced by a whole factor until its long side fits.
Preview makePreview(const cv::Mat& grey, int longSide)
{
    const int factor = std::max(1, (std::max(grey.cols, grey.rows) + longSide - 1) / longSide);
    Preview preview;
    preview.image = reduceBy(grey, factor);
    preview.scale = static_cast<double>(preview.image.cols) / grey.cols;
    return preview;
}

// Corners are written as fractions of the picture, the same for the image and its preview.
PaperPlacement placementInImage(const Quad& imageCorners, cv::Size imageSize, const std::string& source)
{
    return {imageCorners, imageSize, source};
}

PaperPlacement placementInPreview(const Quad& imageCorners, const Preview& preview, const std::string& source)
{
    PaperPlacement placement{imageCorners, preview.image.size(), source};
    for (auto& c : placement.cornersInPreview) c *= static_cast<float>(preview.scale);
    return placement;
}

// The page corners of a placed layout, in image order.
Quad placedCorners(const cv::Matx33d& mmToImage, cv::Size2f pageMm)
{
    return orderCorners({mapPoint(mmToImage, {0, 0}), mapPoint(mmToImage, {pageMm.width, 0}),
                         mapPoint(mmToImage, {pageMm.width, pageMm.height}), mapPoint(mmToImage, {0, pageMm.height})});
}

Json detectOnly(const cv::Mat& grey, const PaperGuess& paper, OutputNames& names, const EngineParameters& p,
                Clock::time_point start)
{
    const Preview preview = makePreview(grey, p.previewLongSide);
    const cv::Mat flat = warpQuad(grey, paper.corners, p.detectFlatLongSide);
    DetectionFiles files;
    files.previewPath = writeJpeg(names, "preview", preview.image, p.jpegQuality);
    files.flatPath = writeJpeg(names, "flat", flat, p.jpegQuality);
    return detectionAnswer(placementInPreview(paper.corners, preview, paper.source), files, elapsedMs(start));
}

// Our own form: the QR code names the layout exactly.
std::optional<SheetLayout> layoutFromQr(const std::optional<QrSymbol>& qr)
{
    if (!qr) return std::nullopt;
    const auto formSpec = forms::parseQrPayload(qr->text);
    if (!formSpec) return std::nullopt;
    const forms::FormGeometryResult geometry = forms::formGeometry(*formSpec);
    if (!geometry.ok()) return std::nullopt;
    return layoutFromGeometry(*geometry.geometry);
}

bool isAffine(const cv::Matx33d& t) { return t(2, 0) == 0.0 && t(2, 1) == 0.0; }

EngineFailure formNotFound(const std::string& detail)
{
    return {status::formNotFound, "Görselde okunabilir bir optik form bulunamadı", detail};
}

Json readSheet(const cv::Mat& grey, const CliArguments& args, const PaperGuess& paper, OutputNames& names,
               const EngineParameters& p, Clock::time_point start)
{
    // 1. The QR code: our own forms name their layout in it.
    const std::optional<QrSymbol> qr = findSheetQr(grey, paper, p.locator);
    std::optional<SheetLayout> layout = layoutFromQr(qr);
    const bool placedByQr = layout.has_value();
    stage_times::lap("qr");

    // 2. Place the page: by the QR layout's marks, or by the bubbles found on a form without one.
    cv::Mat flat;
    cv::Matx33d mmToImage;
    if (layout) {
        const auto placement = placePage(grey, *layout, paper, qr, p.locator);
        if (!placement) return failureAnswer(formNotFound("the page cannot be placed"), elapsedMs(start));
        // A photo placed by an affine fit lacks its perspective (its outline disagreed with the
        // print): the grids' rings supply it. Scans are flat, and perspective fits have it.
        PagePlacement refined = *placement;
        const bool lacksPerspective = paper.edgesVisible && isAffine(refined.mmToImage);
        for (int pass = 0; lacksPerspective && pass < p.gridRefinements; ++pass)
            refined.mmToImage = refineByGrids(grey, *layout, refined, p.locator);
        mmToImage = refined.mmToImage;
        stage_times::lap("placement");
        flat = warpFlat(grey, mmToImage, layout->pageMm, p.flatPixelsPerMm);
        stage_times::lap("warp");
    } else {
        cv::Matx33d flatToImage;
        flat = warpQuad(grey, paper.corners, p.detectFlatLongSide, &flatToImage);
        const double pixelsPerMm = p.flatPixelsPerMm;
        GridRequest request{args.questions, args.choices > 0 ? args.choices : defaultChoiceCount};
        auto discovered = discoverLayout(flat, request);
        if (failed(discovered)) return failureAnswer(std::get<EngineFailure>(discovered), elapsedMs(start));
        layout = std::get<SheetLayout>(std::move(discovered));
        // Discovered layouts are measured in flat pixels; express the flat in the engine's scale.
        const double flatPerMm = static_cast<double>(flat.cols) / layout->pageMm.width;
        const cv::Matx33d mmToFlat(flatPerMm, 0, 0, 0, flatPerMm, 0, 0, 0, 1);
        mmToImage = flatToImage * mmToFlat;
        flat = warpFlat(grey, mmToImage, layout->pageMm, pixelsPerMm);
        stage_times::lap("discovery");
    }

    // 3. Put every grid on its printed rings, measure every bubble and decide the marks.
    layout = alignGrids(flat, p.flatPixelsPerMm, *layout, p.alignment);
    stage_times::lap("alignment");
    const SheetSamples samples = sampleBubbles(flat, p.flatPixelsPerMm, *layout, p.reader.sampler);
    SheetReading reading = readSamples(*layout, samples, {args.questions, args.choices}, p.reader);
    if (qr) reading.qrText = qr->text;
    stage_times::lap("sampling");

    // 4. Write the images and answer.
    ReadingFiles files;
    files.flatPath = writeJpeg(names, "flat", flat, p.jpegQuality);
    stage_times::lap("flat image");
    files.overlayPath = writeJpeg(names, "overlay", paintOverlay(flat, p.flatPixelsPerMm, *layout, reading), p.jpegQuality);
    stage_times::lap("overlay image");
    // Our own forms are placed by their print, so their corners are found even where the paper's
    // outline was not; a discovered form keeps the outline's word.
    const std::string source = paper.source == "manual" || !placedByQr ? paper.source : "auto";
    return readingAnswer(reading, placementInImage(placedCorners(mmToImage, layout->pageMm), grey.size(), source), files,
                         elapsedMs(start));
}

}  // namespace

Json runEngine(const CliArguments& args, const EngineEnvironment& environment, const EngineParameters& p)
{
    const auto start = Clock::now();
    // 1. Decode.
    Outcome<LoadedImage> loaded = loadImageFile(args.inputPath, environment.pdfModulePath, p.loader);
    if (failed(loaded)) return failureAnswer(std::get<EngineFailure>(loaded), elapsedMs(start));
    const cv::Mat& grey = std::get<LoadedImage>(loaded).grey;
    stage_times::lap("decode");

    // 2. The paper: given corners, the page outline, or the image frame.
    const PaperGuess paper = guessPaper(grey, args.corners, p.locator);
    OutputNames names(args.outDir);
    stage_times::lap("paper");
    if (args.detectOnly) return detectOnly(grey, paper, names, p, start);

    // 3. Read the sheet.
    return readSheet(grey, args, paper, names, p, start);
}

}  // namespace kavrix::engine
