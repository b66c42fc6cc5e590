#pragma once

#include "batch_result_row.h"

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

#include <vector>

namespace kavrix {

// The rows of the batch results list. A new row set that only grows at the end inserts the new
// rows and one that keeps the same results updates them in place, so the list view keeps its
// delegates (and their thumbnails) while records arrive.
class BatchResultRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The batch page owns its rows")

public:
    enum Role {
        ResultIdRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        ImagePathRole,
        ShowsThumbnailRole,
        PillLabelRole,
        PillToneRole,
        PillRouteRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(std::vector<BatchResultRow> rows);
    const std::vector<BatchResultRow>& rows() const { return _rows; }

private:
    bool _sameResults(const std::vector<BatchResultRow>& rows, std::size_t count) const;

    std::vector<BatchResultRow> _rows;
};

}  // namespace kavrix
