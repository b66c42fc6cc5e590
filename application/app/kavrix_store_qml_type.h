#pragma once

#include <QtQml/qqml.h>
#include <QObject>

#include "bootstrap/kavrix_store.h"

namespace kavrix {

// Makes the store a QML type, so that a page declares `property KavrixStore store` and a wrong
// object handed to it fails where it is assigned instead of turning into null.
struct KavrixStoreQmlType {
    Q_GADGET
    QML_FOREIGN(kavrix::KavrixStore)
    QML_NAMED_ELEMENT(KavrixStore)
    QML_UNCREATABLE("The application root owns the one store.")
};

}  // namespace kavrix
