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
    // Centres closer than this many diameters across (or down) share a column of an identity grid.
    double alignTolerance = 0.45;
    // Neighbours of one row stand at most this many diameters apart (centre to centre).
    double maxPitch = 2.4;
    // A sheet counts as the exam's form when its answer rows reach this share of the questions.
    double minQuestionShare = 0.5;
    // Digits of identity grids; rows of a grid with this many symbols are digit columns.
    int digitRows = 10;
    int studentNumberColumns = 10;
    int tcKimlikColumns = 11;
};

// Finds the bubbles of a form printed without our QR code and groups them into answer blocks
// (`choices` bubbles per row, questions numbered down each block, blocks left to right) and
// identity grids. Positions come back in millimetres with the flat's width taken as an A4 page's.
Outcome<SheetLayout> discoverLayout(const cv::Mat& flat, const GridRequest& request,
                                    const GridDiscoveryParameters& parameters = {});

}  // namespace kavrix::engine
