#pragma once

#include "entities/omr_sheet_result.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace kavrix {

// Which question rows the mark sheet keeps.
enum class MarkFilter { all, marked, blank, doubleMark, suspect };

// The first `choiceCount` letters of A..E (never more than five).
QStringList choiceLetters(int choiceCount);

// One chip of the section tabs.
struct MarkSectionTab {
    QString label;
    // Open suspect strips whose question lies in the section; no badge when 0.
    int openSuspects = 0;
    bool selected = false;

    bool operator==(const MarkSectionTab&) const = default;
};

// What the mark sheet shows for a result, a section position and a filter. Suspect strips carry
// sheet-wide question indexes; a section's rows start at the sum of the lengths of the sections
// before it.
struct MarkSheetLayout {
    bool hasSections = false;
    // The selected position clamped to the sections; 0 without sections.
    int shownPosition = 0;
    // The shown section's own sectionIndex; absent without sections.
    std::optional<int> sectionIndex;
    ChoiceList choices;
    QStringList letters;
    int markedCount = 0;
    int blankCount = 0;
    int offset = 0;
    // Local row to its open strip; the later of two strips on one row wins.
    std::map<int, SuspectStrip> openSuspects;
    int doubleCount = 0;
    int suspectCount = 0;
    std::vector<int> visibleRows;
    std::vector<MarkSectionTab> tabs;

    int questionCount() const { return static_cast<int>(choices.size()); }
    const SuspectStrip* openSuspectAt(int row) const;
};

MarkSheetLayout markSheetLayout(const OmrSheetResult& result, int sectionPosition, MarkFilter filter);

}  // namespace kavrix
