#pragma once

#include "bootstrap/kavrix_store.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace kavrix {

// The base of the sheet detail's view-models: one result of the store, looked up by id on every
// read, never copied, so an edit or a rescan that replaces the result shows at once.
class SheetResultBinding : public QObject {
    Q_OBJECT
    Q_PROPERTY(kavrix::KavrixStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString resultId READ resultId WRITE setResultId NOTIFY resultIdChanged)
    Q_PROPERTY(bool found READ found NOTIFY changed)

public:
    explicit SheetResultBinding(QObject* parent = nullptr);

    KavrixStore* store() const { return _store; }
    void setStore(KavrixStore* store);

    QString resultId() const { return _resultId; }
    void setResultId(const QString& resultId);

    // Absent when the store holds no result with the id (removed, or replaced under a new id).
    SheetResultPtr result() const;
    bool found() const { return result() != nullptr; }

signals:
    void changed();
    void storeChanged();
    void resultIdChanged();

protected:
    // Called after the store or the id changed; the default announces changed().
    virtual void refresh();

private:
    QPointer<KavrixStore> _store;
    QString _resultId;
};

}  // namespace kavrix
