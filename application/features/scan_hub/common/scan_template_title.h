#pragma once

#include "bootstrap/kavrix_store.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kavrix {

// The active template's title, following the store (the camera page's title bar).
class ScanTemplateTitle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* store READ store WRITE setStore NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    using QObject::QObject;

    QObject* store() const { return m_store; }
    void setStore(QObject* store);
    QString text() const;

signals:
    void changed();

private:
    QPointer<KavrixStore> m_store;
};

} // namespace kavrix
