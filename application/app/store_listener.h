#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include "bootstrap/kavrix_store.h"

namespace kavrix {

// The base of the screens' view-models: holds the store and re-announces every store change
// as its own `changed()`, which all of the view-model's properties notify with.
class StoreListener : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(kavrix::KavrixStore* store READ store WRITE setStore NOTIFY storeChanged)

public:
    explicit StoreListener(QObject* parent = nullptr) : QObject(parent) {}

    KavrixStore* store() const { return _store; }
    void setStore(KavrixStore* store);

signals:
    void storeChanged();
    void changed();

private:
    QPointer<KavrixStore> _store;
};

}  // namespace kavrix
