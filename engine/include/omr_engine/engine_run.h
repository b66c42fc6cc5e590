#pragma once

#include "omr_engine/cli_arguments.h"
#include "omr_engine/grid_alignment.h"
#include "omr_engine/image_loader.h"
#include "omr_engine/layout_registration.h"
#include "omr_engine/sheet_locator.h"
#include "omr_engine/sheet_reader.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kavrix::engine {

struct EngineParameters {
    ImageLoaderParameters loader;
    LocatorParameters locator;
    LayoutRegistrationParameters layoutRegistration;
    GridAlignmentParameters alignment;
    SheetReaderParameters reader;
    // Flat sheets are drawn at this many pixels per millimetre: an A4 page is 840 x 1188 and a
    // compact bubble 11 px across, which the marks decision needs and no more.
    double flatPixelsPerMm = 4.0;
    // The preview the corner editor shows: long side at most this many pixels.
    int previewLongSide = 1600;
    // Flat images of forms without our code (detection, and the flat their layout is found on):
    // long side in pixels.
    int detectFlatLongSide = 1400;
    // A discovered form's rows may stray this far (degrees) from level on the flat before the
    // paper outline it was warped from counts as doubtful (real sheets: under 2.5; outlines that
    // missed the paper: 5 and more).
    double maxOutlineTiltDegrees = 4.0;
    int jpegQuality = 85;
    // Refits of the page to the grids' rings; each corrects up to about a millimetre and a half.
    int gridRefinements = 3;
    GridPlacementParameters gridPlacement;
};

// Where the engine's PDF module lies (its files go to the output directory of the arguments), and
// the processors the run may use.
struct EngineEnvironment {
    std::string pdfModulePath;
    unsigned processors = 1;
};

// One whole run: the answer object, whatever happened to the image.
// Throws std::runtime_error only when an image cannot be encoded or written (the run has no
// answer then).
nlohmann::ordered_json runEngine(const CliArguments& arguments, const EngineEnvironment& environment,
                                 const EngineParameters& parameters = {});

}  // namespace kavrix::engine
