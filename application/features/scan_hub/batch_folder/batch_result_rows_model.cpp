/*
 * Feeds the batch rows to the list view and keeps the change notices small. setRows compares the
 * result ids of the old rows with the start of the new set: when they match it updates the rows
 * that differ and appends the rest, otherwise it resets the model. data and roleNames work from
 * the same Role values, so a new role needs an entry in both to reach QML.
 */
#include "batch_result_rows_model.h"

namespace kavrix {

namespace {

// The route a tap on the pill opens; empty for a pill that opens nothing.
QString pillRouteOf(BatchPillAction action) {
    switch (action) {
        case BatchPillAction::none:
            return {};
        case BatchPillAction::resolveSuspect:
            return QStringLiteral("suspectResolver");
        case BatchPillAction::openDetail:
            return QStringLiteral("sheetDetail");
    }
    // Reached only by a value outside the enum; without a default case the compiler can warn when
    // a new action is not handled.
    return {};
}

}  // namespace

int BatchResultRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant BatchResultRowsModel::data(const QModelIndex& index, int role) const {
    // An invalid, out-of-range or nested index gets an empty QVariant, which keeps the row lookup
    // below in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const BatchResultRow& row = _rows.at(static_cast<std::size_t>(index.row()));
    switch (role) {
        case ResultIdRole:
            return row.resultId;
        case TitleRole:
            return row.title;
        case SubtitleRole:
            return row.subtitle;
        case ImagePathRole:
            return row.imagePath;
        case ShowsThumbnailRole:
            return row.showsThumbnail;
        case PillLabelRole:
            return row.pill.label;
        case PillToneRole:
            return pillToneValue(row.pill.tone);
        case PillRouteRole:
            return pillRouteOf(row.pillAction);
        default:
            return {};
    }
}

QHash<int, QByteArray> BatchResultRowsModel::roleNames() const {
    return {
        {ResultIdRole, "resultId"},
        {TitleRole, "title"},
        {SubtitleRole, "subtitle"},
        {ImagePathRole, "imagePath"},
        {ShowsThumbnailRole, "showsThumbnail"},
        {PillLabelRole, "pillLabel"},
        {PillToneRole, "pillTone"},
        {PillRouteRole, "pillRoute"},
    };
}

// Needs at least `count` entries in `rows`, so setRows tests the size first. Rejected rows all
// have an empty id and match each other here; the full comparison in setRows then catches their
// differences.
bool BatchResultRowsModel::_sameResults(const std::vector<BatchResultRow>& rows, std::size_t count) const {
    for (std::size_t i = 0; i < count; ++i) {
        if (rows[i].resultId != _rows[i].resultId) return false;
    }
    return true;
}

void BatchResultRowsModel::setRows(std::vector<BatchResultRow> rows) {
    const std::size_t oldCount = _rows.size();
    // With old ids a, b: the set a, b, c keeps both rows and inserts one, while a, c or a alone
    // resets.
    if (rows.size() < oldCount || !_sameResults(rows, oldCount)) {
        beginResetModel();
        _rows = std::move(rows);
        endResetModel();
        return;
    }
    for (std::size_t i = 0; i < oldCount; ++i) {
        if (rows[i] != _rows[i]) {
            _rows[i] = rows[i];
            const QModelIndex changed = index(static_cast<int>(i));
            emit dataChanged(changed, changed);
        }
    }
    if (rows.size() > oldCount) {
        // The last row is inclusive: growing from 3 rows to 5 announces 3 to 4. The rows must be
        // added between the begin and end calls, or the view's count goes wrong.
        beginInsertRows(QModelIndex(), static_cast<int>(oldCount), static_cast<int>(rows.size()) - 1);
        _rows.insert(_rows.end(), std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(oldCount)),
                     std::make_move_iterator(rows.end()));
        endInsertRows();
    }
}

}  // namespace kavrix
