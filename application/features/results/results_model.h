#pragma once

#include "kavrix_option.h"
#include "results_row_presentation.h"
#include "review_rows_model.h"

#include "bootstrap/kavrix_store.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantList>

namespace kavrix {

// The "Sonuçlar" tab: every result of the store in store order (newest first), narrowed by the
// selected filter, with the counts of the filter control, the header buttons' state and the
// empty text. Recomputed from the store on every change; the filter survives store changes.
class ResultsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(kavrix::KavrixStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString filter READ filterName WRITE setFilterName NOTIFY changed)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY changed)
    Q_PROPERTY(QList<kavrix::KavrixOption> filterSegments READ filterSegments NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(int choiceCount READ choiceCount NOTIFY changed)
    Q_PROPERTY(QString clearSessionQuestion READ clearSessionQuestion NOTIFY changed)
    Q_PROPERTY(kavrix::ReviewRowsModel* rows READ rowsModel CONSTANT)

public:
    explicit ResultsModel(QObject* parent = nullptr);

    void setStore(KavrixStore* store);
    KavrixStore* store() const { return _store; }

    ResultsFilter filter() const { return _filter; }
    void setFilter(ResultsFilter filter);

    bool hasResults() const;
    // Filter value, label and enabled flag of each segment: "Tümü (n)", "Okundu (n)", "Şüpheli (n)".
    KavrixOptions filterSegments() const;
    // Empty when the filtered list has rows.
    QString emptyText() const;
    // The active template's, for the suspect resolver.
    int choiceCount() const;
    ReviewRowsModel* rowsModel() { return &_rows; }
    const ReviewRowsModel* rowsModel() const { return &_rows; }

    // The confirmation of "Oturumu Temizle", naming how many results go.
    QString clearSessionQuestion() const;
    // Begins a new session: every result and its kept images go.
    Q_INVOKABLE void clearSession();

signals:
    void changed();
    void storeChanged();

private:
    QString filterName() const;
    void setFilterName(const QString& name);
    void _refresh();

    QPointer<KavrixStore> _store;
    ResultsFilter _filter = ResultsFilter::all;
    ReviewRowsModel _rows;
};

}  // namespace kavrix
