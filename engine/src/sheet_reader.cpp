#include "omr_engine/sheet_reader.h"

#include <algorithm>
#include <limits>

namespace kavrix::engine {
namespace {

// Per answer grid, per row: whether the row is printed shaded.
using ShadedRows = std::vector<std::vector<char>>;

bool misplacedLine(const BubbleGrid& grid, int line, float maxRadii) {
    if (line < 0 || line >= static_cast<int>(grid.lineMisfitMm.size())) return false;
    return grid.lineMisfitMm[static_cast<size_t>(line)] > maxRadii * grid.radiusMm;
}

// Mark parameters of plain rows and of shaded rows (each with its own faint level).
struct RowMarks {
    MarkParameters plain;
    MarkParameters shaded;
};

// What a blank bubble of each column of one grid reads: the median of its bubbles below a mark.
std::vector<float> columnBlankLevels(const std::vector<float>& levels, int columns, float markLevel) {
    std::vector<float> blank;
    for (int c = 0; c < columns; ++c) {
        std::vector<float> column;
        for (size_t i = static_cast<size_t>(c); i < levels.size(); i += static_cast<size_t>(columns))
            if (levels[i] < markLevel) column.push_back(levels[i]);
        blank.push_back(percentileOf(column, 0.5f));
    }
    return blank;
}

// A light fill (a hard pencil pressed softly) may read below the faint level of a sheet whose
// print is noisy, yet stand alone above the rest of its row and above what its column's blank
// bubbles read: never a confident blank, a person looks. Standing a mark's separation clear of
// them and dark enough for a light pick, it is offered as the answer, as above the faint level:
// the noise of a photo's page (a shadow, a glare) lifts its faint level, not this row.
void flagLoneLightMark(std::span<const float> row, const std::vector<float>& columnBlank, float minStandout,
                       const MarkParameters& marks, RowDecision& decision) {
    if (decision.choice || decision.doubt != Doubt::none || row.size() < 2) return;
    const auto top = std::max_element(row.begin(), row.end());
    const size_t c = static_cast<size_t>(top - row.begin());
    float second = 0.0f;
    for (size_t i = 0; i < row.size(); ++i)
        if (i != c) second = std::max(second, row[i]);
    const float blank = c < columnBlank.size() ? columnBlank[c] : 0.0f;
    const float standout = *top - std::max(second, blank);
    if (standout < minStandout) return;
    decision.doubt = Doubt::ambiguous;
    decision.candidates = {static_cast<int>(c)};
    if (row.size() > 2 && standout >= marks.minSeparation && *top >= marks.lightPickLevel)
        decision.choice = static_cast<int>(c);
}

// The paper of each column of one grid, in raw darkness: its lightest bubbles. A block whose
// column reads darker as a whole (a scan darkening to one edge, a darker letter) keeps it; one
// where half the rows are shaded still shows the paper of its plain rows.
std::vector<float> rawColumnPaper(std::span<const float> raw, int columns, float share) {
    std::vector<float> paper;
    for (int c = 0; c < columns; ++c) {
        std::vector<float> column;
        for (size_t i = static_cast<size_t>(c); i < raw.size(); i += static_cast<size_t>(columns))
            column.push_back(raw[i]);
        paper.push_back(percentileOf(column, share));
    }
    return paper;
}

// The last word before a row is a confident blank, on the darkness as measured: the levels have
// been taken down to estimated blank levels, and in a block where half the rows are shaded a
// column's estimate takes up the tint, so a light fill in a plain row reads as paper there. A
// bubble standing alone `minStandout` of a mark (`ink`) above its column's paper and above every
// other bubble of its row (a tint lifts the whole row) is shown to a person.
void flagRawStandout(std::span<const float> raw, const std::vector<float>& columnPaper, float minStandout, float ink,
                     RowDecision& decision) {
    if (decision.choice || decision.doubt != Doubt::none || raw.size() < 2 || columnPaper.size() < raw.size()) return;
    const size_t top = static_cast<size_t>(std::max_element(raw.begin(), raw.end()) - raw.begin());
    float second = 0.0f;
    for (size_t i = 0; i < raw.size(); ++i)
        if (i != top) second = std::max(second, raw[i]);
    if (raw[top] - std::max(second, columnPaper[top]) < minStandout * ink) return;
    decision.doubt = Doubt::ambiguous;
    decision.candidates = {static_cast<int>(top)};
}

// One grid's darkness over its clean paper (see `SheetSamples`) and the sheet's mark level.
struct RawGrid {
    std::span<const float> darkness;
    float ink = 0.0f;
};

void readAnswerGrid(const BubbleGrid& grid, const std::vector<float>& levels, const RawGrid& raw,
                    const std::vector<char>& shadedRows, const ReadRequest& request,
                    const SheetReaderParameters& parameters, const RowMarks& marks,
                    const std::vector<float>& sheetColumnBlank, bool sheetMisplaced, SheetReading& out,
                    std::vector<BubbleState>& states) {
    // Blocks of one subject (one name) make one section; a new name starts the next.
    if (out.sections.empty() || out.sections.back().name != grid.name) {
        SectionReading next;
        next.sectionIndex = static_cast<int>(out.sections.size());
        next.name = grid.name;
        next.choiceCount = request.choices > 0 ? std::min(request.choices, grid.columns) : grid.columns;
        out.sections.push_back(std::move(next));
    }
    SectionReading& section = out.sections.back();
    // A grid of a row or a few (one line of questions numbered across) tells no column's blank level.
    const std::vector<float> columnBlank = grid.rows >= parameters.levels.minRowsForColumnLevel
                                               ? columnBlankLevels(levels, grid.columns, parameters.marks.markLevel)
                                               : sheetColumnBlank;
    const std::vector<float> rawPaper = rawColumnPaper(raw.darkness, grid.columns, parameters.rawPaperShare);
    for (int row = 0; row < grid.rows; ++row) {
        // Sheet-wide numbering is the position in the choice list, so suspects always match it.
        const int question = static_cast<int>(out.choices.size());
        if (request.questions > 0 && question >= request.questions) break;
        const auto begin = levels.begin() + row * grid.columns;
        const std::vector<float> rowLevels(begin, begin + grid.columns);
        const bool shaded = static_cast<size_t>(row) < shadedRows.size() && shadedRows[static_cast<size_t>(row)] != 0;
        RowDecision decision = decideRow(rowLevels, shaded ? marks.shaded : marks.plain);
        if (parameters.faintFromBlanks) {
            flagLoneLightMark(rowLevels, columnBlank, parameters.minLoneStandout, shaded ? marks.shaded : marks.plain,
                              decision);
            if (raw.darkness.size() == levels.size())
                flagRawStandout(
                    raw.darkness.subspan(static_cast<size_t>(row * grid.columns), static_cast<size_t>(grid.columns)),
                    rawPaper, parameters.minCleanPaperStandout, raw.ink, decision);
        }
        // A mark beyond the exam's choices (E on a four-choice exam) is no answer but needs a look.
        if (decision.choice && *decision.choice >= section.choiceCount) {
            decision.candidates = {*decision.choice};
            decision.choice.reset();
            decision.doubt = Doubt::ambiguous;
        }
        // A row read from the wrong spot keeps its reading for the person to confirm: the kept
        // pick is right far more often than not, and the flag alone stops it being trusted.
        if (decision.doubt == Doubt::none &&
            (sheetMisplaced || misplacedLine(grid, row, parameters.maxLineMisfitRadii))) {
            decision.doubt = Doubt::ambiguous;
            if (decision.choice) decision.candidates = {*decision.choice};
        }
        section.choices.push_back(decision.choice);
        out.choices.push_back(decision.choice);
        BubbleState* rowStates = states.data() + row * grid.columns;
        if (decision.choice) rowStates[*decision.choice] = BubbleState::marked;
        for (int c : decision.candidates) rowStates[c] = BubbleState::doubtful;
        if (decision.doubt != Doubt::none)
            out.suspects.push_back({question,
                                    decision.doubt,
                                    decision.candidates,
                                    {rowLevels.begin(), rowLevels.begin() + section.choiceCount}});
    }
}

void markIdentityStates(const BubbleGrid& grid, const std::vector<float>& levels, const IdentityReading& reading,
                        const MarkParameters& marks, std::vector<BubbleState>& states) {
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] >= marks.markLevel) states[i] = BubbleState::marked;
    for (int c : reading.suspectColumns)
        for (int r = 0; r < grid.rows; ++r) {
            const size_t i = static_cast<size_t>(r * grid.columns + c);
            if (levels[i] >= marks.faintLevel) states[i] = BubbleState::doubtful;
        }
}

