/*
 * Carries each store change into the session database through one guarded write, and the webhook
 * token into the vault by a separate route that needs no database. Changes that bring results keep
 * the images first and write the returned records after; changes that remove results delete the
 * rows first and then drop images by the ids still kept. A failed write is turned into a signal,
 * while the vault answers through callbacks.
 */
#include "session_keeper.h"

#include "bootstrap/kavrix_store.h"

#include <QPointer>

#include <exception>

namespace kavrix {

SessionKeeper::SessionKeeper(std::unique_ptr<SessionDatabase> database, KeptImages images,
                             std::shared_ptr<IWebhookTokenVault> vault, QObject* parent)
    : QObject(parent), _database(std::move(database)), _images(std::move(images)), _vault(std::move(vault)) {}

// Without a writable database the callable is not run at all, so image work placed inside it is
// skipped too.
template <typename Write>
void SessionKeeper::_write(Write write) {
    if (!keepsResults()) return;
    try {
        write(*_database);
    } catch (const std::exception& error) {
        // The caller gets neither a return value nor this exception; the signal is the only report
        // that the change did not reach the file.
        emit writeFailed(QStringLiteral("Değişiklik kaydedilemedi: %1").arg(QString::fromUtf8(error.what())));
    }
}

std::vector<OmrSheetResult> SessionKeeper::_keptImagesOf(const SheetResultList& results) const {
    std::vector<OmrSheetResult> kept;
    kept.reserve(results.size());
    // The copies stay in the order of the input, and each pointer is dereferenced, so none may be
    // null.
    for (const SheetResultPtr& result : results) kept.push_back(_images.keep(*result));
    return kept;
}

void SessionKeeper::restoreWebhookToken(KavrixStore& store) {
    if (!_vault) return;
    // The answer may come after the store is gone; the guarded pointer is null by then and the
    // answer is dropped.
    const QPointer<KavrixStore> target(&store);
    _vault->read([target](bool kept, std::optional<QString> token) {
        if (!target) return;
        target->setWebhookTokenKept(kept);
        // An absent token leaves the one in the store as it is.
        if (token) target->restoreWebhookToken(*token);
    });
}

void SessionKeeper::keepAddedTemplate(const ExamTemplate& examTemplate) {
    _write([&](SessionDatabase& database) { database.addTemplate(examTemplate); });
}

void SessionKeeper::keepTemplateLayout(const std::string& templateId, const std::string& formLayout) {
    _write([&](SessionDatabase& database) { database.setTemplateLayout(templateId, formLayout); });
}

void SessionKeeper::keepSetting(const QString& key, const QString& value) {
    _write([&](SessionDatabase& database) { database.setSetting(key, value); });
}

void SessionKeeper::keepAddedResults(const SheetResultList& added) {
    // Images are kept inside the callable, so an exception thrown while keeping them is also
    // reported as a failed write.
    _write([&](SessionDatabase& database) { database.addResults(_keptImagesOf(added)); });
}

void SessionKeeper::keepReplacedResults(const SheetResultList& replaced) {
    _write([&](SessionDatabase& database) { database.replaceResults(_keptImagesOf(replaced)); });
}

void SessionKeeper::forgetAllResults() {
    _write([&](SessionDatabase& database) {
        // The rows must go before the ids are read, or the removed results would still count as
        // kept and hold on to their images.
        database.removeAllResults();
        // Records of a run under way keep their images.
        _images.forgetAllBut(database.keptIds());
    });
}

void SessionKeeper::journalRunRecord(const OmrSheetResult& record) {
    _write([&](SessionDatabase& database) { database.journalRunRecord(_images.keep(record)); });
}

void SessionKeeper::dropRunRecords(const std::vector<std::string>& resultIds) {
    _write([&](SessionDatabase& database) {
        database.dropRunRecords(resultIds);
        _images.forgetAllBut(database.keptIds());
    });
}

void SessionKeeper::keepWebhookToken(const QString& token) {
    if (!_vault) {
        // Without a vault the answer is given at once, so a listener hears back in this case too.
        emit webhookTokenKeptChanged(false);
        return;
    }
    const QPointer<SessionKeeper> self(this);
    _vault->write(token, [self](bool kept) {
        if (self) emit self->webhookTokenKeptChanged(kept);
    });
}

}  // namespace kavrix
