#pragma once

#include "omr_engine/engine_failure.h"
#include "omr_engine/layout_file.h"
#include "omr_engine/sheet_layout.h"
#include "omr_engine/sheet_locator.h"

#include <opencv2/core.hpp>

#include <array>

namespace kavrix::engine {

struct LayoutRegistrationParameters {
    // A layout's millimetres are the learned sheet's flat, not the paper's, so resolutions are
    // set by the bubbles' radius in pixels: the candidate finder needs bubbles of a dozen pixels.
    double radiusPixels = 7.0;
    // The sheet's bubbles are looked for this far beyond the page the paper outline gives (share
    // of each side): outlines of one form differ between a photo (the paper's edge), a scan (the
    // picture's frame) and a sheet with a corner folded or shadowed.
    double searchMargin = 0.12;
    // Where the bubbles' rows run turned this many degrees or more on the outline's frame, the
    // frame is turned with them before the page is looked for.
    double minFrameTiltDegrees = 1.5;
    // The page's size along each side is first taken from the print's pitches against the learned
    // sheet's (the median of hundreds of neighbours, good to about half a percent), then tried at
    // these shares of it along each side.
    std::array<double, 3> scales = {0.993, 1.0, 1.007};
    // Neighbours across lie within this many diameters down of each other (and conversely), at
    // most `maxPitchDiameters` apart.
    double neighbourTolerance = 0.35;
    double maxPitchDiameters = 3.0;
    size_t pitchSamples = 400;
    // The pitch is the mean of the neighbours' distances within this share of their median.
    double pitchMeanBand = 0.15;
    // Shifts are voted for in cells of this many bubble diameters, by this many of the layout's
    // bubbles at most (spread over the page) against every bubble seen.
    double voteCell = 0.35;
    size_t maxVoters = 160;
    // Fits are tried from this many of the strongest peaks, taken up to `peaksPerScale` from each
    // scale and shape, peaks closer than `distinctShiftDiameters` counting as one.
    int hypotheses = 6;
    // The page as the outline frames it is tried before any other turn is looked at when its
    // strongest vote holds this share of the voters; otherwise the turn voting most goes first.
    double asItLiesVoteShare = 0.8;
    // Once a turn is accepted with its print, a turn whose strongest vote is below this share of
    // the strongest turn's is not tried.
    double minTurnVoteShare = 0.75;
    int peaksPerScale = 3;
    double distinctShiftDiameters = 1.0;
    // The perspective is fitted to the bubbles matched within these distances (diameters), one
    // pass each, leaving the matches the given share of that distance at most: wide at first (the
    // learned page may carry its own photo's perspective), close at last. A final match within
    // `matchDistance` judges the fit.
    std::array<double, 3> passDistances = {0.8, 0.55, 0.4};
    double fitShare = 0.6;
    // Matches spanning less than this share of the layout's bubbles along an axis leave the
    // perspective a guess: the bubbles beyond them are also looked for under an affine map.
    double minPerspectiveSpan = 0.6;
    // Refits without the pairs a fit leaves beyond that, at most this many times, each on this many
    // pairs at most but in the last pass.
    int outlierRounds = 3;
    size_t maxFitPairs = 160;
    // A fitted page side may be this many times longer or shorter than the voted scale makes it.
    double maxSideStretch = 1.25;
    double matchDistance = 0.35;
    // Each grid of `minGridShiftBubbles` or more is then moved onto its own bubbles seen within
    // `gridShiftReach` diameters, where `minGridShiftShare` of its bubbles are: well within half a
    // pitch, so that no grid is moved onto its neighbouring row or column.
    double gridShiftReach = 0.45;
    // Grids a pitch off their rows are paired where they match and the page refitted, at most
    // this many times.
    int gridPitchRounds = 2;
    size_t minGridShiftBubbles = 12;
    double minGridShiftShare = 0.5;
    // A grid the fit finds short of its rings (`minGridShare`) is looked for again on a canvas of
    // that grid and this many of its radii around it, its rings drawn this large, its ink taken at
    // each of these offsets (grey levels below the local mean) and the offset finding most kept:
    // an identity grid's rings are smaller than the answers' or joined down a column by blur (found
    // at darker ink), a block's rings in drop-out ink or shadow barely darker than the paper.
    double ownScaleMarginRadii = 4.0;
    double ownScaleRadiusPixels = 10.0;
    std::array<double, 4> ownScaleInkOffsets = {5.0, 10.0, 20.0, 30.0};
    // The sheet is the layout's form when at least this share of the layout's bubbles are found
    // where the registered layout puts them, in every answer grid at least `minGridShare` (an
    // identity grid `minIdentityGridShare`), and at most
    // `maxContinuedShare` of its answer blocks lie on a larger lattice (bubbles one and two
    // pitches beyond a side, along `continuedSideShare` of it).
    double minMatchedShare = 0.8;
    double minGridShare = 0.75;
    // Boxes or rings with digits, packed edge to edge, stay joined on a hard photo even at their own
    // scale: an identity grid holds with a fifth of its rings where the answer blocks hold.
    double minIdentityGridShare = 0.2;
    // Grids of fewer bubbles are judged as one, and not at all while together they hold fewer.
    size_t minJudgedGridBubbles = 12;
    double maxContinuedShare = 0.5;
    double continuedSideShare = 0.75;
    // A placement accepted with this share matched needs no other start tried.
    double sureMatchedShare = 0.97;
    // The print around the bubbles correlates at least this much with the learned sheet's (small
    // pages print little around their bubbles: a strip's numbers correlate 0.25 to 0.65); a
    // placement whose print agrees `surePrintAgreement` needs no other turn of the page tried.
    double minPrintAgreement = 0.15;
    double surePrintAgreement = 0.35;
    // Accepted placements are ranked by their matched share plus this much of their print's
    // agreement: a fit a row off matches nearly as many bubbles, but its print lies off too.
    double printWeight = 0.5;
    // Fits matching at least this share climb a pitch at a time while a shifted fit matches more
    // (at most `maxClimbPitches` pitches). The fit kept must beat every fit one pitch off by
    // `minPitchLead` of the line that shift loses; nearer, the page may lie a row or a column off
    // and every question is flagged, unless that fit's print agrees `minPrintLead` less.
    double climbFromShare = 0.5;
    int maxClimbPitches = 6;
    double minPitchLead = 0.5;
    double minPrintLead = 0.15;
    // A layout turns onto itself where its half turn lays every bubble within this many bubble
    // radii of another (the rings overlap: the turned fit matches as the fit does).
    double halfTurnToleranceRadii = 1.0;
    // Its top is told by the print within this many bubble diameters of its bubbles.
    double topBandDiameters = 4.0;
};

// How the layout lies on the image, and how well the print agreed with it.
struct LayoutPlacement {
    cv::Matx33d mmToImage;
    double matchedShare = 0.0;              // bubbles of the layout found in place
    double weakestGridShare = 0.0;          // the same for its grid with the fewest
    bool everyGridHeld = true;              // every grid (small ones together) with the share its kind needs
    double continuedShare = 0.0;            // its grids that lie on a larger lattice
    double printAgreement = 0.0;            // the print around the bubbles against the learned sheet's
    double pitchLead = 1.0;                 // lines the fit matches more than any fit one pitch off
    bool doubtful = false;                  // a fit a row or column off matches nearly as well
    std::vector<cv::Point2f> gridShiftsMm;  // per grid of the layout: add to its centres (layout mm)
};

// Registers the sheet in `grey` to the layout without any guess about the form: the page is
// first put on the paper outline (turned half round when that fits better), then scaled by the
// bubbles' size and shifted to where most of the sheet's bubbles meet the layout's, then the
// perspective is fitted to every matched bubble. Fails (status "layout_mismatch", Turkish
// reason) when the sheet's print does not hold the layout's bubbles.
Outcome<LayoutPlacement> registerToLayout(const cv::Mat& grey, const SheetLayout& layout,
                                          const LayoutReference& learned, const PaperGuess& paper,
                                          const LayoutRegistrationParameters& parameters = {});

// The print on the page placed by `mmToImage` (mm of the layout's page), as the bubble finder
// sees it; zeros where it finds nothing.
PrintMeasure measurePrint(const cv::Mat& grey, const SheetLayout& layout, const cv::Matx33d& mmToImage,
                          const LayoutRegistrationParameters& parameters = {});

}  // namespace kavrix::engine
