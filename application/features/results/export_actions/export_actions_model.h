#pragma once

#include "bootstrap/kavrix_store.h"
#include "export_file_saver.h"
#include "export_tile_item.h"
#include "operator_message.h"
#include "ports/i_result_exporter.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace kavrix {

// The export actions sheet (route "exportActions"): every result of the store as a CSV, JSON or
// DAT file through the save dialog, or to the webhook. The sheet keeps no copy of the results; it
// reads the store when an action starts. While the save dialog is open the sheet stays up and
// takes no second export.
class ExportActionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(kavrix::KavrixStore* store READ store WRITE setStore NOTIFY changed)
    // The screen that opened the sheet: the webhook's outcome is shown only while it exists.
    Q_PROPERTY(QObject* opener READ opener WRITE setOpener NOTIFY changed)
    // "{n} Kayıt".
    Q_PROPERTY(QString recordCountLabel READ recordCountLabel NOTIFY changed)
    // One tile per file format.
    Q_PROPERTY(QList<ExportTileItem> tiles READ tiles CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    struct Exporters {
        std::shared_ptr<const IResultExporter> csv;
        std::shared_ptr<const IResultExporter> json;
        std::shared_ptr<const IResultExporter> dat;
    };

    explicit ExportActionsModel(QObject* parent = nullptr);

    // Seams for tests; the defaults are the real exporters, the native save dialog and the snack bar.
    void setExporters(Exporters exporters) { _exporters = std::move(exporters); }
    void setFileSaver(std::shared_ptr<IExportFileSaver> saver) { _saver = std::move(saver); }
    void setMessageSink(OperatorMessage sink) { _messageSink = std::move(sink); }

    KavrixStore* store() const { return _store; }
    void setStore(KavrixStore* store);
    QObject* opener() const { return _opener; }
    void setOpener(QObject* opener);
    QString recordCountLabel() const;
    QList<ExportTileItem> tiles() const;
    bool busy() const { return _busy; }

    // A tile: "csv", "json" or "dat".
    Q_INVOKABLE void exportWith(const QString& format);
    QCoro::Task<> exportFile(QString format);
    // "Servise Gönder": closes the sheet, then sends with the opener's context.
    Q_INVOKABLE void sendToService();
    QCoro::Task<> sendAfterClosing();

signals:
    void changed();
    void closeRequested();

private:
    std::shared_ptr<const IResultExporter> _exporterFor(const QString& format) const;
    OperatorMessage _sink() const;
    void _setBusy(bool busy);

    QPointer<KavrixStore> _store;
    QPointer<QObject> _opener;
    Exporters _exporters;
    std::shared_ptr<IExportFileSaver> _saver;
    OperatorMessage _messageSink;
    bool _busy = false;
};

}  // namespace kavrix
