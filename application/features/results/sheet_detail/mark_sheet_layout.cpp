/*
 * Computes the whole mark sheet view for one result, section and filter as a plain value. The
 * section is picked first, with its answers and offset; open suspect strips are then mapped from
 * sheet-wide indexes to local rows, and the filter finally selects the visible rows. The later
 * steps depend on the offset and the strip map, so the order matters.
 */
#include "mark_sheet_layout.h"

#include <algorithm>

namespace kavrix {

namespace {

constexpr int kMaxLetters = 5;

int lengthOf(const ChoiceList& choices) { return static_cast<int>(choices.size()); }

// The marked and blank filters look at the answer, the other two at the open strip, so a marked
// row with an open suspect shows under both "marked" and "suspect".
bool keepsRow(MarkFilter filter, const Choice& choice, const SuspectStrip* open) {
    switch (filter) {
        case MarkFilter::marked:
            return choice.has_value();
        case MarkFilter::blank:
            return !choice.has_value();
        case MarkFilter::doubleMark:
            return open && open->kind == SuspectKind::doubleMark;
        case MarkFilter::suspect:
            return open && open->kind != SuspectKind::doubleMark;
        case MarkFilter::all:
            break;
    }
    return true;
}

std::vector<MarkSectionTab> sectionTabs(const OmrSheetResult& result, int shownPosition) {
    std::vector<MarkSectionTab> tabs;
    int start = 0;
    for (const OmrSectionResult& section : result.sections) {
        // Each section covers the half-open range from start to end: with sections of 20 and 15
        // answers, question index 20 belongs to the second one.
        const int end = start + lengthOf(section.detectedChoices);
        const auto inSection = [&](const SuspectStrip& strip) {
            return strip.isOpen() && strip.questionIndex >= start && strip.questionIndex < end;
        };
        tabs.push_back({
            .label = QStringLiteral("%1 (%2)").arg(QString::fromStdString(section.name)).arg(section.questionCount),
            .openSuspects = static_cast<int>(std::ranges::count_if(result.suspectStrips, inSection)),
            .selected = static_cast<int>(tabs.size()) == shownPosition,
        });
        start = end;
    }
    return tabs;
}

}  // namespace

QStringList choiceLetters(int choiceCount) {
    static const QStringList all{"A", "B", "C", "D", "E"};
    return all.mid(0, std::clamp(choiceCount, 0, kMaxLetters));
}

const SuspectStrip* MarkSheetLayout::openSuspectAt(int row) const {
    const auto it = openSuspects.find(row);
    // The pointer leads into the layout's own map, so it must not outlive the layout.
    return it == openSuspects.end() ? nullptr : &it->second;
}

MarkSheetLayout markSheetLayout(const OmrSheetResult& result, int sectionPosition, MarkFilter filter) {
    MarkSheetLayout layout;
    layout.hasSections = !result.sections.empty();
    if (layout.hasSections) {
        const int last = static_cast<int>(result.sections.size()) - 1;
        // Clamping needs at least one section, or the upper bound would be -1. With three
        // sections, position 7 shows position 2.
        layout.shownPosition = std::clamp(sectionPosition, 0, last);
        const OmrSectionResult& section = result.sections[static_cast<std::size_t>(layout.shownPosition)];
        layout.sectionIndex = section.sectionIndex;
        layout.choices = section.detectedChoices;
        layout.letters = choiceLetters(section.choiceCount);
        layout.markedCount = section.markedCount();
        layout.blankCount = section.emptyCount();
        for (int p = 0; p < layout.shownPosition; ++p)
            layout.offset += lengthOf(result.sections[static_cast<std::size_t>(p)].detectedChoices);
        layout.tabs = sectionTabs(result, layout.shownPosition);
    } else {
        layout.choices = result.detectedChoices;
        layout.letters = choiceLetters(result.choiceCount);
        layout.markedCount = result.markedCount();
        layout.blankCount = result.emptyCount();
    }

    for (const SuspectStrip& strip : result.suspectStrips) {
        // With an offset of 20, question index 23 is local row 3, while index 19 gives -1 and is
        // left out as part of an earlier section.
        const int row = strip.questionIndex - layout.offset;
        if (strip.isOpen() && row >= 0 && row < layout.questionCount())
            layout.openSuspects.insert_or_assign(row, strip);
    }
    // Counted from the map rather than the strip list, so two strips on one row count once and the
    // double and suspect counts add up to the rows with an open strip.
    for (const auto& [row, strip] : layout.openSuspects) {
        if (strip.kind == SuspectKind::doubleMark) ++layout.doubleCount;
    }
    layout.suspectCount = static_cast<int>(layout.openSuspects.size()) - layout.doubleCount;

    // The filter affects the visible rows alone; the counts above stay the same whichever filter
    // is chosen.
    for (int row = 0; row < layout.questionCount(); ++row) {
        if (keepsRow(filter, layout.choices[static_cast<std::size_t>(row)], layout.openSuspectAt(row)))
            layout.visibleRows.push_back(row);
    }
    return layout;
}

}  // namespace kavrix
