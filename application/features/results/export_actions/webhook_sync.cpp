/*
 * Runs one webhook send as a coroutine and reports through a message function passed in by the
 * caller. Screen and store are weak pointers, tested again after the wait, since either may be
 * destroyed meanwhile.
 */
#include "webhook_sync.h"

#include "navigator.h"

#include <QQmlEngine>

namespace kavrix {

namespace {

const QString kMissingAddress = QStringLiteral("Önce Ayarlar > REST Webhook adresini tanımlayın.");
const QString kSent = QStringLiteral("Sonuçlar servise gönderildi ✓");
const QString kFailed = QStringLiteral("Servise gönderim başarısız");

}  // namespace

QCoro::Task<> triggerWebhookSync(QPointer<QObject> screen, QPointer<KavrixStore> store, OperatorMessage show) {
    if (!store) co_return;
    if (store->webhookUrl().isEmpty()) {
        if (screen) show(kMissingAddress);
        co_return;
    }
    QCoro::Task<bool> sending = store->syncToWebhook();
    const bool sent = co_await sending;
    if (!screen) co_return;
    if (sent) {
        show(kSent);
        co_return;
    }
    // The store can vanish during the send, and then the plain failure text is shown. With the
    // reason "timeout" the message ends in ": timeout".
    const QString reason = store ? store->lastSyncFailure() : QString();
    show(reason.isEmpty() ? kFailed : kFailed + QStringLiteral(": ") + reason);
}

void WebhookSync::trigger(QObject* screen, KavrixStore* store) {
    QCoro::Task<> syncing = triggerWebhookSync(screen ? screen : store, store, snackBarOf(this));
    Q_UNUSED(syncing);
}

OperatorMessage snackBarOf(const QObject* context) {
    // Held weakly because the returned function may be called long after the context and its
    // engine are gone.
    QPointer<QQmlEngine> engine = context ? qmlEngine(context) : nullptr;
    return [engine](const QString& text) {
        if (!engine) return;
        // The instance QML sees as Navigator, whose messages the window's snack bar shows.
        const int typeId = qmlTypeId("Kavrix.App", 1, 0, "Navigator");
        if (auto* navigator = engine->singletonInstance<Navigator*>(typeId)) navigator->showMessage(text);
    };
}

}  // namespace kavrix