// Share of the answer rows whose rings sit off their placement. One such row among many is a
// local bend; several mean the page's placement itself is wrong, also where the rows look right.
float misplacedRowShare(const SheetLayout& layout, float maxRadii) {
    int rows = 0, misplaced = 0;
    for (const BubbleGrid& grid : layout.grids) {
        if (grid.kind != GridKind::answers) continue;
        for (int r = 0; r < grid.rows; ++r) {
            ++rows;
            if (misplacedLine(grid, r, maxRadii)) ++misplaced;
        }
    }
    return rows > 0 ? static_cast<float>(misplaced) / static_cast<float>(rows) : 0.0f;
}

// A layout with fewer questions than the exam asks for (a block not found on a form without a
// QR code) may number the rows it has wrongly: every question is left to a person, and the
// missing ones come out blank and flagged instead of silently absent.
void flagShortLayout(const ReadRequest& request, SheetReading& reading) {
    const int read = static_cast<int>(reading.choices.size());
    if (request.questions <= read && !request.unmatchedLayout) return;
    // Without a question count (0: as the form says) an unmatched layout flags the rows it read.
    std::vector<bool> flagged(static_cast<size_t>(std::max(request.questions, read)), false);
    for (const SuspectQuestion& suspect : reading.suspects) flagged[static_cast<size_t>(suspect.questionIndex)] = true;
    for (int q = 0; q < read; ++q) {
        const std::optional<int>& choice = reading.choices[static_cast<size_t>(q)];
        if (!flagged[static_cast<size_t>(q)])
            reading.suspects.push_back(
                {q, Doubt::ambiguous, choice ? std::vector<int>{*choice} : std::vector<int>{}, {}});
    }
    for (int q = read; q < request.questions; ++q) {
        reading.choices.push_back(std::nullopt);
        if (!reading.sections.empty()) reading.sections.back().choices.push_back(std::nullopt);
        reading.suspects.push_back({q, Doubt::ambiguous, {}, {}});
    }
}

