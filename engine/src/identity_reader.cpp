#include "omr_engine/identity_reader.h"

#include "omr_engine/bubble_levels.h"

#include <omr_forms/tc_kimlik.h>

#include <algorithm>

namespace kavrix::engine {
namespace {

std::string trimSpaces(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Margin by which a column's pick stands above its runner-up: the columns with the smallest margins
// are the likeliest misreads when a check digit fails.
float columnMargin(const std::vector<float>& column) {
    std::vector<float> sorted = column;
    std::sort(sorted.rbegin(), sorted.rend());
    return sorted.size() > 1 ? sorted[0] - sorted[1] : sorted.empty() ? 0.0f : sorted[0];
}

// A T.C. number that fails its check digits names the columns a person should look at.
constexpr size_t doubtfulColumnsOnFailedCheck = 2;

// A number has no gaps: an unread column between read digits is a mark too light to count (or
// none where one belongs), for a person to look at. Names keep their spaces between words.
void flagGapsInNumber(GridKind kind, const std::string& value, std::vector<int>& suspectColumns) {
    if (kind != GridKind::studentNumber && kind != GridKind::tcKimlikNo) return;
    const size_t first = value.find_first_not_of(' '), last = value.find_last_not_of(' ');
    if (first == std::string::npos) return;
    for (size_t c = first; c < last; ++c)
        if (value[c] == ' ' &&
            std::find(suspectColumns.begin(), suspectColumns.end(), static_cast<int>(c)) == suspectColumns.end())
            suspectColumns.push_back(static_cast<int>(c));
    std::sort(suspectColumns.begin(), suspectColumns.end());
}

}  // namespace

float ownFaintLevel(const BubbleGrid& grid, const std::vector<float>& levels, float markLevel, float fallback,
                    const OwnFaintParameters& p) {
    std::vector<float> blanks;
    for (int c = 0; c < grid.columns; ++c) {
        std::vector<float> column;
        for (int r = 0; r < grid.rows; ++r) column.push_back(levels[static_cast<size_t>(r * grid.columns + c)]);
        std::sort(column.begin(), column.end());
        column.pop_back();
        for (float v : column)
            if (v < markLevel) blanks.push_back(v);
    }
    if (blanks.size() < static_cast<size_t>(p.minBlanks)) return fallback;
    return std::clamp(percentileOf(blanks, p.blankPercentile) * p.overBlankNoise, p.minLevel, p.maxLevel);
}

IdentityReading readIdentity(const BubbleGrid& grid, const std::vector<float>& levels,
                             const MarkParameters& parameters) {
    IdentityReading reading;
    reading.kind = grid.kind;
    reading.columns = grid.columns;
    reading.rows = grid.rows;
    std::string value;
    std::vector<float> margins;
    for (int c = 0; c < grid.columns; ++c) {
        std::vector<float> column;
        for (int r = 0; r < grid.rows; ++r) column.push_back(levels[static_cast<size_t>(r * grid.columns + c)]);
        reading.markedCount += static_cast<int>(
            std::count_if(column.begin(), column.end(), [&](float v) { return v >= parameters.markLevel; }));
        const RowDecision decision = decideRow(column, parameters);
        if (decision.doubt != Doubt::none) reading.suspectColumns.push_back(c);
        const bool hasSymbol = decision.choice && static_cast<size_t>(*decision.choice) < grid.symbols.size();
        value += hasSymbol ? grid.symbols[static_cast<size_t>(*decision.choice)] : std::string(" ");
        margins.push_back(columnMargin(column));
    }
    reading.value = trimSpaces(value);
    if (grid.kind == GridKind::tcKimlikNo && !reading.value.empty() && !forms::isValidTcKimlikNo(reading.value) &&
        reading.suspectColumns.empty()) {
        std::vector<int> order(margins.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return margins[static_cast<size_t>(a)] < margins[static_cast<size_t>(b)]; });
        order.resize(std::min(order.size(), doubtfulColumnsOnFailedCheck));
        std::sort(order.begin(), order.end());
        reading.suspectColumns = order;
    }
    flagGapsInNumber(grid.kind, value, reading.suspectColumns);
    return reading;
}

}  // namespace kavrix::engine
