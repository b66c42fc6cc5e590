/*
 * Keeps list rows as maps and serves them to a view by role number. New rows come in through
 * setRows, which compares keys first and then either replaces everything under a model reset or
 * patches the differing rows in place. Role numbers are positions in m_roleNames offset by
 * Qt::UserRole, and data and roleNames must agree on that offset.
 */
#include "review_rows_model.h"

namespace kavrix {

ReviewRowsModel::ReviewRowsModel(QList<QByteArray> roleNames, QByteArray keyRole, QObject* parent)
    : QAbstractListModel(parent)
    , m_roleNames(std::move(roleNames))
    , m_keyRole(std::move(keyRole))
{
}

void ReviewRowsModel::setRows(QList<QVariantMap> rows)
{
    if (!_sameKeys(rows)) {
        const bool countChanges = rows.size() != m_rows.size();
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        // Emitted after the reset so that readers of count already see the new size.
        if (countChanges)
            emit countChanged();
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i] == m_rows[i])
            continue;
        m_rows[i] = rows[i];
        const QModelIndex changed = index(static_cast<int>(i));
        emit dataChanged(changed, changed);
    }
}

int ReviewRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ReviewRowsModel::data(const QModelIndex& index, int role) const
{
    // Qt::UserRole + 2 gives the third name; built-in roles such as Qt::DisplayRole turn negative
    // and yield an invalid QVariant.
    const int roleIndex = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= m_rows.size() || roleIndex < 0 || roleIndex >= m_roleNames.size())
        return {};
    return m_rows[index.row()].value(QString::fromLatin1(m_roleNames[roleIndex]));
}

QHash<int, QByteArray> ReviewRowsModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (qsizetype i = 0; i < m_roleNames.size(); ++i)
        names.insert(Qt::UserRole + static_cast<int>(i), m_roleNames[i]);
    return names;
}

// Compares position by position, so a mere reordering counts as different keys.
bool ReviewRowsModel::_sameKeys(const QList<QVariantMap>& rows) const
{
    if (rows.size() != m_rows.size())
        return false;
    const QString key = QString::fromLatin1(m_keyRole);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].value(key) != m_rows[i].value(key))
            return false;
    }
    return true;
}

} // namespace kavrix
