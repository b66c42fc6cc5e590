#pragma once

#include "omr_engine/answer_lattice.h"
#include "omr_engine/bubble_candidates.h"
#include "omr_engine/engine_failure.h"
#include "omr_engine/sheet_layout.h"

#include <opencv2/core.hpp>

namespace kavrix::engine {

inline constexpr int defaultChoiceCount = 5;

struct GridRequest {
    int questions = 0;  // 0: every answer row found
    int choices = defaultChoiceCount;
};

struct GridDiscoveryParameters {
    BubbleCandidateParameters candidates;
    LatticeParameters lattice;
    // Rows looked for beyond each block's ends when the blocks hold fewer rows than the exam.
    int maxExtendedRows = 2;
    // Rows a block may miss at one end and get back where the blocks beside it print them.
    int maxRestoredRows = 5;
    // Centres closer than this many diameters across (or down) share a column of an identity grid.
    double alignTolerance = 0.45;
    // Neighbours of one row stand at most this many diameters apart (centre to centre).
    double maxPitch = 2.4;
    // A sheet counts as the exam's form when its answer rows reach this share of the questions.
    double minQuestionShare = 0.5;
    // Short of that, the bubbles are looked for again with this ink threshold (grey levels below
    // the local mean; the first look takes `candidates.thresholdOffset`): pale print, a ring in
    // drop-out pink on its tint, a blurred photo in shadow.
    double paleThresholdOffset = 5.0;
    // Still short, the bubbles are looked for with a threshold window this many bubble sizes wide
    // (at the pale offset): rings blurred into their neighbours come apart.
    double fineWindowDiameters = 0.6;
    // Digits of identity grids; rows of a grid with this many symbols are digit columns. A student
    // number has as many columns as the school's numbers have digits (this many at least); one of
    // eleven is a T.C. kimlik number.
    int digitRows = 10;
    int minDigitColumns = 3;
    int tcKimlikColumns = 11;
    // Blocks with labels beside this share of their rows count as numbered; a block with labels
    // beside no more than `unlabelledShare` of its rows, among numbered ones, is no answer block.
    double labelledShare = 0.8;
    double unlabelledShare = 0.2;
    // One order of the blocks is read off the printed numbers when the label widths follow its
    // digit counts this well (a correlation), and this much better than the other order.
    double minNumberingFit = 0.6;
    double numberingFitMargin = 0.25;
    // Numbers across a band differ from numbers along it only inside the band (both put the first
    // ones in the top band): a smaller lead tells them apart. Drawn across forms lead by 0.13 to 0.26.
    double acrossFitMargin = 0.1;
    // Or one order is read off the numbers when it misplaces (a label nearer another digit count's
    // width) at most this share of the labelled rows, every other order this many rows more, and
    // its fit leads theirs by this much.
    double maxMisfitShare = 0.03;
    int minMisfitLead = 2;
    double misfitFitMargin = 0.1;
    // First of all, one order is read off the digits' shapes when, over this many labelled rows at
    // least, its glyphs looking like another digit stay under this share of the rows and every
    // other order's exceed them by this share.
    int minGlyphRows = 8;
    double maxGlyphMisfitShare = 0.05;
    double minGlyphMisfitLead = 0.3;
};

// Finds the bubbles of a form printed without our QR code and groups them into answer blocks
// (`choices` bubbles per row, questions numbered down each block; blocks along each band, bands
// top to bottom, or down each column of blocks where the printed numbers say so) and identity
// grids. Positions come back in millimetres on the scale at which the sheet's bubbles measure a
// regular bubble's printed size (their true size is not known).
Outcome<SheetLayout> discoverLayout(const cv::Mat& flat, const GridRequest& request,
                                    const GridDiscoveryParameters& parameters = {});
// The same with the flat's inkMask (at the parameters' candidates), made once for later stages too.
Outcome<SheetLayout> discoverLayout(const cv::Mat& flat, const cv::Mat& ink, const GridRequest& request,
                                    const GridDiscoveryParameters& parameters = {});

}  // namespace kavrix::engine
