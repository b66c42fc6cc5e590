#include "omr_engine/grid_discovery.h"

#include "omr_engine/answer_lattice.h"
#include "omr_engine/bubble_candidates.h"
#include "omr_engine/middle_value.h"
#include "omr_engine/printed_letters.h"
#include "omr_engine/row_labels.h"

#include <omr_forms/identity_texts.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace kavrix::engine {
namespace {

// The printed size of a regular bubble on the forms we know: it sets the millimetre scale of a
// discovered layout, so that the reader's thresholds (in bubble radii) apply unchanged.
constexpr float assumedRadiusMm = 1.7f;
// Rows of a block further apart than this many row pitches start a new block.
constexpr float blockBreakPitches = 2.5f;
// Rows a block of a band numbered across may miss at either end (its rings lost in a shadow's
// edge, under a fold) and get back at the lines the band's other blocks print.
constexpr int restoredEndRows = 2;

const std::vector<std::string> digitSymbols{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
const std::vector<std::string> bookletLetters{"A", "B", "C", "D", "E", "F", "G", "H"};

using Run = BubbleRun;

int blockRows(const std::vector<LatticeBlock>& blocks) {
    int rows = 0;
    for (const LatticeBlock& block : blocks) rows += block.rows;
    return rows;
}

// Runs of one length whose bubbles stand under each other, stacked into grids (top to bottom).
// Each new row is compared with the stack's last one, so a turned sheet's columns may drift.
struct Stack {
    std::vector<Run> rows;
};

std::vector<Stack> stacksOf(const std::vector<Run>& runs, size_t length, float d, const GridDiscoveryParameters& p) {
    std::vector<Stack> stacks;
    std::vector<const Run*> sorted;
    for (const Run& run : runs)
        if (run.points.size() == length) sorted.push_back(&run);
    std::sort(sorted.begin(), sorted.end(), [](const Run* a, const Run* b) { return a->y() < b->y(); });
    for (const Run* run : sorted) {
        Stack* home = nullptr;
        for (Stack& s : stacks) {
            const Run& last = s.rows.back();
            if (std::abs(last.points.front().x - run->points.front().x) > p.alignTolerance * d) continue;
            const float pitch = s.rows.size() > 1
                                    ? (last.y() - s.rows.front().y()) / static_cast<float>(s.rows.size() - 1)
                                    : p.maxPitch * d;
            if (run->y() - last.y() <= blockBreakPitches * pitch) home = &s;
        }
        if (!home) {
            stacks.emplace_back();
            home = &stacks.back();
        }
        home->rows.push_back(*run);
    }
    return stacks;
}

// Rows missed inside a stack (a mark that bled over its ring) are put back between their
// neighbours at the common pitch.
void fillMissingRows(Stack& s) {
    if (s.rows.size() < 2) return;
    std::vector<float> gaps;
    for (size_t i = 1; i < s.rows.size(); ++i) gaps.push_back(s.rows[i].y() - s.rows[i - 1].y());
    const float pitch = middleValue(gaps);
    std::vector<Run> rows{s.rows.front()};
    for (size_t i = 1; i < s.rows.size(); ++i) {
        const Run& above = s.rows[i - 1];
        const Run& below = s.rows[i];
        const int steps = static_cast<int>(std::lround((below.y() - above.y()) / pitch));
        for (int k = 1; k < steps; ++k) {
            const float share = static_cast<float>(k) / static_cast<float>(steps);
            Run between;
            for (size_t c = 0; c < above.points.size(); ++c)
                between.points.push_back(above.points[c] + (below.points[c] - above.points[c]) * share);
            rows.push_back(between);
        }
        rows.push_back(below);
    }
    s.rows = rows;
}

BubbleGrid gridOf(const Stack& s, GridKind kind, float pxPerMm, float radiusMm) {
    BubbleGrid grid;
    grid.kind = kind;
    grid.rows = static_cast<int>(s.rows.size());
    grid.columns = s.rows.empty() ? 0 : static_cast<int>(s.rows.front().points.size());
    grid.radiusMm = radiusMm;
    for (const Run& row : s.rows)
        for (const cv::Point2f& c : row.points) grid.centresMm.push_back(c / pxPerMm);
    return grid;
}

// Answer blocks in the order people number them: bands top to bottom, blocks left to right in
// a band, questions down each block.
void orderBlocks(std::vector<BubbleGrid>& blocks) {
    std::sort(blocks.begin(), blocks.end(), [](const BubbleGrid& a, const BubbleGrid& b) {
        const float aTop = a.centresMm.front().y, aBottom = a.centresMm.back().y;
        const float bTop = b.centresMm.front().y, bBottom = b.centresMm.back().y;
        const bool sameBand = aTop <= bBottom && bTop <= aBottom;
        return sameBand ? a.centresMm.front().x < b.centresMm.front().x : aTop < bTop;
    });
}

// Answer blocks down each column of blocks, columns left to right: forms that stack blocks of ten
// or twenty under each other number them so.
std::vector<BubbleGrid> columnsOfBlocks(std::vector<BubbleGrid> blocks) {
    const auto left = [](const BubbleGrid& g) { return g.centresMm.front().x; };
    const auto right = [](const BubbleGrid& g) { return g.centresMm[static_cast<size_t>(g.columns - 1)].x; };
    std::sort(blocks.begin(), blocks.end(), [&](const BubbleGrid& a, const BubbleGrid& b) {
        const bool sameColumn = left(a) <= right(b) && left(b) <= right(a);
        return sameColumn ? a.centresMm.front().y < b.centresMm.front().y : left(a) < left(b);
    });
    return blocks;
}

bool sameOrder(const std::vector<BubbleGrid>& a, const std::vector<BubbleGrid>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].centresMm.front() != b[i].centresMm.front()) return false;
    return true;
}