// A shaded row (alternate rows tinted for the eye) lifts all its blank bubbles alike: its blank
// level is its own, not the sheet's. A row counts as shaded when its two lightest bubbles both
// stand above the sheet's paper and below a mark; the lift is the second lightest, so one bubble
// left light by a ring's print does not hide the tint. Marks keep their darkness over the tint, so
// the rest is stretched back to the sheet's mark level. Only a sheet with several such rows has a
// tint: a lone row of equal faint marks stays as it reads, for a person to look at.
ShadedRows liftShadedRows(std::vector<std::vector<float>>& answerLevels, const std::vector<int>& columns,
                          const SheetReaderParameters& p) {
    struct Lift {
        size_t grid, start;
        float level;
    };
    std::vector<Lift> lifts;
    ShadedRows shaded;
    int rows = 0;
    for (size_t g = 0; g < answerLevels.size(); ++g) {
        const size_t n = static_cast<size_t>(columns[g]);
        shaded.emplace_back(n > 0 ? answerLevels[g].size() / n : 0, 0);
        if (n < 2) continue;
        for (size_t start = 0; start + n <= answerLevels[g].size(); start += n) {
            ++rows;
            std::vector<float> row(answerLevels[g].begin() + static_cast<long>(start),
                                   answerLevels[g].begin() + static_cast<long>(start + n));
            std::sort(row.begin(), row.end());
            // A row of two bubbles has only its lighter one to show the tint: the other may be its answer.
            const float lift = n >= 3 ? row[1] : row[0];
            if (lift >= p.minRowTint && lift < p.marks.markLevel && row[0] >= lift * p.minTintEvenness)
                lifts.push_back({g, start, lift});
        }
    }
    if (static_cast<int>(lifts.size()) < p.minShadedRows ||
        static_cast<float>(lifts.size()) < p.minShadedRowShare * static_cast<float>(rows))
        return shaded;
    for (const Lift& lift : lifts) {
        auto row = answerLevels[lift.grid].begin() + static_cast<long>(lift.start);
        for (int c = 0; c < columns[lift.grid]; ++c)
            row[c] = std::clamp((row[c] - lift.level) / (1.0f - lift.level), 0.0f, 1.0f);
        shaded[lift.grid][lift.start / static_cast<size_t>(columns[lift.grid])] = 1;
    }
    return shaded;
}

