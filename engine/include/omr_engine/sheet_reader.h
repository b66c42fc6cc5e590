#pragma once

#include "omr_engine/bubble_sampler.h"
#include "omr_engine/mark_decider.h"
#include "omr_engine/sheet_layout.h"
#include "omr_engine/sheet_reading.h"

namespace kavrix::engine {

struct SheetReaderParameters {
    BubbleSamplerParameters sampler;
    LevelParameters levels;
    MarkParameters marks;
};

// What one read needs besides the layout: how many questions and choices the exam has
// (0: as the form says).
struct ReadRequest {
    int questions = 0;
    int choices = 0;
};

// Reads marks from sampled darkness; needs no image, so it is tested on numbers alone.
SheetReading readSamples(const SheetLayout& layout, const SheetSamples& samples, const ReadRequest& request,
                         const SheetReaderParameters& parameters = {});

}  // namespace kavrix::engine
