#include "omr_engine/engine_run.h"

#include "omr_engine/answer_json.h"
#include "omr_engine/block_gaps.h"
#include "omr_engine/form_layout.h"
#include "omr_engine/grid_alignment.h"
#include "omr_engine/grid_discovery.h"
#include "omr_engine/helper_threads.h"
#include "omr_engine/image_reduction.h"
#include "omr_engine/lattice_squareness.h"
#include "omr_engine/layout_file.h"
#include "omr_engine/middle_value.h"
#include "omr_engine/output_names.h"
#include "omr_engine/overlay_painter.h"
#include "omr_engine/page_orientation.h"
#include "omr_engine/print_thumbnail.h"
#include "omr_engine/stage_times.h"

#include <omr_forms/form_geometry.h>
#include <omr_forms/qr_payload.h>
#include <omr_imaging/image_encoder.h>
#include <omr_imaging/private_file.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <future>
#include <map>
#include <stdexcept>

namespace kavrix::engine {
namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::ordered_json;

long long elapsedMs(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Renamed into place once whole: a full disk leaves no truncated image for a caller to open, and
// the run ends with the reason (the application shows it).
std::string writeJpegAt(const std::string& path, const std::string& kind, const cv::Mat& image, int quality) {
    const std::vector<uint8_t> bytes = imaging::encodeJpeg(image, quality);
    if (bytes.empty()) throw std::runtime_error("cannot encode the " + kind + " image");
    if (const std::error_code error = imaging::publishPrivateFile(path, bytes)) {
        const bool full =
            error == std::errc::no_space_on_device || error.value() == EDQUOT || error == std::errc::file_too_large;
        throw std::runtime_error("Görüntü kaydedilemedi: " +
                                 (full ? std::string("diskte yer kalmadı") : error.message()) + " (" + path + ")");
    }
    return path;
}

std::string writeJpeg(OutputNames& names, const std::string& kind, const cv::Mat& image, int quality) {
    return writeJpegAt(names.next(kind), kind, image, quality);
}

// The preview and the corners in its pixels: the decoded image, reduced when it is large.
struct Preview {
    cv::Mat image;
    double scale = 1.0;  // preview pixels per image pixel
};

// The preview is the image reduced by a whole factor until its long side fits.
Preview makePreview(const cv::Mat& grey, int longSide) {
    const int factor = std::max(1, (std::max(grey.cols, grey.rows) + longSide - 1) / longSide);
    Preview preview;
    preview.image = reduceBy(grey, factor);
    preview.scale = static_cast<double>(preview.image.cols) / grey.cols;
    return preview;
}

// Corners are written as fractions of the picture, the same for the image and its preview.
PaperPlacement placementInImage(const Quad& imageCorners, cv::Size imageSize, const std::string& source) {
    return {imageCorners, imageSize, source};
}

PaperPlacement placementInPreview(const Quad& imageCorners, const Preview& preview, const std::string& source) {
    PaperPlacement placement{imageCorners, preview.image.size(), source};
    for (auto& c : placement.cornersInPreview) c *= static_cast<float>(preview.scale);
    return placement;
}

// The page corners of a placed layout, in image order.
Quad placedCorners(const cv::Matx33d& mmToImage, cv::Size2f pageMm) {
    return orderCorners({mapPoint(mmToImage, {0, 0}), mapPoint(mmToImage, {pageMm.width, 0}),
                         mapPoint(mmToImage, {pageMm.width, pageMm.height}), mapPoint(mmToImage, {0, pageMm.height})});
}

std::string writeLearnedLayout(OutputNames& names, const cv::Mat& grey, const SheetLayout& layout,
                               const cv::Matx33d& mmToImage, const CliArguments& args, const PaperGuess& paper,
                               bool numberingGuessed, const EngineParameters& p) {
    const std::string path = names.next("layout", ".json");
    const LayoutReference reference{paper.edgesVisible, measurePrint(grey, layout, mmToImage, p.layoutRegistration),
                                    printThumbnail(grey, layout, mmToImage).ink, numberingGuessed};
    const std::string problem =
        saveLayoutFile(path, learnedDefinition(layout, args.questions, args.choices, reference));
    if (!problem.empty()) throw std::runtime_error(problem);
    return path;
}

Json detectOnly(const cv::Mat& grey, const PaperGuess& paper, OutputNames& names, const EngineParameters& p,
                Clock::time_point start) {
    const Preview preview = makePreview(grey, p.previewLongSide);
    const cv::Mat flat = warpQuad(grey, paper.corners, p.detectFlatLongSide);
    DetectionFiles files;
    files.previewPath = writeJpeg(names, "preview", preview.image, p.jpegQuality);
    files.flatPath = writeJpeg(names, "flat", flat, p.jpegQuality);
    return detectionAnswer(placementInPreview(paper.corners, preview, paper.source), files, elapsedMs(start));
}

// Our own form: the QR code names the layout exactly.
std::optional<SheetLayout> layoutFromQr(const std::optional<QrSymbol>& qr) {
    if (!qr) return std::nullopt;
    const auto formSpec = forms::parseQrPayload(qr->text);
    if (!formSpec) return std::nullopt;
    const forms::FormGeometryResult geometry = forms::formGeometry(*formSpec);
    if (!geometry.ok()) return std::nullopt;
    return layoutFromGeometry(*geometry.geometry);
}

bool isAffine(const cv::Matx33d& t) { return t(2, 0) == 0.0 && t(2, 1) == 0.0; }

EngineFailure formNotFound(const std::string& detail) {
    return {status::formNotFound, "Görselde okunabilir bir optik form bulunamadı", detail};
}

int answerRows(const SheetLayout& layout) {
    int rows = 0;
    for (const BubbleGrid& grid : layout.grids)
        if (grid.kind == GridKind::answers) rows += grid.rows;
    return rows;
}

// Blocks of one form print as many rows each, but for the last of each column of blocks (the
// questions left over): a block of another length among them is likely no block of answers (a
// piece of an identity grid), or a block cut short where its lower rows were not seen (a shadow).
// Left-over questions come last: a short block numbered before a full one beside it is no
// left-over.
bool evenBlocks(const SheetLayout& layout) {
    std::vector<const BubbleGrid*> blocks;
    for (const BubbleGrid& grid : layout.grids)
        if (grid.kind == GridKind::answers) blocks.push_back(&grid);
    std::map<int, int> lengths;
    for (const BubbleGrid* block : blocks) ++lengths[block->rows];
    const auto common = std::max_element(lengths.begin(), lengths.end(), [](const auto& a, const auto& b) {
        return a.second < b.second || (a.second == b.second && a.first < b.first);
    });
    const auto lastInItsColumn = [&](const BubbleGrid* block) {
        const float left = block->centresMm.front().x,
                    right = block->centresMm[static_cast<size_t>(block->columns - 1)].x;
        return std::none_of(blocks.begin(), blocks.end(), [&](const BubbleGrid* other) {
            return other != block && other->centresMm.front().x <= right &&
                   left <= other->centresMm[static_cast<size_t>(other->columns - 1)].x &&
                   other->centresMm.front().y > block->centresMm.back().y;
        });
    };
    const auto fullBlockAfterItBeside = [&](const BubbleGrid* block) {
        const float top = block->centresMm.front().y, bottom = block->centresMm.back().y;
        return std::any_of(blocks.begin(), blocks.end(), [&](const BubbleGrid* other) {
            return other->rows == common->first && other->firstQuestion > block->firstQuestion &&
                   other->centresMm.front().y <= bottom && top <= other->centresMm.back().y;
        });
    };
    return std::all_of(blocks.begin(), blocks.end(), [&](const BubbleGrid* block) {
        return block->rows == common->first ||
               (block->rows < common->first && lastInItsColumn(block) && !fullBlockAfterItBeside(block));
    });
}

// Blocks set out both across and down (two bands or more, one of them with two blocks or more)
// are numbered down each column of blocks on some forms and along each band on others; nothing
// on the print that the reader sees tells which.
bool numberingAmbiguous(const SheetLayout& layout) {
    if (layout.numberingRead) return false;
    std::vector<const BubbleGrid*> blocks;
    for (const BubbleGrid& grid : layout.grids)
        if (grid.kind == GridKind::answers) blocks.push_back(&grid);
    const auto sameBand = [](const BubbleGrid* a, const BubbleGrid* b) {
        return a->centresMm.front().y <= b->centresMm.back().y && b->centresMm.front().y <= a->centresMm.back().y;
    };
    bool twoBands = false, sideBySide = false;
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t j = i + 1; j < blocks.size(); ++j) (sameBand(blocks[i], blocks[j]) ? sideBySide : twoBands) = true;
    return twoBands && sideBySide;
}

// A discovered layout on the flat turned by `quarterTurns` clockwise, with the map from the
// turned flat's pixels back to the flat's.
struct TurnedLayout {
    Outcome<SheetLayout> layout = EngineFailure{};
    int quarterTurns = 0;
    cv::Matx33d turnedToFlat = cv::Matx33d::eye();
    OrientationCues cues;      // of the layout found, as it lies turned
    double turnedWidth = 0.0;  // pixels across the turned flat
};

// The signed slope (degrees, clockwise on the image) the answer rows share: their median.
double rowSlopeDegrees(const SheetLayout& layout) {
    std::vector<double> slopes;
    for (const BubbleGrid& grid : layout.grids) {
        if (grid.kind != GridKind::answers || grid.columns < 2) continue;
        for (int r = 0; r < grid.rows; ++r) {
            const cv::Point2f across = grid.centre(r, grid.columns - 1) - grid.centre(r, 0);
            slopes.push_back(std::atan2(across.y, across.x) * 180.0 / CV_PI);
        }
    }
    return middleValue(slopes);
}

// The image turned back by `degrees` (clockwise slope) about its centre, on a canvas that holds all
// of it, and the map from the levelled image's pixels back to the image's.
cv::Mat levelled(const cv::Mat& image, double degrees, cv::Matx33d& levelledToImage) {
    const cv::Point2f centre(static_cast<float>(image.cols) / 2, static_cast<float>(image.rows) / 2);
    cv::Mat turn = cv::getRotationMatrix2D(centre, degrees, 1.0);
    const cv::Rect2f bounds =
        cv::RotatedRect(centre, cv::Size2f(image.size()), static_cast<float>(degrees)).boundingRect2f();
    turn.at<double>(0, 2) += bounds.width / 2 - centre.x;
    turn.at<double>(1, 2) += bounds.height / 2 - centre.y;
    const cv::Matx33d imageToLevelled(turn.at<double>(0, 0), turn.at<double>(0, 1), turn.at<double>(0, 2),
                                      turn.at<double>(1, 0), turn.at<double>(1, 1), turn.at<double>(1, 2), 0, 0, 1);
    levelledToImage = imageToLevelled.inv();
    cv::Mat out;
    cv::warpAffine(image, out, turn, cv::Size(static_cast<int>(bounds.width), static_cast<int>(bounds.height)),
                   cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    return out;
}

TurnedLayout discoverTurned(const cv::Mat& flat, const GridRequest& request, int quarterTurns,
                            double levelDegrees = 0.0) {
    TurnedLayout turned;
    turned.quarterTurns = quarterTurns;
    // A new buffer for each turn: turning into the flat's own would turn it for the next try too.
    cv::Mat image;
    const double w = flat.cols - 1, h = flat.rows - 1;
    if (quarterTurns == 0) {
        image = flat;
    } else if (quarterTurns == 1) {
        cv::rotate(flat, image, cv::ROTATE_90_CLOCKWISE);
        turned.turnedToFlat = {0, 1, 0, -1, 0, h, 0, 0, 1};
    } else if (quarterTurns == 2) {
        cv::rotate(flat, image, cv::ROTATE_180);
        turned.turnedToFlat = {-1, 0, w, 0, -1, h, 0, 0, 1};
    } else if (quarterTurns == 3) {
        cv::rotate(flat, image, cv::ROTATE_90_COUNTERCLOCKWISE);
        turned.turnedToFlat = {0, -1, w, 1, 0, 0, 0, 0, 1};
    }
    if (levelDegrees != 0.0) {
        cv::Matx33d levelledToTurned;
        image = levelled(image, levelDegrees, levelledToTurned);
        turned.turnedToFlat = turned.turnedToFlat * levelledToTurned;
    }
    turned.turnedWidth = image.cols;
    // One ink mask for the bubbles and for the print around them.
    const GridDiscoveryParameters discovery;
    const cv::Mat ink = inkMask(image, discovery.candidates);
    turned.layout = discoverLayout(image, ink, request, discovery);
    if (!failed(turned.layout)) turned.cues = orientationCuesInInk(image, ink, std::get<SheetLayout>(turned.layout));
    if (!failed(turned.layout) && upsideDown(turned.cues))
        turned.layout = EngineFailure{status::formNotFound, "", "the page lies upside down"};
    return turned;
}

// A page whose outline was not found lies turned a little on the flat: its rows slope, blocks
// side by side fall out of one band and numbers across a band go unread. The flat is searched
// again turned back by the rows' own slope, and that layout kept where it holds as many rows in
// even blocks.
TurnedLayout levelledIfSloped(const cv::Mat& flat, const GridRequest& request, TurnedLayout best) {
    if (failed(best.layout)) return best;
    const EngineParameters p;
    const SheetLayout& layout = std::get<SheetLayout>(best.layout);
    if (latticeTiltDegrees(layout) <= p.maxOutlineTiltDegrees) return best;
    TurnedLayout level = discoverTurned(flat, request, best.quarterTurns, rowSlopeDegrees(layout));
    if (failed(level.layout)) return best;
    // Rows lost in the turn (a shadow's edge now across them) would shift the numbers after them.
    const SheetLayout& levelLayout = std::get<SheetLayout>(level.layout);
    return answerRows(levelLayout) >= answerRows(layout) && evenBlocks(levelLayout) ? level : best;
}

// The page put right way up: as it lies, unless its layout there is implausible (no blocks,
// fewer rows than the exam has, print around the blocks on the wrong side); then the turn whose
// layout holds the most of the exam's rows.
TurnedLayout discoverUpright(const cv::Mat& flat, const GridRequest& request) {
    const auto plausible = [&](const TurnedLayout& t) {
        return !failed(t.layout) &&
               (request.questions <= 0 || answerRows(std::get<SheetLayout>(t.layout)) >= request.questions);
    };
    const auto rowsOf = [&](const TurnedLayout& t) {
        if (failed(t.layout)) return -1;
        const int rows = answerRows(std::get<SheetLayout>(t.layout));
        return request.questions > 0 ? std::min(rows, request.questions) : rows;
    };
    TurnedLayout best = discoverTurned(flat, request, 0);
    if (!plausible(best))
        for (int turns : {2, 1, 3}) {
            TurnedLayout other = discoverTurned(flat, request, turns);
            if (rowsOf(other) > rowsOf(best)) best = std::move(other);
            if (plausible(best)) break;
        }
    return levelledIfSloped(flat, request, std::move(best));
}

// A form placed on the image: its layout, the map from its millimetres to image pixels, and the
// flat sheet drawn from it.
struct PlacedForm {
    SheetLayout layout;
    cv::Matx33d mmToImage;
    cv::Mat flat;
    bool doubtful = false;              // registered to a learned layout that fits a row or column off nearly as well
    bool orientationUndecided = false;  // discovered: no cue told which way up the page lies
};

// Our own form, placed by the marks of the layout its QR code names.
Outcome<PlacedForm> placeByQr(const cv::Mat& grey, const SheetLayout& layout, const PaperGuess& paper,
                              const QrSymbol& qr, const EngineParameters& p) {
    const auto placement = placePage(grey, layout, paper, qr, p.locator);
    if (!placement) return formNotFound("the page cannot be placed");
    // A photo placed by an affine fit lacks its perspective (its outline disagreed with the
    // print): the grids' rings supply it. Scans are flat, and perspective fits have it.
    PagePlacement refined = *placement;
    // The grids' own rings first: they fix the perspective wherever the paper outline missed.
    refined.mmToImage = placeByGridRings(grey, layout, refined, p.gridPlacement, p.locator.registration);
    const bool lacksPerspective = paper.edgesVisible && isAffine(refined.mmToImage);
    for (int pass = 0; lacksPerspective && pass < p.gridRefinements; ++pass)
        refined.mmToImage = refineByGrids(grey, layout, refined, p.locator);
    return PlacedForm{layout, refined.mmToImage, warpFlat(grey, refined.mmToImage, layout.pageMm, p.flatPixelsPerMm)};
}

// A form printed by others, its layout found on the flat warped from the paper outline.
Outcome<PlacedForm> placeByDiscovery(const cv::Mat& grey, const CliArguments& args, const PaperGuess& paper,
                                     const EngineParameters& p) {
    cv::Matx33d flatToImage;
    const cv::Mat flat = warpQuad(grey, paper.corners, p.detectFlatLongSide, &flatToImage);
    GridRequest request{args.questions, args.choices > 0 ? args.choices : defaultChoiceCount};
    TurnedLayout discovered = discoverUpright(flat, request);
    if (failed(discovered.layout)) {
        EngineFailure failure = std::get<EngineFailure>(discovered.layout);
        if (failure.message.empty()) failure = formNotFound(failure.detail);
        return failure;
    }
    PlacedForm form;
    form.layout = std::get<SheetLayout>(std::move(discovered.layout));
    form.orientationUndecided = !orientationDecided(discovered.cues, paper.source != "none");
    // Discovered layouts are measured in the turned flat's pixels; express the flat in the engine's scale.
    const double flatPerMm = discovered.turnedWidth / form.layout.pageMm.width;
    const cv::Matx33d mmToFlat(flatPerMm, 0, 0, 0, flatPerMm, 0, 0, 0, 1);
    form.mmToImage = flatToImage * discovered.turnedToFlat * mmToFlat;
    form.flat = warpFlat(grey, form.mmToImage, form.layout.pageMm, p.flatPixelsPerMm);
    return form;
}

// A form learned earlier: the sheet registered to its layout.
Outcome<PlacedForm> placeByLayout(const cv::Mat& grey, const FormLayoutDefinition& learned, const CliArguments& args,
                                  const PaperGuess& paper, const EngineParameters& p) {
    if (auto mismatch = shapeMismatch(learned, args.questions, args.choices)) return *mismatch;
    const Outcome<LayoutPlacement> placement =
        registerToLayout(grey, learned.layout, learned.reference, paper, p.layoutRegistration);
    if (failed(placement)) return std::get<EngineFailure>(placement);
    const LayoutPlacement& placed = std::get<LayoutPlacement>(placement);
    SheetLayout layout = learned.layout;
    for (size_t g = 0; g < layout.grids.size() && g < placed.gridShiftsMm.size(); ++g)
        for (cv::Point2f& c : layout.grids[g].centresMm) c += placed.gridShiftsMm[g];
    cv::Mat flat = warpFlat(grey, placed.mmToImage, layout.pageMm, p.flatPixelsPerMm);
    return PlacedForm{std::move(layout), placed.mmToImage, std::move(flat), placed.doubtful};
}

// Whether a discovered layout holds the exam convincingly: as many rows as its questions at
// least, in even blocks, on a flat whose rows lie level (its outline was the paper's).
bool holdsTheExam(const Outcome<PlacedForm>& form, int questions, const EngineParameters& p) {
    if (failed(form)) return false;
    const SheetLayout& layout = std::get<PlacedForm>(form).layout;
    return (questions <= 0 || answerRows(layout) >= questions) && evenBlocks(layout) && !numberingAmbiguous(layout) &&
           !blockMissingInBand(layout) && latticeTiltDegrees(layout) <= p.maxOutlineTiltDegrees;
}

Json readSheet(const cv::Mat& grey, const CliArguments& args, const PaperGuess& paper, OutputNames& names,
               const EngineParameters& p, Clock::time_point start, const FormLayoutDefinition* learned,
               bool helperThread) {
    // 1. Place the page: our own forms name their layout in a QR code, looked for where they print
    //    it; a form without one is found from its bubbles. Only when neither gives the exam is the
    //    whole image searched for a QR code (slow, and no foreign form needs it).
    std::optional<QrSymbol> qr =
        learned ? std::nullopt : findSheetQr(grey, paper, p.locator, QrSearch::wherePrintedFirstScale);
    std::optional<Outcome<PlacedForm>> discovered;
    if (!learned && !qr && helperThread) {
        // Our forms are read at the first scale: a sheet without a code there is most likely
        // printed by others, and its bubbles are looked for while the other scales are searched.
        auto discovery = std::async(std::launch::async, [&] { return placeByDiscovery(grey, args, paper, p); });
        qr = findSheetQr(grey, paper, p.locator, QrSearch::wherePrintedOtherScales);
        stage_times::lap("qr, bubbles searched beside it");
        discovered = discovery.get();
        stage_times::lap("discovery after qr");
    } else {
        if (!learned && !qr) qr = findSheetQr(grey, paper, p.locator, QrSearch::wherePrintedOtherScales);
        stage_times::lap("qr");
    }
    std::optional<SheetLayout> qrLayout = layoutFromQr(qr);
    Outcome<PlacedForm> placed = EngineFailure{};
    if (learned) {
        placed = placeByLayout(grey, *learned, args, paper, p);
        stage_times::lap("layout registration");
    } else if (!qrLayout) {
        if (!discovered) {
            discovered = placeByDiscovery(grey, args, paper, p);
            stage_times::lap("discovery");
        }
        placed = std::move(*discovered);
        if (!holdsTheExam(placed, args.questions, p)) {
            std::optional<QrSymbol> anywhere = findSheetQr(grey, paper, p.locator, QrSearch::beyondPrinted);
            if (std::optional<SheetLayout> found = layoutFromQr(anywhere)) {
                qr = std::move(anywhere);
                qrLayout = std::move(found);
            }
            stage_times::lap("qr everywhere");
        }
    }
    const bool placedByQr = qrLayout.has_value();
    if (placedByQr) {
        placed = placeByQr(grey, *qrLayout, paper, *qr, p);
        stage_times::lap("placement");
    }
    if (failed(placed)) return failureAnswer(std::get<EngineFailure>(placed), elapsedMs(start));
    PlacedForm& form = std::get<PlacedForm>(placed);
    const cv::Mat& flat = form.flat;
    SheetLayout& layout = form.layout;
    // The flat is final once the form is placed: a helper encodes and writes it while the grids
    // are read. Its name is taken here, so that the files keep their order.
    ReadingFiles files;
    std::future<std::string> flatWritten = besideHelper(helperThread, [&flat, &p, path = names.next("flat")] {
        return writeJpegAt(path, "flat", flat, p.jpegQuality);
    });

    // 2. Put every grid on its printed rings, measure every bubble and decide the marks. A
    // discovered layout already stands on the rings it was fitted to (each row on bubbles found,
    // or on print that shows rings); the ring circles of our own print would misjudge rings with
    // large letters or pale drop-out ink inside.
    if (placedByQr) layout = alignGrids(flat, p.flatPixelsPerMm, layout, p.alignment);
    stage_times::lap("alignment");
    // Every bubble is measured on the image itself: the flat is drawn without low-pass filtering,
    // and at 300 dpi the strokes of the letter printed inside our own bubbles fall on its pixels
    // or between them, so blank bubbles of one column read apart by a faint mark's level.
    const SourceImage sourceImage{grey, form.mmToImage, !placedByQr};
    const SheetSamples samples = sampleBubbles(flat, p.flatPixelsPerMm, layout, p.reader.sampler, &sourceImage);
    SheetReaderParameters reader = p.reader;
    reader.faintFromBlanks = !placedByQr;
    const bool unmatched = (learned && (learned->reference.numberingGuessed || form.doubtful)) ||
                           (!placedByQr && !learned &&
                            (numberingAmbiguous(layout) || blockMissingInBand(layout) || form.orientationUndecided ||
                             (args.questions > 0 && answerRows(layout) >= args.questions &&
                              (!evenBlocks(layout) || latticeTiltDegrees(layout) > p.maxOutlineTiltDegrees))));
    const int questions = learned && args.questions == 0 ? learned->questions : args.questions;
    SheetReading reading = readSamples(layout, samples, {questions, args.choices, unmatched}, reader);
    if (qr) reading.qrText = qr->text;
    stage_times::lap("sampling");

    // 3. Write the images and answer.
    files.overlayPath =
        writeJpeg(names, "overlay", paintOverlay(flat, p.flatPixelsPerMm, layout, reading), p.jpegQuality);
    stage_times::lap("overlay image");
    files.flatPath = flatWritten.get();
    stage_times::lap("flat image");
    // Our own forms are placed by their print, so their corners are found even where the paper's
    // outline was not; a discovered form keeps the outline's word, unless its rows came out of the
    // flat turned or sheared: then the outline was not the paper's and is not reported as found.
    std::string source = paper.source == "manual" || !placedByQr ? paper.source : "auto";
    if (!placedByQr && source == "auto" && latticeTiltDegrees(layout) > p.maxOutlineTiltDegrees) source = "none";
    Json answer =
        readingAnswer(reading, placementInImage(placedCorners(form.mmToImage, layout.pageMm), grey.size(), source),
                      files, elapsedMs(start));
    if (args.learnLayout) {
        // A layout short of the exam's rows would read every later sheet short: nothing is learned.
        if (args.questions > 0 && answerRows(layout) < args.questions)
            return failureAnswer(
                {status::questionCountMismatch, "Kağıtta sınavın tüm soruları bulunamadı; form düzeni öğrenilemedi",
                 std::to_string(answerRows(layout)) + " rows for " + std::to_string(args.questions) + " questions"},
                elapsedMs(start));
        answer["layoutPath"] = writeLearnedLayout(names, grey, layout, form.mmToImage, args, paper, unmatched, p);
        answer["layoutNumberingGuessed"] = unmatched;
    }
    return answer;
}

// The page count alone, or why the document cannot be opened.
Json pageCountAnswer(const CliArguments& args, const EngineEnvironment& environment, Clock::time_point start) {
    const Outcome<int> counted = countPagesOfFile(args.inputPath, environment.pdfModulePath);
    if (failed(counted)) return failureAnswer(std::get<EngineFailure>(counted), elapsedMs(start));
    return {{"status", status::ok}, {"pageCount", std::get<int>(counted)}, {"processingMs", elapsedMs(start)}};
}

}  // namespace

Json runEngine(const CliArguments& args, const EngineEnvironment& environment, const EngineParameters& p) {
    const auto start = Clock::now();
    if (args.countPages) return pageCountAnswer(args, environment, start);
    // 1. Decode the page asked for.
    Outcome<LoadedImage> loaded = loadImageFile(args.inputPath, environment.pdfModulePath, p.loader, args.page);
    if (failed(loaded)) return failureAnswer(std::get<EngineFailure>(loaded), elapsedMs(start));
    const cv::Mat& grey = std::get<LoadedImage>(loaded).grey;
    stage_times::lap("decode");

    // 2. The paper: given corners, the page outline, or the image frame.
    const PaperGuess paper = guessPaper(grey, args.corners, p.locator);
    OutputNames names(args.outDir);
    stage_times::lap("paper");

    // 3. Read the sheet. A document of several pages says how many, so that every page is read.
    std::optional<FormLayoutDefinition> learned;
    if (!args.layoutPath.empty()) {
        Outcome<FormLayoutDefinition> loadedLayout = loadLayoutFile(args.layoutPath);
        if (failed(loadedLayout)) return failureAnswer(std::get<EngineFailure>(loadedLayout), elapsedMs(start));
        learned = std::get<FormLayoutDefinition>(std::move(loadedLayout));
    }
    Json answer;
    try {
        answer = args.detectOnly ? detectOnly(grey, paper, names, p, start)
                                 : readSheet(grey, args, paper, names, p, start, learned ? &*learned : nullptr,
                                             helperThreadHelps(args.concurrentRuns, environment.processors));
    } catch (...) {
        names.removeHandedOut();
        throw;
    }
    if (const int pageCount = std::get<LoadedImage>(loaded).pageCount; pageCount > 1) answer["pageCount"] = pageCount;
    return answer;
}

}  // namespace kavrix::engine