// Each row's printed label, row by row of every block. A label is looked
// for no further left than the block beside it.
using BlockLabels = std::vector<std::vector<RowLabel>>;

BlockLabels rowLabels(const cv::Mat& flat, const std::vector<BubbleGrid>& blocks, float pxPerMm, float d) {
    BlockLabels labels;
    for (const BubbleGrid& block : blocks) {
        std::vector<RowLabel>& out = labels.emplace_back();
        for (int r = 0; r < block.rows; ++r) {
            const cv::Point2f first = block.centre(r, 0) * pxPerMm;
            const float pitch = static_cast<float>(cv::norm(block.centre(r, 1) - block.centre(r, 0))) * pxPerMm;
            float leftLimit = 0.0f;
            for (const BubbleGrid& other : blocks) {
                const cv::Point2f otherTop = other.centresMm.front() * pxPerMm,
                                  otherBottom = other.centresMm.back() * pxPerMm;
                const float otherRight = other.centresMm[static_cast<size_t>(other.columns - 1)].x * pxPerMm;
                if (otherRight < first.x && otherTop.y - d <= first.y && first.y <= otherBottom.y + d)
                    leftLimit = std::max(leftLimit, otherRight + 0.6f * d);
            }
            out.push_back(readRowLabel(flat, first, d, pitch, leftLimit));
        }
    }
    return labels;
}

std::vector<std::vector<float>> widthsOf(const BlockLabels& labels) {
    std::vector<std::vector<float>> widths;
    for (const auto& block : labels) {
        std::vector<float>& out = widths.emplace_back();
        for (const RowLabel& label : block) out.push_back(label.width);
    }
    return widths;
}

// Label widths with the question numbers (1-based) an order of the blocks gives their rows, and
// how well the two agree.
struct NumberedRows {
    std::vector<float> widths;
    std::vector<const RowLabel*> labels;  // null where none is printed
    std::vector<int> numbers;
    double fit() const { return numberingFit(widths, numbers); }
    int misfits() const { return numberingMisfits(widths, numbers); }
    int glyphMisfits() const { return engine::glyphMisfits(labels, numbers); }
    void add(const RowLabel& label, int number) {
        widths.push_back(label.width);
        labels.push_back(label.width > 0.0f ? &label : nullptr);
        numbers.push_back(number);
    }
    long labelled() const {
        return std::count_if(widths.begin(), widths.end(), [](float w) { return w > 0.0f; });
    }
};

// Rows numbered down each block, the blocks in the given order.
NumberedRows numberedInOrder(const std::vector<BubbleGrid>& order, const std::vector<BubbleGrid>& blocks,
                             const BlockLabels& labels) {
    NumberedRows rows;
    int next = 1;
    for (const BubbleGrid& block : order) {
        const size_t at = static_cast<size_t>(
            std::find_if(blocks.begin(), blocks.end(),
                         [&](const BubbleGrid& b) { return b.centresMm.front() == block.centresMm.front(); }) -
            blocks.begin());
        for (int r = 0; r < block.rows; ++r) rows.add(labels[at][static_cast<size_t>(r)], next++);
    }
    return rows;
}

