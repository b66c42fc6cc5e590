#pragma once

namespace kavrix {

// The outcome of scoring one choice list against an answer key.
struct ExamScore {
    int blank = 0;
    int correct = 0;
    // correct - wrong / wrongDivisor, unrounded; may be negative.
    double net = 0.0;
    int wrong = 0;

    bool operator==(const ExamScore&) const = default;
};

}  // namespace kavrix