// Each row's levels above its own blank level: the median bubble of a row is blank unless most
// of the row is marked, and a row printed or scanned a little darker as a whole holds no faint
// mark. The lift is capped, so a row marked in most of its bubbles keeps its marks.
void liftToRowBlank(std::vector<float>& levels, int columns, const SheetReaderParameters& p) {
    const size_t n = static_cast<size_t>(columns);
    for (size_t start = 0; n > 0 && start + n <= levels.size(); start += n) {
        const auto row = levels.begin() + static_cast<long>(start);
        std::vector<float> sorted(row, row + columns);
        // The lower median: of a two-choice row, the lighter bubble, never the mark.
        const size_t middle = (n - 1) / 2;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(middle), sorted.end());
        const float blank = std::min(sorted[middle], p.maxRowBlank);
        for (size_t c = 0; c < n; ++c) row[static_cast<long>(c)] = std::max(row[static_cast<long>(c)] - blank, 0.0f);
    }
}

// The faint-mark level of this sheet: above what its own blank bubbles read. Printed letters,
// tints and a ring's uneven print leave blank bubbles of some forms well above clean paper; a
// flag for every such bubble would mean nothing. Each row's darkest bubble is left out (it may
// be the answer, or a faint mark that must not hide itself), so the blank level comes from
// bubbles that are almost all empty.
float sheetFaintLevel(const std::vector<std::vector<float>>& answerLevels, const std::vector<int>& columns,
                      const ShadedRows& shaded, bool onlyShaded, const SheetReaderParameters& p) {
    std::vector<float> blanks;
    for (size_t g = 0; g < answerLevels.size(); ++g) {
        const size_t n = static_cast<size_t>(std::max(columns[g], 0));
        for (size_t start = 0; n > 0 && start + n <= answerLevels[g].size(); start += n) {
            if (onlyShaded && shaded[g][start / n] == 0) continue;
            std::vector<float> row(answerLevels[g].begin() + static_cast<long>(start),
                                   answerLevels[g].begin() + static_cast<long>(start + n));
            std::sort(row.begin(), row.end());
            for (size_t c = 0; c + 1 < n; ++c)
                if (row[c] < p.marks.markLevel) blanks.push_back(row[c]);
        }
    }
    if (blanks.size() < static_cast<size_t>(p.minBlanksForFaintLevel)) return p.marks.faintLevel;
    const float noise = percentileOf(blanks, p.blankNoisePercentile);
    return std::clamp(noise * p.faintOverBlankNoise, p.minFaintLevel, p.maxFaintLevel);
}

// An identity grid's own mark level: its bubbles may be printed smaller or closer than the
// answers', and a digit filled as firmly as an answer then reads lighter over its paper than the
// answers' marks do. Each column holds at most one mark; a mark also stands above its row's median
// bubble, so a symbol printed darker in every column (or one digit filled in every column) tells
// nothing. The median of the columns' marks is the level, never above the answers' (a grid of noise
// is not stretched into marks) and only where the grid has marks enough to tell it.
float identityInk(const GridDarkness& grid, const std::vector<float>& empty, float sheetInk, const LevelParameters& p,
                  int minMarkedColumns) {
    if (grid.columns <= 0 || empty.size() < static_cast<size_t>(grid.columns)) return sheetInk;
    const size_t columns = static_cast<size_t>(grid.columns);
    const size_t rows = grid.darkness.size() / columns;
    std::vector<float> best(columns, 0.0f);
    for (size_t r = 0; r < rows; ++r) {
        const auto row = grid.darkness.subspan(r * columns, columns);
        const float rowMedian = percentileOf({row.begin(), row.end()}, 0.5f);
        for (size_t c = 0; c < columns; ++c) best[c] = std::max(best[c], row[c] - std::max(empty[c], rowMedian));
    }
    std::vector<float> marks;
    for (float contrast : best)
        if (contrast >= p.minInkContrast) marks.push_back(contrast);
    if (static_cast<int>(marks.size()) < minMarkedColumns) return sheetInk;
    return std::clamp(percentileOf(marks, 0.5f), std::min(p.minUsableContrast, sheetInk), sheetInk);
}