// Rows numbered across each band: row r of every block in the band, then row r + 1.
NumberedRows numberedAcross(const std::vector<BubbleGrid>& bandOrder, const BlockLabels& labels) {
    NumberedRows numbered;
    int next = 1;
    for (size_t first = 0; first < bandOrder.size();) {
        size_t end = first + 1;
        const float bottom = bandOrder[first].centresMm.back().y;
        while (end < bandOrder.size() && bandOrder[end].centresMm.front().y <= bottom) ++end;
        int rows = 0;
        for (size_t b = first; b < end; ++b) rows = std::max(rows, bandOrder[b].rows);
        for (int r = 0; r < rows; ++r)
            for (size_t b = first; b < end; ++b)
                if (r < bandOrder[b].rows) numbered.add(labels[b][static_cast<size_t>(r)], next++);
        first = end;
    }
    return numbered;
}

// A block none of whose rows carries a label, on a sheet whose other blocks are numbered, is no
// block of answers (an identity grid of as many columns as the exam's choices); it is left out
// while the rest still hold the exam.
void dropUnlabelledBlocks(std::vector<BubbleGrid>& blocks, const std::vector<std::vector<float>>& widths, int questions,
                          const GridDiscoveryParameters& p) {
    const auto share = [&](size_t i) {
        const auto labelled = std::count_if(widths[i].begin(), widths[i].end(), [](float w) { return w > 0.0f; });
        return static_cast<double>(labelled) / static_cast<double>(std::max<size_t>(1, widths[i].size()));
    };
    int labelledBlocks = 0, keptRows = 0;
    std::vector<bool> unlabelled(blocks.size(), false);
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (share(i) >= p.labelledShare) ++labelledBlocks;
        unlabelled[i] = share(i) <= p.unlabelledShare;
        if (!unlabelled[i]) keptRows += blocks[i].rows;
    }
    if (labelledBlocks < 2 || keptRows < questions) return;
    std::vector<BubbleGrid> kept;
    for (size_t i = 0; i < blocks.size(); ++i)
        if (!unlabelled[i]) kept.push_back(std::move(blocks[i]));
    blocks = std::move(kept);
}

// Numbers that run across a band (question 1, 2, 3 side by side in the first rows of its blocks):
// each row of each block becomes a grid of its own, in the order the questions are numbered. Rows
// go by their height along the band's own slope (a page turned a little), not their index, and a
// block missing a row at a line the band's other blocks print (rings not found at its end) gets it
// back on its own pitch (up to `restoredEndRows` of them), so the numbers after it do not shift.
std::vector<BubbleGrid> rowsAcrossBands(const std::vector<BubbleGrid>& bandOrder) {
    struct Row {
        const BubbleGrid* block;
        int r;
        float line;
    };  // line: height with the slope taken out
    std::vector<BubbleGrid> rows;
    for (size_t first = 0; first < bandOrder.size();) {
        size_t end = first + 1;
        const float bottom = bandOrder[first].centresMm.back().y;
        while (end < bandOrder.size() && bandOrder[end].centresMm.front().y <= bottom) ++end;
        float pitch = 0.0f, slope = 0.0f;
        int sloped = 0;
        for (size_t b = first; b < end; ++b) {
            const BubbleGrid& block = bandOrder[b];
            if (block.rows > 1)
                pitch = std::max(pitch, (block.centre(block.rows - 1, 0).y - block.centre(0, 0).y) /
                                            static_cast<float>(block.rows - 1));
            for (int r = 0; r < block.rows && block.columns > 1; ++r, ++sloped) {
                const cv::Point2f across = block.centre(r, block.columns - 1) - block.centre(r, 0);
                slope += across.y / std::max(across.x, 1e-3f);
            }
        }
        if (sloped > 0) slope /= static_cast<float>(sloped);
        const auto lineOf = [&](const BubbleGrid& block, int r) {
            return block.centre(r, 0).y - slope * block.centre(r, 0).x;
        };
        std::vector<Row> band;
        for (size_t b = first; b < end; ++b)
            for (int r = 0; r < bandOrder[b].rows; ++r) band.push_back({&bandOrder[b], r, lineOf(bandOrder[b], r)});
        const size_t found = band.size();
        for (size_t i = 0; i < found; ++i)
            for (size_t b = first; b < end; ++b) {
                const BubbleGrid& block = bandOrder[b];
                const float line = band[i].line;
                const float reach = (restoredEndRows + 0.5f) * pitch;
                if (block.rows < 1 || line < lineOf(block, 0) - reach || line > lineOf(block, block.rows - 1) + reach)
                    continue;
                if (std::any_of(band.begin(), band.end(),
                                [&](const Row& r) { return r.block == &block && std::abs(r.line - line) < pitch / 2; }))
                    continue;
                band.push_back({&block, line < lineOf(block, 0) ? 0 : block.rows - 1, line});
            }
        // By line, then the rows of one line (within half a pitch) left to right.
        std::sort(band.begin(), band.end(), [](const Row& a, const Row& b) { return a.line < b.line; });
        for (size_t line = 0; line < band.size();) {
            size_t next = line + 1;
            while (next < band.size() && band[next].line - band[line].line < pitch / 2) ++next;
            std::sort(band.begin() + static_cast<long>(line), band.begin() + static_cast<long>(next),
                      [](const Row& a, const Row& b) { return a.block->centre(0, 0).x < b.block->centre(0, 0).x; });
            line = next;
        }
        for (const Row& row : band) {
            BubbleGrid grid = *row.block;
            grid.rows = 1;
            const auto start = row.block->centresMm.begin() + static_cast<long>(row.r * row.block->columns);
            grid.centresMm.assign(start, start + row.block->columns);
            const cv::Point2f shift(0.0f, row.line - lineOf(*row.block, row.r));
            for (cv::Point2f& c : grid.centresMm) c += shift;
            grid.lineMisfitMm.clear();
            rows.push_back(std::move(grid));
        }
        first = end;
    }
    return rows;
}

