#pragma once

#include "store_listener.h"

#include <QtQml/qqmlregistration.h>
#include <QString>

namespace kavrix {

// The active template's title, following the store (the camera page's title bar).
class ScanTemplateTitle : public StoreListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    using StoreListener::StoreListener;

    QString text() const;
};

}  // namespace kavrix
