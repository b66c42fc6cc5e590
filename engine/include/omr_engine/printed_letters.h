#pragma once

#include <opencv2/core.hpp>

#include <vector>

namespace kavrix::engine {

struct PrintedLetterParameters {
    // Side of the square inside a ring that is compared, in bubble sizes: the letter, not the ring.
    double patchShare = 0.6;
    // Letters of the answer choices tell apart only where their pictures correlate less than this
    // on average (blank rings all look alike).
    double maxTemplateLikeness = 0.75;
    // A bubble is read as a letter when its picture correlates at least this well with one, and
    // better than with any other letter by `minMargin`; a filled or crossed bubble is not read.
    double minLikeness = 0.45;
    double minMargin = 0.1;
};

enum class LetterEvidence {
    unknown,   // nothing to compare with, or no bubble could be read
    inOrder,   // the bubbles carry the choices' letters A, B, C... from the first one on
    contrary,  // a bubble plainly carries another letter than its place in the row
};

// The pictures printed inside the answer choices' bubbles, taken from the answer bubbles
// themselves (`answerColumns[c]`: centres of every bubble of choice c, pixels). Marks in some
// rows do not spoil a choice's picture: it is the per-pixel median over all rows. Empty when the
// choices' pictures do not tell apart (blank rings all look alike).
struct ChoiceLetters {
    int side = 0;  // pixels
    std::vector<cv::Mat> pictures;
};

ChoiceLetters choiceLetters(const cv::Mat& grey, const std::vector<std::vector<cv::Point2f>>& answerColumns,
                            float bubble, const PrintedLetterParameters& parameters = {});

// Whether a row of bubbles (centres in pixels, left to right) prints the choices' letters in order.
LetterEvidence lettersInOrder(const cv::Mat& grey, const ChoiceLetters& letters, const std::vector<cv::Point2f>& row,
                              const PrintedLetterParameters& parameters = {});

}  // namespace kavrix::engine