// Blocks side by side start and end on one line. A block a row or a few shorter than its
// neighbours, meeting them on one end's line but whole pitches short of the other's (the rings of
// those rows not found: a fold, a shadow's edge, a mark over the ring), gets those rows back on
// its own pitch, so the numbers after it keep theirs. One row needs one neighbour to say so; more
// rows (up to `maxRestoredRows`, and half the block) need two.
void restoreMissingEndRows(std::vector<BubbleGrid>& blocks, int maxRestoredRows) {
    for (BubbleGrid& block : blocks) {
        if (block.rows < 2 || block.columns < 2) continue;
        const cv::Point2f down =
            (block.centre(block.rows - 1, 0) - block.centre(0, 0)) / static_cast<float>(block.rows - 1);
        const cv::Point2f across = block.centre(0, block.columns - 1) - block.centre(0, 0);
        const float slope = across.y / std::max(across.x, 1e-3f);
        const auto riseOf = [&](cv::Point2f theirs, cv::Point2f mine) {
            return mine.y - (theirs.y + slope * (mine.x - theirs.x));
        };
        const auto near = [&](float rise, float expected) { return std::abs(rise - expected) < 0.35f * down.y; };
        std::map<int, int> topVotes, bottomVotes;  // rows missing at that end: neighbours saying so
        for (const BubbleGrid& other : blocks) {
            const int missing = other.rows - block.rows;
            if (&other == &block || missing < 1 || missing > maxRestoredRows || 2 * missing > other.rows) continue;
            const float topRise = riseOf(other.centresMm.front(), block.centresMm.front());
            const float bottomRise = riseOf(other.centresMm.back(), block.centresMm.back());
            if (near(topRise, static_cast<float>(missing) * down.y) && near(bottomRise, 0.0f)) ++topVotes[missing];
            if (near(topRise, 0.0f) && near(bottomRise, -static_cast<float>(missing) * down.y)) ++bottomVotes[missing];
        }
        const auto agreed = [](const std::map<int, int>& votes) {
            for (const auto& [missing, count] : votes)
                if (count >= (missing == 1 ? 1 : 2)) return missing;
            return 0;
        };
        const int top = agreed(topVotes), bottom = agreed(bottomVotes);
        if ((top > 0) == (bottom > 0)) continue;
        const int missing = std::max(top, bottom);
        const int from = top ? 0 : block.rows - 1;
        const std::vector<cv::Point2f> end(block.centresMm.begin() + from * block.columns,
                                           block.centresMm.begin() + (from + 1) * block.columns);
        for (int k = 1; k <= missing; ++k) {
            std::vector<cv::Point2f> row = end;
            for (cv::Point2f& c : row) c += (top ? -down : down) * static_cast<float>(k);
            block.centresMm.insert(top ? block.centresMm.begin() : block.centresMm.end(), row.begin(), row.end());
        }
        block.rows += missing;
    }
}

