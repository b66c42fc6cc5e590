#pragma once

#include "batch_result_rows_model.h"
#include "batch_run_figures.h"
#include "batch_scan_port.h"
#include "kavrix_option.h"

#include <QHash>
#include "bootstrap/kavrix_store.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace kavrix {

// Which rows the batch list keeps.
enum class BatchFilter { all, ok, suspect };

// The batch folder page: one run over a folder at a time, its figures, and the rows of the run in
// their store version, filtered and searched. The run's results go to the store once, when the run
// ends; a page closed during the run hands nothing over.
class BatchFolderScanModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(kavrix::KavrixStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString templateTitle READ templateTitle NOTIFY changed)
    Q_PROPERTY(int choiceCount READ choiceCount NOTIFY changed)
    Q_PROPERTY(int workerCount READ workerCount NOTIFY changed)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY changed)
    // One run at a time: a folder asked for while one is read starts nothing, so that no file is
    // read twice into the store.
    Q_PROPERTY(bool canStartRun READ canStartRun NOTIFY changed)
    Q_PROPERTY(QString folderLabel READ folderLabel NOTIFY changed)
    Q_PROPERTY(QString pickButtonLabel READ pickButtonLabel NOTIFY changed)
    Q_PROPERTY(kavrix::StatusPill statusPill READ statusPill NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString formsText READ formsText NOTIFY changed)
    Q_PROPERTY(QString timingText READ timingText NOTIFY changed)
    Q_PROPERTY(bool hasRunResults READ hasRunResults NOTIFY changed)
    // "Tümü" counts the rejected files too, which only it lists.
    Q_PROPERTY(QList<kavrix::KavrixOption> filterSegments READ filterSegments NOTIFY changed)
    Q_PROPERTY(QString filter READ filterName WRITE setFilterName NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(kavrix::BatchResultRowsModel* rows READ rowsModel CONSTANT)

public:
    explicit BatchFolderScanModel(QObject* parent = nullptr);
    BatchFolderScanModel(KavrixStore* store, std::shared_ptr<BatchScanPort> source, int processorCount,
                         QObject* parent = nullptr);
    ~BatchFolderScanModel() override;

    KavrixStore* store() const { return _store; }
    void setStore(KavrixStore* store);
    // The page hands the store over as a plain object.

    // The pictures of the interface scan demonstration records instead of a folder.
    void setSource(std::shared_ptr<BatchScanPort> source) { _source = std::move(source); }
    // Milliseconds on a steady clock, read at the start of a run and at every record; the pictures
    // of the interface use one that ticks by a fixed step so that their figures never change.
    void setClock(std::function<qint64()> clock) { _clock = std::move(clock); }

    QCoro::Task<> pickAndScanFolder();
    QCoro::Task<> scanSampleTestFolder();
    QCoro::Task<> scanDirectory(QString folder);

    // For the page: start and return at once.
    Q_INVOKABLE void requestPickAndScanFolder();
    Q_INVOKABLE void requestSampleTestFolder();

    void setFilter(BatchFilter filter);
    KavrixOptions filterSegments() const;
    void setSearchText(const QString& text);

    // The rows to list, in their store version.
    SheetResultList filteredRows() const;
    const BatchRunFigures& figures() const { return _figures; }
    const SheetResultList& runResults() const { return _runResults; }
    const std::optional<QString>& folderPath() const { return _folderPath; }
    const std::optional<QString>& notice() const { return _notice; }
    BatchFilter filter() const { return _filter; }
    bool canStartRun() const { return !_figures.isScanning; }
    const QString& searchText() const { return _searchText; }
    BatchResultRowsModel* rowsModel() { return &_rows; }

signals:
    void changed();
    void storeChanged();
    // A message bar for the operator, shown for the given time.
    void messageRequested(const QString& text, int durationMs);

private:
    void _refresh();
    void _startRun(const QString& folder, qsizetype fileCount);

    QString templateTitle() const;
    int choiceCount() const;
    int workerCount() const { return batch_figures::workerCount(_processorCount); }
    bool isScanning() const { return _figures.isScanning; }
    QString folderLabel() const;
    QString pickButtonLabel() const;
    StatusPill statusPill() const;
    double progress() const { return batch_figures::progress(_figures); }
    QString formsText() const { return batch_figures::formsText(_figures); }
    QString timingText() const { return batch_figures::timingText(_figures); }
    bool hasRunResults() const { return !_runResults.empty(); }
    QString filterName() const;
    void setFilterName(const QString& name);
    QString emptyText() const;

    QPointer<KavrixStore> _store;
    std::shared_ptr<BatchScanPort> _source;
    std::function<qint64()> _clock;
    int _processorCount = 0;
    BatchRunFigures _figures;
    std::optional<QString> _folderPath;
    BatchFilter _filter = BatchFilter::all;
    SheetResultList _runResults;
    // A rejected file's row and the number of read results that arrived before it.
    struct RejectedEntry {
        std::size_t resultsBefore = 0;
        BatchResultRow row;
    };
    std::vector<RejectedEntry> _rejected;
    QHash<QString, QString> _sourcePaths;
    QString _searchText;
    std::optional<QString> _notice;
    BatchResultRowsModel _rows;
};

}  // namespace kavrix
