/*
 * Serves a flat list of role-to-value maps to a view and decides how a new list reaches it. When
 * the keys match position by position, the differing rows are replaced in place; otherwise the
 * whole model is reset.
 */
#include "review_rows_model.h"

namespace kavrix {

ReviewRowsModel::ReviewRowsModel(QList<QByteArray> roleNames, QByteArray keyRole, QObject* parent)
    : QAbstractListModel(parent), _roleNames(std::move(roleNames)), _keyRole(std::move(keyRole)) {}

void ReviewRowsModel::setRows(QList<QVariantMap> rows) {
    if (!_sameKeys(rows)) {
        // Compared before the move, while the old rows are still there; a reset with an equal
        // number of rows leaves the count unannounced.
        const bool countChanges = rows.size() != _rows.size();
        beginResetModel();
        _rows = std::move(rows);
        endResetModel();
        if (countChanges) emit countChanged();
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i] == _rows[i]) continue;
        _rows[i] = rows[i];
        const QModelIndex changed = index(static_cast<int>(i));
        emit dataChanged(changed, changed);
    }
}

int ReviewRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant ReviewRowsModel::data(const QModelIndex& index, int role) const {
    // Roles are numbered from Qt::UserRole in list order, as roleNames() hands them out: with
    // seven roles, UserRole + 6 is the last valid one.
    const int roleIndex = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= _rows.size() || roleIndex < 0 || roleIndex >= _roleNames.size()) return {};
    return _rows[index.row()].value(QString::fromLatin1(_roleNames[roleIndex]));
}

QHash<int, QByteArray> ReviewRowsModel::roleNames() const {
    QHash<int, QByteArray> names;
    for (qsizetype i = 0; i < _roleNames.size(); ++i) names.insert(Qt::UserRole + static_cast<int>(i), _roleNames[i]);
    return names;
}

bool ReviewRowsModel::_sameKeys(const QList<QVariantMap>& rows) const {
    if (rows.size() != _rows.size()) return false;
    const QString key = QString::fromLatin1(_keyRole);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].value(key) != _rows[i].value(key)) return false;
    }
    return true;
}

}  // namespace kavrix