// Our own identity grids print a symbol per row, and each reads its own darkness (an 8 has more
// ink than a 1); the grid's outer rows and columns stand beside clean paper and read darker than
// its middle, whose paper level takes up the rings' print. A blank bubble's level is its row's
// median plus its column's median over that, at most `maxLift` above the grid's: a column holds
// one mark at most, and a symbol marked in most columns stays a mark.
std::vector<float> aboveSymbolBlanks(const GridDarkness& grid, const GridLevels& levels, float maxLift) {
    const size_t columns = static_cast<size_t>(std::max(grid.columns, 0));
    std::vector<float> out(grid.darkness.size(), 0.0f);
    if (columns == 0 || levels.ink <= 0.0f || levels.empty.empty()) return out;
    const size_t rows = grid.darkness.size() / columns;
    const float base = levels.empty.front();
    std::vector<float> rowBlank(rows), columnBlank(columns);
    for (size_t r = 0; r < rows; ++r)
        rowBlank[r] = percentileOf({grid.darkness.begin() + static_cast<long>(r * columns),
                                    grid.darkness.begin() + static_cast<long>((r + 1) * columns)},
                                   0.5f);
    for (size_t c = 0; c < columns; ++c) {
        std::vector<float> column;
        for (size_t r = 0; r < rows; ++r) column.push_back(grid.darkness[r * columns + c] - rowBlank[r]);
        columnBlank[c] = percentileOf(column, 0.5f);
    }
    for (size_t i = 0; i < rows * columns; ++i) {
        const float blank = std::clamp(rowBlank[i / columns] + columnBlank[i % columns], base, base + maxLift);
        out[i] = std::clamp((grid.darkness[i] - blank) / levels.ink, 0.0f, 1.0f);
    }
    return out;
}

}  // namespace

