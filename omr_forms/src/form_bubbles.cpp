/*
 * Flattens, searches and bounds the blocks of an already laid out geometry. The find functions
 * return pointers into the geometry passed in, so they hold only while that object lives and its
 * block vectors stay unchanged; allBubbles copies each bubble, so its list stands alone.
 */
#include "omr_forms/form_bubbles.h"

namespace kavrix::forms {

std::vector<BubbleRef> allBubbles(const FormGeometry& geometry) {
    std::vector<BubbleRef> bubbles;
    for (std::size_t b = 0; b < geometry.answerBlocks.size(); ++b) {
        for (const AnswerQuestion& question : geometry.answerBlocks[b].questions) {
            for (std::size_t k = 0; k < question.choices.size(); ++k) {
                // The index is sheet-wide, not the place within the block: with 20 rows a column,
                // block 1 starts at item 20.
                bubbles.push_back({BubbleRole::answer, static_cast<int>(b), question.questionIndex, static_cast<int>(k),
                                   question.choices[k]});
            }
        }
    }
    for (std::size_t b = 0; b < geometry.identityBlocks.size(); ++b) {
        const IdentityBlock& block = geometry.identityBlocks[b];
        for (std::size_t p = 0; p < block.positions.size(); ++p) {
            for (std::size_t s = 0; s < block.positions[p].size(); ++s) {
                // On a digit grid, item 2 with symbol 7 means the third digit is 7.
                bubbles.push_back({BubbleRole::identity, static_cast<int>(b), static_cast<int>(p), static_cast<int>(s),
                                   block.positions[p][s]});
            }
        }
    }
    return bubbles;
}

const AnswerQuestion* findQuestion(const FormGeometry& geometry, int questionIndex) {
    for (const AnswerBlock& block : geometry.answerBlocks) {
        for (const AnswerQuestion& question : block.questions) {
            if (question.questionIndex == questionIndex) return &question;
        }
    }
    return nullptr;
}

const IdentityBlock* findIdentityBlock(const FormGeometry& geometry, IdentityKind kind) {
    for (const IdentityBlock& block : geometry.identityBlocks) {
        if (block.kind == kind) return &block;
    }
    return nullptr;
}

RectMm answerRegion(const FormGeometry& geometry) {
    // front() needs at least one block; starting from its region, not a default rectangle, keeps
    // the paper origin out of the union.
    if (geometry.answerBlocks.empty()) return {};
    RectMm region = geometry.answerBlocks.front().region;
    for (const AnswerBlock& block : geometry.answerBlocks) region = unite(region, block.region);
    return region;
}

RectMm identityRegion(const FormGeometry& geometry) {
    if (geometry.identityBlocks.empty()) return {};
    RectMm region = geometry.identityBlocks.front().region;
    for (const IdentityBlock& block : geometry.identityBlocks) region = unite(region, block.region);
    return region;
}

std::vector<PointMm> paperCorners(const FormGeometry& geometry) {
    const SizeMm& paper = geometry.paper;
    // A4 gives (0, 0), (210, 0), (210, 297), (0, 297).
    return {{0.0, 0.0}, {paper.width, 0.0}, {paper.width, paper.height}, {0.0, paper.height}};
}

}  // namespace kavrix::forms
