#pragma once

#include "omr_engine/bubble_levels.h"
#include "omr_engine/bubble_sampler.h"
#include "omr_engine/mark_decider.h"
#include "omr_engine/sheet_layout.h"
#include "omr_engine/sheet_reading.h"

namespace kavrix::engine {

struct SheetReaderParameters {
    BubbleSamplerParameters sampler;
    LevelParameters levels;
    MarkParameters marks;
    // A reading line whose own rings fit best this far from where its grid puts them (in bubble
    // radii) is not where the reader measures it: the page's perspective or a bend is off there,
    // so every bubble of it may be read from the wrong spot. Its reading is kept but flagged.
    float maxLineMisfitRadii = 0.3f;
    // When at least this share of a sheet's answer rows is misplaced, the page's placement itself
    // is wrong and rows that look placed cannot be trusted either: every question and identity
    // column is flagged. Well-placed photos and scans of the corpus show no misplaced row at all;
    // misplaced pages show a tenth of their rows or more.
    float maxMisplacedRowShare = 0.05f;
    // The faint-mark level rises above `marks.faintLevel` to this many times the level that this
    // share of the sheet's blank answer bubbles stay under (never above `maxFaintLevel`), once
    // the sheet has this many blank bubbles to tell it.
    // Our own forms print plain rings at a known level and keep the fixed faint level.
    bool faintFromBlanks = false;
    float blankNoisePercentile = 0.98f;
    float faintOverBlankNoise = 1.2f;
    float maxFaintLevel = 0.3f;
    int minBlanksForFaintLevel = 24;
    // On such sheets each row is first taken down to its own blank level (its median bubble, by at
    // most `maxRowBlank`), and the faint level never falls below `minFaintLevel`: a printed letter,
    // a scan's shading or an erasure leaves a blank bubble up to about a tenth of a mark above its
    // row, and that is read as blank, not shown to a person. Measured on the image itself (see
    // `BubbleSamplerParameters`), real scans and photos of five foreign forms keep a flag on one
    // correct answer in 300 at this floor and one in 80 at 0.07; at 0.12 the drawn foreign forms
    // lose more faint marks silently.
    float maxRowBlank = 0.1f;
    // On such sheets a bubble this far above the rest of its row and above its column's blank
    // bubbles is never a confident blank (erasures stand about a tenth of a mark above their row),
    // and a light fill this dark alone in its row is offered as the answer (see `MarkParameters`).
    // Drawn foreign forms (seeds 4242 and 777, 26,000 questions a capture): light fills read 0.17
    // and more in 99 of 100 scans, erasures under 0.17 in 999 of 1000; at 0.25, a third of the
    // light fills were left to a person unread.
    float minLoneStandout = 0.12f;
    float lightPickLevel = 0.17f;
    // Before a row is a confident blank, a bubble standing alone this share of a mark above every
    // other bubble of its row and above its column's paper is shown to a person, measured over
    // clean paper (see `SheetSamples`) against the level `rawPaperShare` of the grid's bubbles in
    // that column stay under (its lightest): the blank levels of a block half of whose rows are
    // shaded take up the tint. At 0.12 the real scans keep 0.8 % of correct answers flagged, not 0.3 %.
    float minCleanPaperStandout = 0.16f;
    float rawPaperShare = 0.1f;
    float minFaintLevel = 0.09f;
    // Shaded rows (on sheets read with `faintFromBlanks`): a row whose two lightest bubbles read at
    // least `minRowTint` (the lighter at least `minTintEvenness` of the other) is tinted, once the
    // sheet has `minShadedRows` such rows and this share of its rows. The pink form's tinted rows
    // read 0.14 to 0.45, plain rows of every real form under 0.1. Shaded rows take their
    // faint level from their own blank bubbles.
    float minRowTint = 0.1f;
    float minTintEvenness = 0.6f;
    int minShadedRows = 3;
    float minShadedRowShare = 0.15f;
    // On such sheets an identity grid with a mark in at least this many columns takes its mark level
    // from its own marks, never above the answers' (see `identityInk`).
    int minIdentityMarks = 3;
    // On our own forms an identity grid this wide takes each symbol's blank level from its row (see
    // `aboveSymbolBlanks`); a narrower one (the booklet's single column) has no row to tell it.
    int minSymbolBlankColumns = 3;
};

// What one read needs besides the layout: how many questions and choices the exam has
// (0: as the form says).
struct ReadRequest {
    int questions = 0;
    int choices = 0;
    // The layout was not matched to the exam (a form found without our code whose blocks may be
    // numbered in more than one order, or printing more rows than the exam has with its blocks
    // uneven or its outline doubtful): which row is which question is a guess, so every question
    // is flagged.
    bool unmatchedLayout = false;
};

// Reads marks from sampled darkness; needs no image, so it is tested on numbers alone.
SheetReading readSamples(const SheetLayout& layout, const SheetSamples& samples, const ReadRequest& request,
                         const SheetReaderParameters& parameters = {});

}  // namespace kavrix::engine
