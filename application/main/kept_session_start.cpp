#include "kept_session_start.h"

#include "app_root.h"
#include "bootstrap/kavrix_store.h"
#include "navigator.h"
#include "unfinished_run_offer.h"

#include <QPointer>
#include <QVariant>

namespace kavrix {

void restoreKeptSession(KavrixStore& store, Navigator& navigator, const SessionOpening& opening) {
    store.restore(opening.session.state);
    store.setKeeper(opening.keeper);
    const QPointer<Navigator> messages(&navigator);
    QObject::connect(opening.keeper.get(), &SessionKeeper::writeFailed, &navigator, [messages](const QString& text) {
        if (messages) messages->showMessage(text);
    });
    QObject::connect(opening.keeper.get(), &SessionKeeper::webhookTokenKeptChanged, &store,
                     &KavrixStore::setWebhookTokenKept);
    opening.keeper->restoreWebhookToken(store);
}

void offerStartNotices(KavrixStore& store, Navigator& navigator, SessionOpening& opening) {
    // A notice of rows left out goes with a session that is still kept: its unfinished run is
    // offered too, or it would wait in the journal for as long as those rows stay damaged.
    if (opening.notice)
        navigator.open(QStringLiteral("SessionNoticeDialog"), {{QStringLiteral("message"), *opening.notice}});
    std::vector<OmrSheetResult> records = std::move(opening.session.unfinishedRunRecords);
    if (records.empty() || !opening.keeper->keepsResults()) return;
    // A record whose result was stored after all is not offered twice.
    std::erase_if(records, [&store](const OmrSheetResult& record) {
        return store.resultById(QString::fromStdString(record.id)) != nullptr;
    });
    if (records.empty()) return;
    auto* offer = new UnfinishedRunOffer(&store, std::move(records), &navigator);
    navigator.open(QStringLiteral("UnfinishedRunDialog"),
                   {{QStringLiteral("offer"), QVariant::fromValue<QObject*>(offer)}});
}

std::optional<SessionOpening> startWindowSession(AppRoot& root, const QString& folder,
                                                 std::shared_ptr<IWebhookTokenVault> vault) {
    SessionOpening opening = openKeptSession(folder, std::move(vault));
    restoreKeptSession(root.store(), root.navigator(), opening);
    if (!root.showMainWindow()) return std::nullopt;
    offerStartNotices(root.store(), root.navigator(), opening);
    return opening;
}

}  // namespace kavrix
