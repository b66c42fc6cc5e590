#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariantMap>

namespace kavrix {

// Rows of a review list as maps of role name to value, keyed by one role. A new set of rows with
// the same keys in the same order only updates the rows that differ, so a list keeps its scroll
// position when the store changes one sheet; any other change resets the list.
class ReviewRowsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    // `roleNames` fixes the roles; `keyRole` is one of them.
    ReviewRowsModel(QList<QByteArray> roleNames, QByteArray keyRole, QObject* parent = nullptr);

    void setRows(QList<QVariantMap> rows);
    const QList<QVariantMap>& rows() const { return _rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    bool _sameKeys(const QList<QVariantMap>& rows) const;

    QList<QByteArray> _roleNames;
    QByteArray _keyRole;
    QList<QVariantMap> _rows;
};

}  // namespace kavrix
