/*
 * Writes the store's results to a file in one of three formats or sends them to the webhook, for a
 * sheet that may be destroyed while either is under way. An export looks up its exporter by format
 * name, builds the bytes in memory and then suspends on the saver. The busy flag covers that wait
 * and turns away both a second export and a send. Whatever is needed after a wait is copied into
 * locals first.
 */
#include "export_actions_model.h"

#include "exporters/csv_result_exporter.h"
#include "exporters/json_result_exporter.h"
#include "exporters/sekonic_dat_result_exporter.h"
#include "webhook_sync.h"

#include <exception>

namespace kavrix {

namespace {

const QString kFileNamePrefix = QStringLiteral("kavrix_");

struct TileText {
    const char* format;
    const char* badge;
    const char* title;
    const char* subtitle;
    const char* tone;
};

// The format strings must match those _exporterFor compares, because a format it does not know
// ends the export silently.
constexpr TileText kTiles[] = {
    {"csv", "CSV", "Tablo", ".csv", "success"},
    {"json", "JSON", "Veri Paketi", ".json", "accent"},
    {"dat", "DAT", "Klasik Optik (Sekonic / Bilsa)", ".dat", "warning"},
};

}  // namespace

ExportActionsModel::ExportActionsModel(QObject* parent)
    : QObject(parent),
      _exporters{std::make_shared<CsvResultExporter>(), std::make_shared<JsonResultExporter>(),
                 std::make_shared<SekonicDatResultExporter>()},
      _saver(nativeExportFileSaver()) {}

void ExportActionsModel::setStore(KavrixStore* store) {
    if (store == _store) return;
    // The old store is dropped first so that its changes no longer reach this sheet; one already
    // destroyed reads as null here.
    if (_store) disconnect(_store, nullptr, this, nullptr);
    _store = store;
    if (_store) connect(_store, &KavrixStore::changed, this, &ExportActionsModel::changed);
    emit changed();
}

void ExportActionsModel::setOpener(QObject* opener) {
    if (opener == _opener) return;
    _opener = opener;
    emit changed();
}

QString ExportActionsModel::recordCountLabel() const {
    return QStringLiteral("%1 Kayıt").arg(_store ? _store->resultCount() : 0);
}

QList<ExportTileItem> ExportActionsModel::tiles() const {
    QList<ExportTileItem> tiles;
    for (const TileText& tile : kTiles) {
        tiles.append({.format = QString::fromLatin1(tile.format),
                      .badge = QString::fromLatin1(tile.badge),
                      .title = QString::fromUtf8(tile.title),
                      .subtitle = QString::fromLatin1(tile.subtitle),
                      .tone = QString::fromLatin1(tile.tone)});
    }
    return tiles;
}

std::shared_ptr<const IResultExporter> ExportActionsModel::_exporterFor(const QString& format) const {
    if (format == QLatin1String("csv")) return _exporters.csv;
    if (format == QLatin1String("json")) return _exporters.json;
    if (format == QLatin1String("dat")) return _exporters.dat;
    return nullptr;
}

// Call this before suspending or closing: the returned function does not refer to the model, so it
// still works once the sheet is gone.
OperatorMessage ExportActionsModel::_sink() const { return _messageSink ? _messageSink : snackBarOf(this); }

void ExportActionsModel::_setBusy(bool busy) {
    if (busy == _busy) return;
    _busy = busy;
    emit changed();
}

void ExportActionsModel::exportWith(const QString& format) {
    // Dropping the task does not cancel it; the coroutine runs on by itself after this returns.
    QCoro::Task<> exporting = exportFile(format);
    Q_UNUSED(exporting);
}

// The format is taken by value because the coroutine outlives the caller's string.
QCoro::Task<> ExportActionsModel::exportFile(QString format) {
    QPointer<ExportActionsModel> self(this);
    const std::shared_ptr<const IResultExporter> exporter = _exporterFor(format);
    const std::shared_ptr<IExportFileSaver> saver = _saver;
    const OperatorMessage show = _sink();
    if (!_store || !exporter || !saver || _busy) co_return;
    const ExamTemplate activeTemplate = _store->activeTemplate();
    // Serialising before the dialog opens fixes the content: results that arrive while the
    // operator picks a path are not in the file.
    const std::string bytes = exporter->exportResults(_store->results(), activeTemplate);
    _setBusy(true);

    std::optional<QString> path;
    QString failure;
    try {
        // The suggested name carries no extension, which travels separately: template id "t1" with
        // "csv" suggests "kavrix_t1".
        QCoro::Task<std::optional<QString>> saving =
            saver->saveFile(QByteArray::fromStdString(bytes), format,
                            kFileNamePrefix + QString::fromStdString(activeTemplate.templateId));
        path = co_await saving;
    } catch (const std::exception& error) {
        // The dialog and file errors carry their own Turkish text.
        failure = QString::fromUtf8(error.what());
    }
    // The sheet may have been destroyed during the wait, so members are reached only through self
    // from here on.
    if (!self) co_return;
    self->_setBusy(false);
    if (!failure.isEmpty()) {
        // The sheet stays open so that the operator can try again or choose another place.
        show(failure);
        co_return;
    }
    // A cancelled dialog also gets here, with an absent path, and closes the sheet without a
    // message. The handler may destroy the model, so the last line uses locals only.
    emit self->closeRequested();
    if (path) show(QStringLiteral("Kaydedildi: %1").arg(*path));
}

void ExportActionsModel::sendToService() {
    QCoro::Task<> sending = sendAfterClosing();
    Q_UNUSED(sending);
}

// Without an opener the store stands in as the screen, so the outcome is shown for as long as the
// store exists.
QCoro::Task<> ExportActionsModel::sendAfterClosing() {
    // A save dialog still open would lose its answer when the sheet closes.
    if (_busy) co_return;
    // Everything the send needs is taken before the sheet closes, since closing destroys it.
    QPointer<QObject> screen = _opener ? _opener.data() : static_cast<QObject*>(_store.data());
    QPointer<KavrixStore> store = _store;
    const OperatorMessage show = _sink();
    emit closeRequested();
    QCoro::Task<> syncing = triggerWebhookSync(screen, store, show);
    co_await syncing;
}

}  // namespace kavrix