// The one order (of those given; null: not one to weigh) whose rows nearly all carry a label of
// their own digit count, while every other misplaces a few rows more and fits the widths worse:
// there the correlations may lie closer than their margin, a 9 and a 10 a block away from where
// they are printed moving them little.
std::optional<size_t> leastMisfitting(const std::vector<const NumberedRows*>& orders,
                                      const GridDiscoveryParameters& p) {
    std::optional<size_t> best;
    std::vector<int> misfits(orders.size(), 0);
    for (size_t i = 0; i < orders.size(); ++i) {
        if (!orders[i]) continue;
        misfits[i] = orders[i]->misfits();
        if (!best || misfits[i] < misfits[*best]) best = i;
    }
    if (!best) return std::nullopt;
    const NumberedRows& chosen = *orders[*best];
    if (chosen.fit() < p.minNumberingFit || misfits[*best] > p.maxMisfitShare * static_cast<double>(chosen.labelled()))
        return std::nullopt;
    for (size_t i = 0; i < orders.size(); ++i)
        if (orders[i] && i != *best &&
            (misfits[i] < misfits[*best] + p.minMisfitLead || orders[i]->fit() > chosen.fit() - p.misfitFitMargin))
            return std::nullopt;
    return best;
}

// The one order (of those given; null: not one to weigh) under which each digit's printed glyphs
// look alike, while under every other many glyphs look more like another digit: the numbers read
// by their shapes, also where every number has as many digits and the widths tell nothing.
std::optional<size_t> glyphsAgree(const std::vector<const NumberedRows*>& orders, const GridDiscoveryParameters& p) {
    std::optional<size_t> best;
    std::vector<int> misfits(orders.size(), 0);
    for (size_t i = 0; i < orders.size(); ++i) {
        if (!orders[i]) continue;
        misfits[i] = orders[i]->glyphMisfits();
        if (!best || misfits[i] < misfits[*best]) best = i;
    }
    if (!best) return std::nullopt;
    const auto labelled = static_cast<double>(orders[*best]->labelled());
    if (labelled < p.minGlyphRows || misfits[*best] > p.maxGlyphMisfitShare * labelled) return std::nullopt;
    for (size_t i = 0; i < orders.size(); ++i)
        if (orders[i] && i != *best && misfits[i] < misfits[*best] + p.minGlyphMisfitLead * labelled)
            return std::nullopt;
    return best;
}

// Blocks set out across and down are numbered along each band on some forms and down each column
// of blocks on others. The printed numbers tell: their widths grow with their digits where the
// numbering puts 9 to 10 and 99 to 100. Answers whether the order was read so.
bool orderAsNumbered(std::vector<BubbleGrid>& blocks, const cv::Mat& flat, float pxPerMm, float d, int questions,
                     const GridDiscoveryParameters& p) {
    if (blocks.empty()) return false;
    dropUnlabelledBlocks(blocks, widthsOf(rowLabels(flat, blocks, pxPerMm, d)), questions, p);
    orderBlocks(blocks);
    const std::vector<BubbleGrid> byColumns = columnsOfBlocks(blocks);
    const BlockLabels labels = rowLabels(flat, blocks, pxPerMm, d);
    const std::vector<std::vector<float>> widths = widthsOf(labels);
    const NumberedRows bandRows = numberedInOrder(blocks, blocks, labels),
                       columnRows = numberedInOrder(byColumns, blocks, labels),
                       acrossRows = numberedAcross(blocks, labels);
    const double bands = bandRows.fit(), columns = columnRows.fit();
    // Numbers running across the rows of a band are read by neither order: their fit vetoes both,
    // and when it beats both clearly the questions are numbered so.
    const double across = acrossRows.fit();
    const bool oneOrderOfBlocks = sameOrder(blocks, byColumns);
    const std::vector<const NumberedRows*> orders{&bandRows, oneOrderOfBlocks ? nullptr : &columnRows, &acrossRows};
    std::optional<size_t> clearest = glyphsAgree(orders, p);
    if (!clearest) clearest = leastMisfitting(orders, p);
    if ((across >= p.minNumberingFit && across > bands + p.acrossFitMargin &&
         across > columns + p.numberingFitMargin) ||
        clearest == 2) {
        blocks = rowsAcrossBands(blocks);
        return true;
    }
    if (oneOrderOfBlocks) return false;
    if (clearest == 1) blocks = byColumns;
    if (clearest) return true;
    const auto beats = [&](double fit, double other) {
        return fit >= p.minNumberingFit && fit > other + p.numberingFitMargin && fit > across + p.numberingFitMargin;
    };
    if (beats(columns, bands)) {
        blocks = byColumns;
        return true;
    }
    return beats(bands, columns);
}

