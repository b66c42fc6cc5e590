#include "omr_engine/answer_lattice.h"

#include "omr_engine/middle_value.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace kavrix::engine {
namespace {

using Runs = std::vector<BubbleRun>;

// Rings of one row differ in size by at most this share (a mark spreading past its ring aside).
constexpr float bubbleSizeSpread = 0.15f;

// The size of the candidate at a run's point (runs hold candidates' centres), 0 when none.
float sizeAt(const BubbleCandidates& candidates, cv::Point2f point) {
    for (const BubbleCandidate& c : candidates.nodes)
        if (c.centre == point) return c.size;
    return 0.0f;
}

// Printed rings of one row share their size; a number beside them does not (blurred, two digits
// make one blob nearly a bubble's size).
bool offSize(float size, float bubble) { return std::abs(size / bubble - 1.0f) > bubbleSizeSpread; }

// Rows of blocks set side by side, a little more than a pitch apart, chain into one run: it is
// cut where a gap is clearly wider than the run's common pitch, each piece a row of its own block.
std::vector<BubbleRun> cutAtBlockGaps(const std::vector<BubbleRun>& runs, double minGapPitches) {
    std::vector<BubbleRun> pieces;
    for (const BubbleRun& run : runs) {
        if (run.points.size() < 3) {
            pieces.push_back(run);
            continue;
        }
        std::vector<float> gaps;
        for (size_t i = 1; i < run.points.size(); ++i) gaps.push_back(run.points[i].x - run.points[i - 1].x);
        const float pitch = middleValue(gaps);
        BubbleRun piece{{run.points.front()}};
        for (size_t i = 1; i < run.points.size(); ++i) {
            if (gaps[i - 1] > minGapPitches * pitch) pieces.push_back(std::exchange(piece, BubbleRun{}));
            piece.points.push_back(run.points[i]);
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// A run of one bubble per choice: the run itself, or a run one longer whose end point stands off
// the others' pitch or size (a question number printed the size of a bubble beside the first choice).
std::optional<BubbleRun> completeRow(const BubbleRun& run, size_t choices, const BubbleCandidates& candidates) {
    if (run.points.size() == choices) return run;
    if (run.points.size() != choices + 1 || choices < 3) return std::nullopt;
    std::vector<float> gaps;
    for (size_t i = 1; i < run.points.size(); ++i) gaps.push_back(run.points[i].x - run.points[i - 1].x);
    const float inner = middleValue(std::vector<float>(gaps.begin() + 1, gaps.end() - 1));
    std::vector<float> sizes;
    for (size_t i = 1; i + 1 < run.points.size(); ++i) sizes.push_back(sizeAt(candidates, run.points[i]));
    const float bubble = middleValue(sizes);
    const auto off = [&](float gap, cv::Point2f end) {
        return std::abs(gap - inner) > 0.12f * inner || (bubble > 0.0f && offSize(sizeAt(candidates, end), bubble));
    };
    const bool firstOff = off(gaps.front(), run.points.front()), lastOff = off(gaps.back(), run.points.back());
    BubbleRun trimmed = run;
    if (firstOff && !lastOff)
        trimmed.points.erase(trimmed.points.begin());
    else if (lastOff && !firstOff)
        trimmed.points.pop_back();
    else
        return std::nullopt;
    return trimmed;
}

// Complete rows that stand under each other, top to bottom. Each row is compared with the last
// one taken, so a turned sheet's columns may drift.
std::vector<std::vector<BubbleRun>> completeRowStacks(const std::vector<BubbleRun>& runs, size_t choices,
                                                      const BubbleCandidates& candidates) {
    const float d = candidates.diameter;
    std::vector<BubbleRun> complete;
    for (const BubbleRun& run : runs)
        if (auto row = completeRow(run, choices, candidates)) complete.push_back(std::move(*row));
    std::sort(complete.begin(), complete.end(), [](const BubbleRun& a, const BubbleRun& b) { return a.y() < b.y(); });
    std::vector<std::vector<BubbleRun>> stacks;
    for (const BubbleRun& run : complete) {
        std::vector<BubbleRun>* home = nullptr;
        for (auto& stack : stacks) {
            const BubbleRun& last = stack.back();
            if (std::abs(last.points.front().x - run.points.front().x) < 0.5f * d &&
                std::abs(last.points.back().x - run.points.back().x) < 0.5f * d)
                home = &stack;
        }
        if (!home) home = &stacks.emplace_back();
        home->push_back(run);
    }
    return stacks;
}

// Where the columns of a stack run: x = x0[c] + slope * y, one slope for all columns; and how
// its rows slope (dy per dx).
struct Columns {
    std::vector<float> x0;
    float slope = 0.0f;
    float rowSlope = 0.0f;
    float x(int column, float y) const { return x0[static_cast<size_t>(column)] + slope * y; }
};

Columns columnsOf(const Runs& stack, size_t choices) {
    Columns columns;
    std::vector<float> meanX(choices, 0.0f), meanY(choices, 0.0f);
    for (const BubbleRun& run : stack)
        for (size_t c = 0; c < choices; ++c) {
            meanX[c] += run.points[c].x / static_cast<float>(stack.size());
            meanY[c] += run.points[c].y / static_cast<float>(stack.size());
        }
    double sxy = 0, syy = 0;
    for (const BubbleRun& run : stack)
        for (size_t c = 0; c < choices; ++c) {
            sxy += (run.points[c].y - meanY[c]) * (run.points[c].x - meanX[c]);
            syy += (run.points[c].y - meanY[c]) * (run.points[c].y - meanY[c]);
        }
    columns.slope = syy > 1.0 ? static_cast<float>(sxy / syy) : 0.0f;
    for (size_t c = 0; c < choices; ++c) columns.x0.push_back(meanX[c] - columns.slope * meanY[c]);
    std::vector<float> slopes;
    for (const BubbleRun& run : stack) {
        const cv::Point2f span = run.points.back() - run.points.front();
        if (span.x > 0) slopes.push_back(span.y / span.x);
    }
    columns.rowSlope = middleValue(slopes);
    return columns;
}

bool onColumns(const std::vector<BubbleRun>& stack, const BubbleRun& run, float d) {
    const Columns columns = columnsOf(stack, run.points.size());
    for (size_t c = 0; c < run.points.size(); ++c)
        if (std::abs(run.points[c].x - columns.x(static_cast<int>(c), run.points[c].y)) > 0.35f * d) return false;
    return true;
}

// Stacks of one block's columns, split where the chain of rows broke, made one again.
std::vector<Runs> mergedStacks(std::vector<Runs> stacks, float d) {
    std::sort(stacks.begin(), stacks.end(), [](const Runs& a, const Runs& b) { return a.size() > b.size(); });
    std::vector<Runs> merged;
    for (Runs& stack : stacks) {
        auto home = std::find_if(merged.begin(), merged.end(), [&](const Runs& m) {
            return std::all_of(stack.begin(), stack.end(), [&](const BubbleRun& run) { return onColumns(m, run, d); });
        });
        if (home == merged.end())
            merged.push_back(std::move(stack));
        else
            home->insert(home->end(), stack.begin(), stack.end());
    }
    return merged;
}

struct Row {
    float key = 0.0f;  // height with the rows' slope taken out
    std::map<int, cv::Point2f> byColumn;
};

// The bubbles of runs that lie wholly on the stack's columns, grouped into rows.
std::vector<Row> rowsOnColumns(const std::vector<BubbleRun>& runs, const Columns& columns, float d,
                               const LatticeParameters& p) {
    const int choices = static_cast<int>(columns.x0.size());
    std::vector<std::pair<float, std::pair<int, cv::Point2f>>> nodes;
    for (const BubbleRun& run : runs) {
        std::vector<std::pair<int, cv::Point2f>> matched;
        for (const cv::Point2f& point : run.points) {
            int best = -1;
            float bestDistance = static_cast<float>(p.columnTolerance * d);
            for (int c = 0; c < choices; ++c) {
                const float distance = std::abs(point.x - columns.x(c, point.y));
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = c;
                }
            }
            if (best >= 0) matched.emplace_back(best, point);
        }
        // A run reaching further than one stray blob (a number) beside the columns is another grid's row.
        if (run.points.size() > matched.size() + 1) continue;
        for (const auto& [c, point] : matched)
            nodes.push_back({point.y - columns.rowSlope * (point.x - columns.x0.front()), {c, point}});
    }
    std::sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Row> rows;
    float last = 0.0f;
    for (const auto& [key, node] : nodes) {
        if (rows.empty() || key - last > p.rowTolerance * d) rows.emplace_back();
        Row& row = rows.back();
        row.byColumn.emplace(node.first, node.second);
        row.key += (key - row.key) / static_cast<float>(row.byColumn.size());
        last = key;
    }
    std::erase_if(rows, [](const Row& row) { return row.byColumn.size() < 2; });
    return rows;
}

// The common step between rows: the typical gap among the short ones (longer gaps skip rows).
float rowPitch(const std::vector<Row>& rows) {
    std::vector<float> gaps;
    for (size_t i = 1; i < rows.size(); ++i) gaps.push_back(rows[i].key - rows[i - 1].key);
    if (gaps.empty()) return 0.0f;
    std::sort(gaps.begin(), gaps.end());
    const float quartile = gaps[gaps.size() / 4];
    std::vector<float> near;
    for (float g : gaps)
        if (g >= 0.75f * quartile && g <= 1.5f * quartile) near.push_back(g);
    return middleValue(near);
}

// How much darker a ring of radius half a bubble is than the paper just outside it (grey levels),
// the median over directions: a printed ring or a mark shows it all round, a line of print
// crossing the spot (a frame, a rule) only where it crosses.
float ringContrast(const cv::Mat& grey, cv::Point2f centre, float d) {
    constexpr int samples = 16;
    const cv::Rect frame(0, 0, grey.cols, grey.rows);
    std::vector<float> contrasts;
    for (int i = 0; i < samples; ++i) {
        const double angle = 2 * CV_PI * i / samples;
        const cv::Point2f direction(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
        // The ring's stroke lies somewhere within the outer half of the bubble's radius.
        float ring = 255.0f;
        for (float share : {0.38f, 0.44f, 0.5f}) {
            const cv::Point a = centre + direction * (share * d);
            if (!frame.contains(a)) return 0.0f;
            ring = std::min(ring, static_cast<float>(grey.at<uchar>(a)));
        }
        const cv::Point b = centre + direction * (0.8f * d);
        if (!frame.contains(b)) return 0.0f;
        contrasts.push_back(static_cast<float>(grey.at<uchar>(b)) - ring);
    }
    return middleValue(contrasts);
}

// Where the columns put the bubbles of a row at height `key` (the rows' slope taken out).
std::map<int, cv::Point2f> rowAt(const Columns& columns, float key) {
    std::map<int, cv::Point2f> row;
    for (int c = 0; c < static_cast<int>(columns.x0.size()); ++c) {
        const float x = columns.x(c, key);
        row.emplace(c, cv::Point2f(x, key + columns.rowSlope * (x - columns.x0.front())));
    }
    return row;
}

// Whether the print where a row should be shows rings (or marks) in most of its columns: a row
// whose rings are printed lighter, touch a frame, or are covered, so not found as blobs.
bool rowPrinted(const cv::Mat& grey, const std::map<int, cv::Point2f>& row, float d, float typical,
                const LatticeParameters& p) {
    int printed = 0;
    for (const auto& [column, point] : row) printed += ringContrast(grey, point, d) >= p.minRingShare * typical ? 1 : 0;
    return 2 * printed > static_cast<int>(row.size());
}

float typicalRingContrast(const cv::Mat& grey, const std::vector<Row>& rows, float d) {
    std::vector<float> contrasts;
    for (const Row& row : rows)
        for (const auto& [column, point] : row.byColumn) contrasts.push_back(ringContrast(grey, point, d));
    return middleValue(contrasts);
}

// Rows missing between found ones or beyond the ends, put back where the print shows them; a
// gap without print is a gap between blocks, however small.
std::vector<Row> withPrintedRows(const cv::Mat& grey, const std::vector<Row>& rows, const Columns& columns, float pitch,
                                 float d, const LatticeParameters& p) {
    if (rows.empty()) return rows;
    const float typical = typicalRingContrast(grey, rows, d);
    if (typical <= 0.0f) return rows;
    const auto printedRow = [&](float key) -> std::optional<Row> {
        Row row{key, rowAt(columns, key)};
        if (!rowPrinted(grey, row.byColumn, d, typical, p)) return std::nullopt;
        return row;
    };
    std::vector<Row> out;
    for (int k = p.maxExtendedRows; k >= 1; --k) {
        std::vector<Row> above;
        for (int j = 1; j <= k; ++j)
            if (auto row = printedRow(rows.front().key - static_cast<float>(j) * pitch))
                above.insert(above.begin(), *row);
            else
                break;
        if (static_cast<int>(above.size()) == k) {
            out = above;
            break;
        }
    }
    out.push_back(rows.front());
    for (size_t i = 1; i < rows.size(); ++i) {
        const float steps = (rows[i].key - rows[i - 1].key) / pitch;
        const int whole = static_cast<int>(std::lround(steps));
        if (whole >= 2 && whole <= p.maxBridgedPitches && std::abs(steps - static_cast<float>(whole)) < 0.25f) {
            std::vector<Row> between;
            for (int j = 1; j < whole; ++j)
                if (auto row = printedRow(rows[i - 1].key + static_cast<float>(j) * pitch)) between.push_back(*row);
            if (static_cast<int>(between.size()) == whole - 1) out.insert(out.end(), between.begin(), between.end());
        }
        out.push_back(rows[i]);
    }
    for (int j = 1; j <= p.maxExtendedRows; ++j)
        if (auto row = printedRow(rows.back().key + static_cast<float>(j) * pitch))
            out.push_back(*row);
        else
            break;
    return out;
}

struct Node {
    int row = 0, column = 0;
    cv::Point2f point;
};

// position(row, column) = origin + column * across + row * down, with the pitches changing
// evenly down the block (a photo's perspective), by least squares.
struct Lattice {
    cv::Point2f origin, across, down, downGrowth, acrossGrowth;
    cv::Point2f at(int row, int column) const {
        const float r = static_cast<float>(row), c = static_cast<float>(column);
        return origin + across * c + down * r + downGrowth * (r * r) + acrossGrowth * (r * c);
    }
};

bool fitLattice(const std::vector<Node>& nodes, Lattice& lattice) {
    if (nodes.size() < 6) return false;
    cv::Mat a(static_cast<int>(nodes.size()), 5, CV_64F), bx(a.rows, 1, CV_64F), by(a.rows, 1, CV_64F);
    for (int i = 0; i < a.rows; ++i) {
        const Node& n = nodes[static_cast<size_t>(i)];
        a.at<double>(i, 0) = 1.0;
        a.at<double>(i, 1) = n.column;
        a.at<double>(i, 2) = n.row;
        a.at<double>(i, 3) = n.row * n.row;
        a.at<double>(i, 4) = n.row * n.column;
        bx.at<double>(i) = n.point.x;
        by.at<double>(i) = n.point.y;
    }
    cv::Mat sx, sy;
    if (!cv::solve(a, bx, sx, cv::DECOMP_SVD) || !cv::solve(a, by, sy, cv::DECOMP_SVD)) return false;
    const auto f = [](const cv::Mat& s, int i) { return static_cast<float>(s.at<double>(i)); };
    lattice.origin = {f(sx, 0), f(sy, 0)};
    lattice.across = {f(sx, 1), f(sy, 1)};
    lattice.down = {f(sx, 2), f(sy, 2)};
    lattice.downGrowth = {f(sx, 3), f(sy, 3)};
    lattice.acrossGrowth = {f(sx, 4), f(sy, 4)};
    return true;
}

// One block from rows that follow each other at the pitch, or nothing when they do not make one.
std::optional<LatticeBlock> blockOf(const std::vector<Row>& rows, float pitch, int choices, float d,
                                    const LatticeParameters& p) {
    std::map<int, const Row*> byIndex;
    for (const Row& row : rows) {
        const int index = static_cast<int>(std::lround((row.key - rows.front().key) / pitch));
        const Row*& slot = byIndex[index];
        if (!slot || slot->byColumn.size() < row.byColumn.size()) slot = &row;
    }
    const int count = byIndex.rbegin()->first + 1;
    bool complete = false;
    std::vector<Node> nodes;
    for (const auto& [index, row] : byIndex) {
        complete = complete || static_cast<int>(row->byColumn.size()) == choices;
        for (const auto& [column, point] : row->byColumn) nodes.push_back({index, column, point});
    }
    if (!complete || count < p.minRows || static_cast<double>(byIndex.size()) < p.minObservedShare * count)
        return std::nullopt;
    Lattice lattice;
    for (int pass = 0; pass < 2; ++pass) {
        if (!fitLattice(nodes, lattice)) return std::nullopt;
        std::erase_if(
            nodes, [&](const Node& n) { return cv::norm(n.point - lattice.at(n.row, n.column)) > p.maxResidual * d; });
    }
    // Each seen row keeps its own small offset from the lattice (a bent or unevenly printed page).
    std::vector<cv::Point2f> offset(static_cast<size_t>(count), {0, 0});
    std::vector<int> seen(static_cast<size_t>(count), 0);
    for (const Node& n : nodes) {
        offset[static_cast<size_t>(n.row)] += n.point - lattice.at(n.row, n.column);
        ++seen[static_cast<size_t>(n.row)];
    }
    LatticeBlock block;
    block.rows = count;
    block.columns = choices;
    for (int r = 0; r < count; ++r) {
        const int s = seen[static_cast<size_t>(r)];
        const cv::Point2f shift = s > 0 ? offset[static_cast<size_t>(r)] / static_cast<float>(s) : cv::Point2f{};
        block.observedRows += s > 0 ? 1 : 0;
        for (int c = 0; c < choices; ++c) block.centres.push_back(lattice.at(r, c) + shift);
    }
    if (static_cast<double>(block.observedRows) < p.minObservedShare * count) return std::nullopt;
    return block;
}

// Whether the gap above row i parts two blocks: wider than a few pitches, or clearly wider than
// the gaps around it. Blocks stacked a little more than a pitch apart must not count as one: the
// rows after each such gap would drift off the one lattice, and a phantom row fill the drift.
// The gaps around, not the block's pitch, judge it, so a photo's pitch growing down the page
// breaks nothing.
bool blockGapBefore(const std::vector<Row>& rows, size_t i, float pitch, const LatticeParameters& p) {
    const float gap = rows[i].key - rows[i - 1].key;
    if (gap > p.blockBreakPitches * pitch) return true;
    std::vector<float> around;
    const size_t from = i > p.localGapRows ? i - p.localGapRows : 1;
    for (size_t j = from; j < rows.size() && j <= i + p.localGapRows; ++j) {
        const float other = rows[j].key - rows[j - 1].key;
        if (j != i && other <= p.blockBreakPitches * pitch) around.push_back(other);
    }
    return !around.empty() && gap > p.minBlockGapGrowth * middleValue(around);
}

// The last block of a column of blocks may hold only the questions left over, fewer rows than a
// lattice is fitted to: under a full block on the same columns, every bubble of each of its rows
// seen, the rows at the column's pitch, it is a block of its own.
std::optional<LatticeBlock> remainderBlock(const std::vector<Row>& rows, float pitch, int choices) {
    LatticeBlock block;
    block.rows = block.observedRows = static_cast<int>(rows.size());
    block.columns = choices;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (static_cast<int>(rows[r].byColumn.size()) != choices) return std::nullopt;
        if (r > 0 && std::abs(rows[r].key - rows[r - 1].key - pitch) > 0.25f * pitch) return std::nullopt;
        for (const auto& [column, point] : rows[r].byColumn) block.centres.push_back(point);
    }
    return block;
}

bool sameBlock(const LatticeBlock& a, const LatticeBlock& b, float d) {
    for (const cv::Point2f& centre : a.centres)
        for (const cv::Point2f& other : b.centres)
            if (cv::norm(centre - other) < 0.5 * d) return true;
    return false;
}

// Whether the block's rows go on past their ends at the same pitch (a bubble found there, or
// print showing a ring): then it is a piece of a wider grid (an identity grid whose rows marks
// broke), not a block of answers. Left of the first choice stand the question numbers, some of
// them round digits the size of a bubble: there a ring found as a bubble must continue nearly
// every row.
bool partOfWiderGrid(const cv::Mat& grey, const LatticeBlock& block, const BubbleCandidates& candidates,
                     float typicalRing, const LatticeParameters& p) {
    const float d = candidates.diameter;
    const auto bubbleNear = [&](cv::Point2f at) {
        return std::any_of(candidates.nodes.begin(), candidates.nodes.end(), [&](const BubbleCandidate& c) {
            return cv::norm(c.centre - at) < p.continuationTolerance * d && c.size >= p.minContinuedSize * d;
        });
    };
    const auto ringAt = [&](cv::Point2f at) {
        return typicalRing > 0.0f && ringContrast(grey, at, d) >= p.minRingShare * typicalRing;
    };
    const auto seenAt = [&](cv::Point2f at) { return bubbleNear(at) || ringAt(at); };
    int right = 0, left = 0, leftTwice = 0;
    for (int r = 0; r < block.rows; ++r) {
        const cv::Point2f* row = block.centres.data() + static_cast<size_t>(r * block.columns);
        const cv::Point2f step = (row[block.columns - 1] - row[0]) / static_cast<float>(block.columns - 1);
        const cv::Point2f after = row[block.columns - 1] + step, before = row[0] - step;
        right += seenAt(after) ? 1 : 0;
        left += bubbleNear(before) && ringAt(before) ? 1 : 0;
        // A question number fills one place left of the first choice, never two at the pitch: a
        // grid going on there is wider, even where a shadow or its marks hide some of its rings.
        leftTwice += seenAt(before) && seenAt(before - step) ? 1 : 0;
    }
    if (left >= p.maxContinuedLeftShare * block.rows) return true;
    const int continued = std::max(right, leftTwice);
    return continued >= p.maxContinuedShare * block.rows;
}

}  // namespace

std::vector<LatticeBlock> findAnswerBlocks(const cv::Mat& grey, const BubbleCandidates& candidates, int choices,
                                           const LatticeParameters& p) {
    std::vector<LatticeBlock> blocks;
    const float d = candidates.diameter;
    if (choices < 2 || d <= 0.0f) return blocks;
    const std::vector<BubbleRun> runs = cutAtBlockGaps(runsOf(candidates, p.runs), p.minBlockGapPitches);
    // Rows stand at least a bubble's height apart (an oval lying on its side is lower than wide).
    const float height = 2.0f * d / (1.0f + candidates.aspect);
    for (const Runs& stack : mergedStacks(completeRowStacks(runs, static_cast<size_t>(choices), candidates), d)) {
        const Columns columns = columnsOf(stack, static_cast<size_t>(choices));
        std::vector<Row> rows = rowsOnColumns(runs, columns, d, p);
        const float pitch = rowPitch(rows);
        if (pitch < height) continue;
        rows = withPrintedRows(grey, rows, columns, pitch, d, p);
        const float typicalRing = typicalRingContrast(grey, rows, d);
        // Cut at real gaps: each stretch of rows at the pitch is a block of its own.
        size_t begin = 0;
        bool fullBlockAbove = false;
        for (size_t i = 1; i <= rows.size(); ++i) {
            if (i < rows.size() && !blockGapBefore(rows, i, pitch, p)) continue;
            const std::vector<Row> stretch(rows.begin() + static_cast<long>(begin),
                                           rows.begin() + static_cast<long>(i));
            auto block = blockOf(stretch, pitch, choices, d, p);
            fullBlockAbove = fullBlockAbove || block.has_value();
            if (!block && fullBlockAbove && i == rows.size()) block = remainderBlock(stretch, pitch, choices);
            if (block && !partOfWiderGrid(grey, *block, candidates, typicalRing, p))
                blocks.push_back(std::move(*block));
            begin = i;
        }
    }
    // Blocks found twice (overlapping bubbles) keep the larger finding.
    std::sort(blocks.begin(), blocks.end(),
              [](const LatticeBlock& a, const LatticeBlock& b) { return a.rows > b.rows; });
    std::vector<LatticeBlock> kept;
    for (LatticeBlock& block : blocks)
        if (std::none_of(kept.begin(), kept.end(), [&](const LatticeBlock& k) { return sameBlock(k, block, d); }))
            kept.push_back(std::move(block));
    return kept;
}

}  // namespace kavrix::engine
