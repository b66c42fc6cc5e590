#pragma once

#include "bootstrap/kavrix_store.h"
#include "operator_message.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

namespace kavrix {

// "Servise Gönder": sends every result to the configured webhook and tells the operator how it
// went. Without an address nothing is sent and the operator is asked to set one. The outcome is
// shown only while `screen` (the screen that started the send) still exists; a finished send
// still marks the results as sent.
QCoro::Task<> triggerWebhookSync(QPointer<QObject> screen, QPointer<KavrixStore> store, OperatorMessage show);

// The same for QML: WebhookSync.trigger(screen, store), the message in the window's snack bar.
class WebhookSync : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE void trigger(QObject* screen, kavrix::KavrixStore* store);
};

// The snack bar of the window that `context` belongs to; shows nothing once that engine is gone.
OperatorMessage snackBarOf(const QObject* context);

}  // namespace kavrix