// Whether a row of as many bubbles stands right above or below the run, within a few diameters:
// the run is then a row of a grid (a short name or initial grid), not a lone row.
bool stackedOnAnother(const std::vector<Run>& runs, const Run& run, float d) {
    return std::any_of(runs.begin(), runs.end(), [&](const Run& other) {
        const float dy = std::abs(other.y() - run.y());
        return other.points.size() == run.points.size() && dy > 0.6f * d && dy < 2.5f * d &&
               std::abs(other.points.front().x - run.points.front().x) < 0.45f * d &&
               std::abs(other.points.back().x - run.points.back().x) < 0.45f * d;
    });
}

// Bubbles of a row stand at one pitch, at least a bubble apart (letters of a word stand closer).
bool evenPitch(const Run& run, float d) {
    std::vector<float> gaps;
    for (size_t i = 1; i < run.points.size(); ++i) gaps.push_back(run.points[i].x - run.points[i - 1].x);
    const auto [low, high] = std::minmax_element(gaps.begin(), gaps.end());
    return *low >= 1.1f * d && *high <= 1.15f * *low;
}

// Printed rings of one row share the sheet's bubble size, but for a mark or so spreading past its
// ring; letters of a word vary.
bool bubbleSized(const Run& run, const BubbleCandidates& candidates) {
    const auto offSize = std::count_if(run.points.begin(), run.points.end(), [&](cv::Point2f p) {
        return std::none_of(candidates.nodes.begin(), candidates.nodes.end(), [&](const BubbleCandidate& c) {
            return c.centre == p && std::abs(c.size / candidates.diameter - 1.0f) < 0.15f;
        });
    });
    return offSize <= 1 && static_cast<size_t>(offSize) < run.points.size() - 1;
}

bool insideGrid(const SheetLayout& layout, cv::Point2f mm, float radiusMm) {
    for (const BubbleGrid& grid : layout.grids)
        for (const cv::Point2f& centre : grid.centresMm)
            if (cv::norm(centre - mm) < 2 * radiusMm) return true;
    return false;
}

// A lone row split where a mark crossed out or spread past its ring was no candidate: runs on one
// line whose gap is two of their pitches are one row again, the hole put back at the pitch.
std::vector<Run> joinedOverHoles(std::vector<Run> runs, float d) {
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.points.front().x < b.points.front().x; });
    const auto pitchOf = [](const Run& r) {
        return r.points.size() < 2 ? 0.0f
                                   : (r.points.back().x - r.points.front().x) / static_cast<float>(r.points.size() - 1);
    };
    std::vector<bool> used(runs.size(), false);
    std::vector<Run> out;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (used[i]) continue;
        Run row = runs[i];
        for (size_t j = i + 1; j < runs.size(); ++j) {
            const Run& next = runs[j];
            const float pitch = std::max(pitchOf(row), pitchOf(next));
            const float gap = next.points.front().x - row.points.back().x;
            if (used[j] || pitch < d || std::abs(next.y() - row.y()) > 0.45f * d ||
                std::abs(gap - 2 * pitch) > 0.15f * pitch)
                continue;
            row.points.push_back((row.points.back() + next.points.front()) / 2);
            row.points.insert(row.points.end(), next.points.begin(), next.points.end());
            used[j] = true;
        }
        out.push_back(std::move(row));
    }
    return out;
}

// Every bubble of each answer choice (pixels), for comparing printed letters.
std::vector<std::vector<cv::Point2f>> answerColumns(const SheetLayout& layout, float pxPerMm) {
    std::vector<std::vector<cv::Point2f>> columns;
    for (const BubbleGrid& grid : layout.grids) {
        if (grid.kind != GridKind::answers) continue;
        columns.resize(std::max(columns.size(), static_cast<size_t>(grid.columns)));
        for (int r = 0; r < grid.rows; ++r)
            for (int c = 0; c < grid.columns; ++c)
                columns[static_cast<size_t>(c)].push_back(grid.centre(r, c) * pxPerMm);
    }
    return columns;
}

