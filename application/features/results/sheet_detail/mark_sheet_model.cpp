/*
 * Presents the mark sheet layout of the bound result to QML. Section position and filter are the
 * inputs; a change of either announces itself and recomputes the layout, from which the rows,
 * tabs, segment counts and empty text are all derived. The row model gets the new rows before the
 * base class refresh runs.
 */
#include "mark_sheet_model.h"

#include <algorithm>

namespace kavrix {

namespace {

// These names must match the keys that rowOf() writes, since the row model looks values up by role
// name.
const QList<QByteArray> kRowRoles{"row",        "label",        "choice",        "blankSelected",
                                  "hasSuspect", "suspectLabel", "suspectChoices"};

struct FilterName {
    MarkFilter filter;
    const char* name;
};
// Read in both directions, from filter to name and from name to filter, so each name must be
// unique.
constexpr FilterName kFilterNames[] = {
    {MarkFilter::all, "all"},         {MarkFilter::marked, "marked"},
    {MarkFilter::blank, "blank"},     {MarkFilter::doubleMark, "doubleMark"},
    {MarkFilter::suspect, "suspect"},
};

QVariantMap rowOf(int row, const Choice& choice, const SuspectStrip* open) {
    QList<int> candidates;
    if (open) candidates = QList<int>(open->choices.begin(), open->choices.end());
    // Row numbers are local to the shown section and start at 0, so row 0 is labelled "S1" in
    // every section.
    return {
        {"row", row},
        {"label", QStringLiteral("S%1").arg(row + 1)},
        // -1 matches no bubble; a stored value without a bubble (E with four letters) shows none.
        {"choice", choice.value_or(-1)},
        {"blankSelected", !choice.has_value()},
        {"hasSuspect", open != nullptr},
        {"suspectLabel", open ? QString::fromUtf8(suspectKindRowLabel(open->kind)) : QString()},
        {"suspectChoices", QVariant::fromValue(candidates)},
    };
}

KavrixOption segment(MarkFilter filter, const QString& label) {
    return {.value = MarkSheetModel::filterNameOf(filter), .label = label};
}

}  // namespace

// Rows are keyed by their number: a changed answer under the same visible rows updates in place,
// while a filter that shows other rows resets the list.
MarkSheetModel::MarkSheetModel(QObject* parent) : SheetResultBinding(parent), _rows(kRowRoles, "row") {}

void MarkSheetModel::setSectionPosition(int position) {
    if (position == _sectionPosition) return;
    // The requested position is kept as given; the layout clamps its own copy, so the two can
    // differ when the sheet has fewer sections.
    _sectionPosition = position;
    emit inputsChanged();
    refresh();
}

void MarkSheetModel::setFilter(MarkFilter filter) {
    if (filter == _filter) return;
    _filter = filter;
    emit inputsChanged();
    refresh();
}

// The width is no input of the layout, so a resize does not rebuild the rows.
void MarkSheetModel::setAvailableWidth(double width) {
    if (width == _availableWidth) return;
    _availableWidth = width;
    emit inputsChanged();
}

KavrixOptions MarkSheetModel::sectionTabs() const {
    KavrixOptions tabs;
    for (const MarkSectionTab& tab : _layout.tabs)
        tabs.append({.label = tab.label, .selected = tab.selected, .count = tab.openSuspects});
    return tabs;
}

KavrixOptions MarkSheetModel::filterSegments() const {
    return {
        segment(MarkFilter::all, QStringLiteral("Tümü (%1)").arg(_layout.questionCount())),
        segment(MarkFilter::marked, QStringLiteral("İşaretli (%1)").arg(_layout.markedCount)),
        segment(MarkFilter::blank, QStringLiteral("Boş (%1)").arg(_layout.blankCount)),
        segment(MarkFilter::doubleMark, QStringLiteral("Çift (%1)").arg(_layout.doubleCount)),
        segment(MarkFilter::suspect, QStringLiteral("Şüpheli (%1)").arg(_layout.suspectCount)),
    };
}

QVariant MarkSheetModel::sectionIndex() const {
    return _layout.sectionIndex ? QVariant(*_layout.sectionIndex) : QVariant();
}

QString MarkSheetModel::emptyText() const {
    return _layout.visibleRows.empty() ? QStringLiteral("Bu filtrede soru yok") : QString();
}

QString MarkSheetModel::filterNameOf(MarkFilter filter) {
    // The found entry is used without an end check, so every MarkFilter value needs its entry in
    // kFilterNames.
    const auto it = std::ranges::find(kFilterNames, filter, &FilterName::filter);
    return QString::fromLatin1(it->name);
}

void MarkSheetModel::setFilterName(const QString& name) {
    const auto it =
        std::ranges::find_if(kFilterNames, [&](const FilterName& f) { return name == QLatin1String(f.name); });
    // An unknown name leaves the current filter in place.
    if (it != std::end(kFilterNames)) setFilter(it->filter);
}

void MarkSheetModel::refresh() {
    const SheetResultPtr sheet = result();
    // Without a result the default layout clears the rows, tabs and counts, and emptyText()
    // reports that no question matches.
    _layout = sheet ? markSheetLayout(*sheet, _sectionPosition, _filter) : MarkSheetLayout{};
    QList<QVariantMap> rows;
    for (const int row : _layout.visibleRows)
        rows.append(rowOf(row, _layout.choices[static_cast<std::size_t>(row)], _layout.openSuspectAt(row)));
    _rows.setRows(std::move(rows));
    // Called last, so that whatever the base class triggers finds the layout and the rows already
    // updated.
    SheetResultBinding::refresh();
}

}  // namespace kavrix
