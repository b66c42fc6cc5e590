/*
 * Learns from the picture itself what is printed in the bubbles of each answer column, then checks
 * whether a row shows the same prints in the same order. choiceLetters builds one normalised
 * picture for each column; lettersInOrder compares a row's bubbles with all of them. The patch
 * side travels with the pictures, because only patches of equal size can be compared.
 */
#include "omr_engine/printed_letters.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace kavrix::engine {
namespace {

// The picture inside a ring, zero mean and unit norm, so that print contrast does not count.
cv::Mat normalised(cv::Mat patch) {
    // This changes the caller's pixels, as a copied cv::Mat shares its data; the callers here hand
    // over patches they no longer need.
    patch -= cv::mean(patch)[0];
    const double norm = cv::norm(patch);
    // A flat patch stays all zero and so has likeness 0 to everything, instead of being divided by
    // nothing.
    if (norm > 1e-6) patch /= norm;
    return patch;
}

cv::Mat patchAt(const cv::Mat& grey, cv::Point2f centre, int side) {
    cv::Mat patch;
    cv::getRectSubPix(grey, {side, side}, centre, patch, CV_32F);
    return patch;
}

// The median at each pixel drops pencil marks as long as fewer than half of the column's bubbles
// are filled there. The centres must not be empty; choiceLetters turns such columns away first.
cv::Mat medianPicture(const cv::Mat& grey, const std::vector<cv::Point2f>& centres, int side) {
    std::vector<cv::Mat> patches;
    for (const cv::Point2f& c : centres) patches.push_back(patchAt(grey, c, side));
    cv::Mat median(side, side, CV_32F);
    std::vector<float> values(patches.size());
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            for (size_t i = 0; i < patches.size(); ++i) values[i] = patches[i].at<float>(y, x);
            std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
            median.at<float>(y, x) = values[values.size() / 2];
        }
    return normalised(median);
}

// For normalised pictures the dot product is their correlation, from -1 to 1.
double likeness(const cv::Mat& a, const cv::Mat& b) { return a.dot(b); }

}  // namespace

ChoiceLetters choiceLetters(const cv::Mat& grey, const std::vector<std::vector<cv::Point2f>>& answerColumns,
                            float bubble, const PrintedLetterParameters& p) {
    ChoiceLetters letters;
    letters.side = std::max(5, static_cast<int>(p.patchShare * bubble));
    for (const std::vector<cv::Point2f>& column : answerColumns) {
        if (column.empty()) return {};
        letters.pictures.push_back(medianPicture(grey, column, letters.side));
    }
    if (letters.pictures.size() < 2) return {};
    double together = 0.0;
    int pairs = 0;
    for (size_t a = 0; a < letters.pictures.size(); ++a)
        for (size_t b = a + 1; b < letters.pictures.size(); ++b, ++pairs)
            together += likeness(letters.pictures[a], letters.pictures[b]);
    // Columns that look alike on average, such as empty rings, cannot show an order, so no letters
    // are returned.
    if (together / pairs > p.maxTemplateLikeness) return {};
    return letters;
}

// One clear letter in the wrong column settles the row as contrary; at least two clear letters in
// their own columns make it inOrder. Without pictures the loop does not run and the answer is
// unknown.
LetterEvidence lettersInOrder(const cv::Mat& grey, const ChoiceLetters& letters, const std::vector<cv::Point2f>& row,
                              const PrintedLetterParameters& p) {
    int read = 0;
    for (size_t k = 0; k < row.size() && k < letters.pictures.size(); ++k) {
        const cv::Mat picture = normalised(patchAt(grey, row[k], letters.side));
        std::vector<double> scores;
        for (const cv::Mat& letter : letters.pictures) scores.push_back(likeness(picture, letter));
        const auto best = std::max_element(scores.begin(), scores.end());
        double second = -1.0;
        for (auto it = scores.begin(); it != scores.end(); ++it)
            if (it != best) second = std::max(second, *it);
        // A filled bubble may resemble no letter, or two about equally; it is skipped and speaks
        // neither for nor against the order.
        if (*best < p.minLikeness || *best - second < p.minMargin) continue;
        if (static_cast<size_t>(best - scores.begin()) != k) return LetterEvidence::contrary;
        ++read;
    }
    return read >= 2 ? LetterEvidence::inOrder : LetterEvidence::unknown;
}

}  // namespace kavrix::engine