// The booklet (or form code) row: a lone row of 2 to 8 bubbles at an even pitch outside every
// grid, its letters A, B, C... along it. Where several rows could be it, the one whose bubbles
// print the answer choices' letters in order is taken; a row printing other letters (an example
// of right and wrong marks) never is. Where that does not single one out none is taken: a booklet
// read from the wrong row would give a confident wrong letter.
std::optional<BubbleGrid> bookletRow(const cv::Mat& grey, const std::vector<Run>& runs,
                                     const BubbleCandidates& candidates, const SheetLayout& layout, float pxPerMm) {
    const float d = candidates.diameter;
    std::vector<Run> lone, lettered;
    std::optional<ChoiceLetters> letters;  // measured once a row needs them
    for (const Run& run : joinedOverHoles(runs, d)) {
        if (run.points.size() < 2 || run.points.size() > bookletLetters.size() || !evenPitch(run, d)) continue;
        if (!bubbleSized(run, candidates) || stackedOnAnother(runs, run, d) ||
            std::any_of(run.points.begin(), run.points.end(),
                        [&](cv::Point2f p) { return insideGrid(layout, p / pxPerMm, assumedRadiusMm); }))
            continue;
        if (!letters) letters = choiceLetters(grey, answerColumns(layout, pxPerMm), d);
        const LetterEvidence evidence = lettersInOrder(grey, *letters, run.points);
        if (evidence == LetterEvidence::contrary) continue;
        lone.push_back(run);
        if (evidence == LetterEvidence::inOrder) lettered.push_back(run);
    }
    const std::vector<Run>& chosen = lettered.empty() ? lone : lettered;
    if (chosen.size() != 1) return std::nullopt;
    BubbleGrid booklet;
    booklet.kind = GridKind::booklet;
    booklet.rows = static_cast<int>(chosen.front().points.size());
    booklet.columns = 1;
    booklet.radiusMm = assumedRadiusMm;
    for (const cv::Point2f& point : chosen.front().points) booklet.centresMm.push_back(point / pxPerMm);
    booklet.symbols.assign(bookletLetters.begin(), bookletLetters.begin() + booklet.rows);
    return booklet;
}

// The answer blocks among the candidates; when they hold fewer rows than the exam, rows at their
// ends may have rings that were not found, and are looked for there.
std::vector<LatticeBlock> answerLattices(const cv::Mat& flat, const BubbleCandidates& candidates,
                                         const GridRequest& request, const GridDiscoveryParameters& p) {
    if (candidates.nodes.empty()) return {};
    std::vector<LatticeBlock> lattices = findAnswerBlocks(flat, candidates, request.choices, p.lattice);
    if (request.questions > 0 && blockRows(lattices) < request.questions) {
        LatticeParameters extended = p.lattice;
        extended.maxExtendedRows = p.maxExtendedRows;
        std::vector<LatticeBlock> longer = findAnswerBlocks(flat, candidates, request.choices, extended);
        if (blockRows(longer) <= request.questions) lattices = std::move(longer);
    }
    return lattices;
}

// Rings printed close together and blurred (a soft photo, drop-out print on a tint) run into
// each other under a window wider than a bubble, so no ring stands alone; a window narrower than
// a bubble, at the size the joined blobs still show, takes each ring apart from its neighbours.
BubbleCandidateParameters finerThreshold(const cv::Mat& flat, float diameter, const GridDiscoveryParameters& p) {
    BubbleCandidateParameters fine = p.candidates;
    fine.thresholdOffset = p.paleThresholdOffset;
    fine.thresholdWindowFraction =
        p.fineWindowDiameters * diameter / static_cast<double>(std::max({flat.cols, flat.rows, 1}));
    return fine;
}

}  // namespace

Outcome<SheetLayout> discoverLayout(const cv::Mat& flat, const GridRequest& request, const GridDiscoveryParameters& p) {
    return discoverLayout(flat, inkMask(flat, p.candidates), request, p);
}