SheetReading readSamples(const SheetLayout& layout, const SheetSamples& samples, const ReadRequest& request,
                         const SheetReaderParameters& parameters) {
    SheetReading reading;
    if (samples.darkness.size() != layout.grids.size()) return reading;
    std::vector<GridDarkness> answerGrids;
    for (size_t g = 0; g < layout.grids.size(); ++g)
        if (layout.grids[g].kind == GridKind::answers)
            answerGrids.push_back({samples.darkness[g], layout.grids[g].columns});
    LevelParameters answerLevelParameters = parameters.levels;
    answerLevelParameters.emptyWithoutRowMark = parameters.faintFromBlanks;
    const GridLevels sheetLevels = estimateLevels(answerGrids, answerLevelParameters);
    const bool sheetMisplaced =
        misplacedRowShare(layout, parameters.maxLineMisfitRadii) >= parameters.maxMisplacedRowShare;
    // An identity grid prints another symbol in each row and holds at most one mark in each of
    // its columns: its median bubble, over the whole grid, is paper.
    LevelParameters identityLevels = parameters.levels;
    identityLevels.minRowsForColumnLevel = std::numeric_limits<int>::max();
    identityLevels.emptyPercentile = 0.5f;

    // Answer grids in sheet order (by their first question), identity grids after.
    for (const BubbleGrid& grid : layout.grids) reading.states.emplace_back(grid.centresMm.size(), BubbleState::empty);
    std::vector<size_t> order(layout.grids.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return layout.grids[a].firstQuestion < layout.grids[b].firstQuestion; });
    std::vector<std::vector<float>> answerNormalised;
    std::vector<int> answerColumns;
    for (size_t g = 0; g < layout.grids.size(); ++g) {
        const BubbleGrid& grid = layout.grids[g];
        if (grid.kind != GridKind::answers) continue;
        const GridLevels levels = parameters.faintFromBlanks ? ownColumnLevels({samples.darkness[g], grid.columns},
                                                                               sheetLevels, answerLevelParameters)
                                                             : sheetLevels;
        answerNormalised.push_back(normaliseLevels(samples.darkness[g], grid.columns, levels));
        answerColumns.push_back(grid.columns);
    }
    ShadedRows shaded;
    for (size_t a = 0; a < answerNormalised.size(); ++a)
        shaded.emplace_back(answerNormalised[a].size() / static_cast<size_t>(std::max(answerColumns[a], 1)), 0);
    if (parameters.faintFromBlanks) {
        shaded = liftShadedRows(answerNormalised, answerColumns, parameters);
        for (size_t a = 0; a < answerNormalised.size(); ++a)
            liftToRowBlank(answerNormalised[a], answerColumns[a], parameters);
    }
    // Our own forms print plain rings at a known level and keep the fixed faint level.
    RowMarks marks{parameters.marks, parameters.marks};
    if (parameters.faintFromBlanks) {
        marks.plain.faintLevel = sheetFaintLevel(answerNormalised, answerColumns, shaded, false, parameters);
        marks.shaded.faintLevel = std::max(marks.plain.faintLevel,
                                           sheetFaintLevel(answerNormalised, answerColumns, shaded, true, parameters));
        marks.plain.lightPickLevel = marks.shaded.lightPickLevel = parameters.lightPickLevel;
    }
    // Every answer grid of the widest kind together, for grids too short to tell their own.
    std::vector<float> widestLevels;
    const int widest = answerColumns.empty() ? 0 : *std::max_element(answerColumns.begin(), answerColumns.end());
    for (size_t a = 0; a < answerNormalised.size(); ++a)
        if (answerColumns[a] == widest)
            widestLevels.insert(widestLevels.end(), answerNormalised[a].begin(), answerNormalised[a].end());
    const std::vector<float> sheetColumnBlank = columnBlankLevels(widestLevels, widest, parameters.marks.markLevel);
    std::vector<size_t> answerIndex(layout.grids.size(), 0);
    for (size_t g = 0, a = 0; g < layout.grids.size(); ++g)
        if (layout.grids[g].kind == GridKind::answers) answerIndex[g] = a++;
    for (size_t g : order) {
        const BubbleGrid& grid = layout.grids[g];
        if (grid.kind == GridKind::answers) {
            const size_t a = answerIndex[g];
            readAnswerGrid(grid, answerNormalised[a],
                           {g < samples.overCleanPaper.size() ? std::span<const float>(samples.overCleanPaper[g])
                                                              : std::span<const float>(),
                            sheetLevels.ink},
                           shaded[a], request, parameters, marks, sheetColumnBlank, sheetMisplaced, reading,
                           reading.states[g]);
        } else {
            // An identity grid's own paper, with the answers' marks: it may hold a single mark.
            const GridDarkness identity{samples.darkness[g], grid.columns};
            const std::vector<float> empty = estimateLevels({&identity, 1}, identityLevels).empty;
            const GridLevels levels{empty, parameters.faintFromBlanks
                                               ? identityInk(identity, empty, sheetLevels.ink, parameters.levels,
                                                             parameters.minIdentityMarks)
                                               : sheetLevels.ink};
            const std::vector<float> normalised =
                parameters.faintFromBlanks || grid.columns < parameters.minSymbolBlankColumns
                    ? normaliseLevels(samples.darkness[g], grid.columns, levels)
                    : aboveSymbolBlanks(identity, levels, parameters.levels.minInkContrast / 2);
            MarkParameters identityMarks = parameters.marks;
            if (parameters.faintFromBlanks)
                identityMarks.faintLevel = ownFaintLevel(
                    grid, normalised, identityMarks.markLevel, identityMarks.faintLevel,
                    {parameters.blankNoisePercentile, parameters.faintOverBlankNoise, parameters.minFaintLevel,
                     parameters.maxFaintLevel, parameters.minBlanksForFaintLevel});
            reading.identity.push_back(readIdentity(grid, normalised, identityMarks));
            std::vector<int>& suspectColumns = reading.identity.back().suspectColumns;
            for (int c = 0; c < grid.columns; ++c)
                if ((sheetMisplaced || misplacedLine(grid, c, parameters.maxLineMisfitRadii)) &&
                    std::find(suspectColumns.begin(), suspectColumns.end(), c) == suspectColumns.end())
                    suspectColumns.push_back(c);
            markIdentityStates(grid, normalised, reading.identity.back(), identityMarks, reading.states[g]);
        }
    }
    // Blocks cut off by the exam's question count leave no empty sections behind.
    std::erase_if(reading.sections, [](const SectionReading& s) { return s.choices.empty(); });
    flagShortLayout(request, reading);
    std::sort(reading.suspects.begin(), reading.suspects.end(),
              [](const SuspectQuestion& a, const SuspectQuestion& b) { return a.questionIndex < b.questionIndex; });
    return reading;
}

}  // namespace kavrix::engine
