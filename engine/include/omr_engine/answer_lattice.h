#pragma once

#include "omr_engine/bubble_candidates.h"

#include <opencv2/core.hpp>

#include <vector>

namespace kavrix::engine {

// One answer block: `rows` questions of `columns` choices on a common lattice (pixels).
struct LatticeBlock {
    int rows = 0;
    int columns = 0;
    std::vector<cv::Point2f> centres;  // row-major
    int observedRows = 0;              // rows with printed rings or marks of their own
};

struct LatticeParameters {
    RunParameters runs;
    // A gap this many times a row's common pitch parts two blocks set side by side.
    double minBlockGapPitches = 1.3;
    // A bubble this far (in diameters) from its block's column does not belong to the block.
    double columnTolerance = 0.35;
    // Bubbles whose centres lie this close (in diameters) down the block share a row.
    double rowTolerance = 0.45;
    // Rows further apart than this many row pitches lie in different blocks, unless the print
    // shows the rows between them.
    double blockBreakPitches = 1.5;
    // Nor closer than that but this much wider than the row gaps around it (up to `localGapRows`
    // each side): rows within a block stand at one pitch.
    double minBlockGapGrowth = 1.15;
    size_t localGapRows = 4;
    // A block needs this many rows, and this share of them seen with their own bubbles.
    int minRows = 3;
    double minObservedShare = 0.6;
    // Nodes further than this (in diameters) from the fitted lattice are not the block's.
    double maxResidual = 0.35;
    // Rows whose rings were not found as blobs are put back where the print shows a ring at least
    // this share of the block's typical ring contrast in most columns: between found rows at most
    // this many pitches apart, and up to `maxExtendedRows` beyond each end (0: none; the caller
    // asks for them when the blocks found hold fewer rows than the exam).
    float minRingShare = 0.35f;
    int maxBridgedPitches = 5;
    int maxExtendedRows = 0;
    // A block whose rows, this share of them, have a bubble one pitch past their last column
    // (within this many diameters), or the other share of them a ring one pitch before their
    // first, is a piece of a wider grid.
    double continuationTolerance = 0.25;
    // A bubble continuing a row is the row's size; a two-digit question number beside the first
    // choice may be found as a smaller blob (0.7 to 0.8 of a bubble) and continues nothing.
    double minContinuedSize = 0.85;
    double maxContinuedShare = 0.3;
    double maxContinuedLeftShare = 0.7;
};

// Finds the answer blocks of a sheet: rows of `choices` bubbles under common columns, fitted as a
// lattice with one pitch across and one down. Rows are kept when two of their bubbles are seen,
// rows with none seen between seen ones are put back at the pitch, and a gap of several pitches
// ends a block unless the print shows the rows in it. Blocks come back in no particular order.
std::vector<LatticeBlock> findAnswerBlocks(const cv::Mat& grey, const BubbleCandidates& candidates, int choices,
                                           const LatticeParameters& parameters = {});

}  // namespace kavrix::engine