Outcome<SheetLayout> discoverLayout(const cv::Mat& flat, const cv::Mat& ink, const GridRequest& request,
                                    const GridDiscoveryParameters& p) {
    const EngineFailure none{status::formNotFound, "Görselde okunabilir bir optik form bulunamadı",
                             "no bubble grid found"};
    if (flat.empty() || request.choices < 2) return none;

    // 1. The bubbles, at the size the sheet prints them, and the answer blocks: lattices of rows
    //    of `choices` bubbles. Print too pale for the ink threshold (drop-out colours on a tint,
    //    a blurred or shadowed photo) is looked for again at a lower one.
    BubbleCandidates candidates = findBubbleCandidatesInInk(ink, p.candidates);
    std::vector<LatticeBlock> lattices = answerLattices(flat, candidates, request, p);
    if (blockRows(lattices) < p.minQuestionShare * std::max(request.questions, 1)) {
        BubbleCandidateParameters pale = p.candidates;
        pale.thresholdOffset = p.paleThresholdOffset;
        BubbleCandidates paleCandidates = findBubbleCandidates(flat, pale);
        std::vector<LatticeBlock> paleLattices = answerLattices(flat, paleCandidates, request, p);
        if (blockRows(paleLattices) > blockRows(lattices)) {
            candidates = std::move(paleCandidates);
            lattices = std::move(paleLattices);
        }
    }
    if (blockRows(lattices) < std::max(request.questions, 1) && candidates.diameter > 0.0f) {
        BubbleCandidates fineCandidates = findBubbleCandidates(flat, finerThreshold(flat, candidates.diameter, p));
        std::vector<LatticeBlock> fineLattices = answerLattices(flat, fineCandidates, request, p);
        if (blockRows(fineLattices) > blockRows(lattices)) {
            candidates = std::move(fineCandidates);
            lattices = std::move(fineLattices);
        }
    }
    const float d = candidates.diameter;
    if (candidates.nodes.empty()) return none;
    const float pxPerMm = d / (2.0f * assumedRadiusMm);
    const std::vector<Run> runs = runsOf(candidates, p.lattice.runs);

    SheetLayout layout;
    layout.pageMm = {static_cast<float>(flat.cols) / pxPerMm, static_cast<float>(flat.rows) / pxPerMm};

    // 2. The blocks in millimetres.
    std::vector<BubbleGrid> blocks;
    for (const LatticeBlock& found : lattices) {
        BubbleGrid block;
        block.kind = GridKind::answers;
        block.name = forms::kAnswerSectionLabel;
        block.rows = found.rows;
        block.columns = found.columns;
        block.radiusMm = assumedRadiusMm;
        for (const cv::Point2f& c : found.centres) block.centresMm.push_back(c / pxPerMm);
        blocks.push_back(std::move(block));
    }
    int rows = 0;
    for (const BubbleGrid& block : blocks) rows += block.rows;
    // Far fewer rows than the exam has questions: chance patterns (text, texture), not its form.
    if (blocks.empty() || (request.questions > 0 && rows < p.minQuestionShare * request.questions)) return none;
    restoreMissingEndRows(blocks, p.maxRestoredRows);
    layout.numberingRead = orderAsNumbered(blocks, flat, pxPerMm, d, request.questions, p);
    int first = 0;
    for (BubbleGrid& block : blocks) {
        block.firstQuestion = first;
        first += block.rows;
    }
    layout.grids.insert(layout.grids.begin(), blocks.begin(), blocks.end());

    // 4. Identity grids: ten digit rows under as many columns as the number has digits (11: a
    //    T.C. kimlik number), thirty letter rows under a name. Bubbles already read as answers are
    //    no digits.
    SheetLayout answersOnly;
    answersOnly.grids = layout.grids;
    for (int columns = p.minDigitColumns; columns <= p.tcKimlikColumns; ++columns) {
        const GridKind kind = columns == p.tcKimlikColumns ? GridKind::tcKimlikNo : GridKind::studentNumber;
        for (Stack& s : stacksOf(runs, static_cast<size_t>(columns), d, p)) {
            fillMissingRows(s);
            if (static_cast<int>(s.rows.size()) != p.digitRows) continue;
            BubbleGrid grid = gridOf(s, kind, pxPerMm, assumedRadiusMm);
            if (std::any_of(grid.centresMm.begin(), grid.centresMm.end(),
                            [&](cv::Point2f c) { return insideGrid(answersOnly, c, assumedRadiusMm); }))
                continue;
            grid.symbols = digitSymbols;
            layout.grids.push_back(grid);
        }
    }
    std::map<size_t, int> lengths;
    for (const Run& run : runs) ++lengths[run.points.size()];
    for (const auto& [length, count] : lengths) {
        if (count < static_cast<int>(forms::turkishNameSymbols().size()) ||
            length <= static_cast<size_t>(p.tcKimlikColumns))
            continue;
        for (Stack& s : stacksOf(runs, length, d, p)) {
            fillMissingRows(s);
            if (s.rows.size() != forms::turkishNameSymbols().size()) continue;
            BubbleGrid grid = gridOf(s, GridKind::studentName, pxPerMm, assumedRadiusMm);
            grid.symbols = forms::turkishNameSymbols();
            layout.grids.push_back(grid);
        }
    }
    // 5. The booklet or form code: a lone row of letters.
    if (auto booklet = bookletRow(flat, runs, candidates, layout, pxPerMm)) layout.grids.push_back(std::move(*booklet));
    return layout;
}

}  // namespace kavrix::engine
