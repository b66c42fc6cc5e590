/*
 * Reads a folder of sheets as one run and keeps the page's rows, figures and texts in step with
 * it. The folder dialog and the sample folder both lead to scanDirectory(), which clears the last
 * run, takes the records one at a time, journals each result and hands them all to the store at
 * the end. _refresh() rebuilds the rows from the run, the store's current versions and the
 * rejected files. The model can be destroyed while a coroutine waits, so code after a wait checks
 * its guarded pointer before touching members.
 */
#include "batch_folder_scan_model.h"

#include "bootstrap/kavrix_store.h"

#include <QElapsedTimer>
#include <QThread>

#include <exception>
#include <unordered_map>

namespace kavrix {

namespace {

const QString kNoSupportedFiles = QStringLiteral("Desteklenen dosya yok");
const QString kNothingChosenYet = QStringLiteral("Henüz klasör seçilmedi");
const QString kNoSampleFolder = QStringLiteral("Örnek optik form klasörü bulunamadı");
constexpr int kSampleFolderMessageMs = 4000;
constexpr int kRunFailureMessageMs = 6000;

struct FilterName {
    BatchFilter filter;
    const char* name;
};
// filterSegments() writes the same names out by hand; a segment value missing here would be
// ignored by setFilterName().
constexpr FilterName kFilterNames[] = {
    {BatchFilter::all, "all"}, {BatchFilter::ok, "ok"}, {BatchFilter::suspect, "suspect"}};

bool passesFilter(const OmrSheetResult& result, BatchFilter filter) {
    switch (filter) {
        case BatchFilter::all:
            return true;
        case BatchFilter::ok:
            return !result.hasSuspects();
        case BatchFilter::suspect:
            return result.hasSuspects();
    }
    return true;
}

// Expects a query that is already lower-case, as filteredRows() passes it; only the sheet's texts
// are lowered here.
bool matchesQuery(const OmrSheetResult& result, const QString& query) {
    return query.isEmpty() || QString::fromStdString(result.studentName).toLower().contains(query) ||
           QString::fromStdString(result.studentNumber).toLower().contains(query);
}

QString failureReason(const std::exception& failure) { return QString::fromUtf8(failure.what()); }

qint64 steadyMilliseconds() {
    // Starts at the first call and is shared by all models, so only the difference between two
    // readings has a meaning.
    static const QElapsedTimer start = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return start.elapsed();
}

// A run whose page was closed hands nothing over, so its journal goes too.
void dropJournal(KavrixStore* store, const std::vector<OmrSheetResult>& records) {
    std::vector<std::string> ids;
    for (const OmrSheetResult& record : records) ids.push_back(record.id);
    if (store) store->dropRunRecords(ids);
}

}  // namespace

// Leaves the store empty; until setStore() supplies one, scanDirectory() returns without starting
// a run.
BatchFolderScanModel::BatchFolderScanModel(QObject* parent)
    : BatchFolderScanModel(nullptr, makeBatchScanSourcePort(), QThread::idealThreadCount(), parent) {}

BatchFolderScanModel::BatchFolderScanModel(KavrixStore* store, std::shared_ptr<BatchScanPort> source,
                                           int processorCount, QObject* parent)
    : QObject(parent), _source(std::move(source)), _clock(&steadyMilliseconds), _processorCount(processorCount) {
    setStore(store);
}

BatchFolderScanModel::~BatchFolderScanModel() = default;

void BatchFolderScanModel::setStore(KavrixStore* store) {
    if (_store == store) return;
    // Otherwise the old store's changes would still rebuild the rows here.
    if (_store) disconnect(_store, nullptr, this, nullptr);
    _store = store;
    if (_store) connect(_store, &KavrixStore::changed, this, &BatchFolderScanModel::_refresh);
    emit storeChanged();
    _refresh();
}

// Merges two lists in the order of the run: the results that pass filteredRows(), and the rejected
// files, each of which remembers how many results came before it. If a file is rejected after two
// results, its resultsBefore is 2, and addRejectedUpTo(2) places it just ahead of the third
// result.
void BatchFolderScanModel::_refresh() {
    // Rejected files keep their place in the run; only "Tümü" lists them.
    const QString query = _searchText.trimmed().toLower();
    const bool listsRejected = _filter == BatchFilter::all;
    std::vector<BatchResultRow> rows;
    auto rejected = _rejected.begin();
    const auto addRejectedUpTo = [&](std::size_t resultsSeen) {
        // The iterator also moves past entries that the filter or the search hides, so each
        // rejected file is considered once per rebuild.
        for (; rejected != _rejected.end() && rejected->resultsBefore <= resultsSeen; ++rejected) {
            if (listsRejected && (query.isEmpty() || rejected->row.title.toLower().contains(query)))
                rows.push_back(rejected->row);
        }
    };
    const SheetResultList shown = filteredRows();
    std::size_t resultsSeen = 0;
    auto next = shown.begin();
    for (const SheetResultPtr& runResult : _runResults) {
        addRejectedUpTo(resultsSeen++);
        // The shown results keep the order of the run, so one forward pass pairs them up. Ids are
        // compared, not pointers, because the shown one may be the store's newer version.
        if (next != shown.end() && (*next)->id == runResult->id) {
            rows.push_back(batchResultRow(**next, _sourcePaths.value(QString::fromStdString((*next)->id))));
            ++next;
        }
    }
    // Adds the files rejected after the last result, or all of them when the run has no result.
    addRejectedUpTo(resultsSeen);
    _rows.setRows(std::move(rows));
    emit changed();
}

QCoro::Task<> BatchFolderScanModel::pickAndScanFolder() {
    if (!canStartRun()) co_return;
    // The page may close while the dialog is open. The local copy of the source keeps it alive for
    // the wait, and the guarded pointer tells afterwards whether the model still exists.
    QPointer<BatchFolderScanModel> self(this);
    const std::shared_ptr<BatchScanPort> source = _source;
    QCoro::Task<std::optional<QString>> picking =
        source->pickFolderNative(_store ? _store->lastBatchFolder() : QString());
    const std::optional<QString> folder = co_await picking;
    if (folder && self) {
        if (_store) _store->setLastBatchFolder(*folder);
        QCoro::Task<> scanning = scanDirectory(*folder);
        co_await scanning;
    }
}

QCoro::Task<> BatchFolderScanModel::scanSampleTestFolder() {
    if (!canStartRun()) co_return;
    const std::optional<QString> folder = _source->resolveSampleFolder();
    if (!folder) {
        emit messageRequested(kNoSampleFolder, kSampleFolderMessageMs);
        co_return;
    }
    QCoro::Task<> scanning = scanDirectory(*folder);
    co_await scanning;
}

// Everything from the last run goes before the first record arrives. With no files isScanning
// stays false, which tells scanDirectory() to stop, and the notice becomes the empty text.
void BatchFolderScanModel::_startRun(const QString& folder, qsizetype fileCount) {
    _folderPath = folder;
    _runResults.clear();
    _rejected.clear();
    _sourcePaths.clear();
    _figures = BatchRunFigures{};
    _figures.total = static_cast<int>(fileCount);
    _figures.isScanning = fileCount > 0;
    _notice = fileCount == 0 ? std::optional<QString>(kNoSupportedFiles) : std::nullopt;
    _refresh();
}

QCoro::Task<> BatchFolderScanModel::scanDirectory(QString folder) {
    // These locals live in the coroutine, so the journal can still be dropped from the store after
    // the model and its members are gone.
    QPointer<BatchFolderScanModel> self(this);
    QPointer<KavrixStore> store = _store;
    const std::shared_ptr<BatchScanPort> source = _source;
    // Asked again, since the state may have changed while the folder dialog was open.
    if (!store || !canStartRun()) co_return;
    _startRun(folder, source->discoverFiles(folder).size());
    if (!_figures.isScanning) co_return;

    // A copy taken once, so that switching the active template during the run does not affect the
    // sheets still to be read.
    const ExamTemplate exam = store->activeTemplate();
    source->setKnownTemplates(store->templates());
    // The run keeps its own copy of the clock, so the start and every later reading come from the
    // same one.
    const std::function<qint64()> clock = _clock;
    const qint64 started = clock();
    // Kept apart from _runResults, which disappears with the model, while the ids are still needed
    // to drop the journal.
    std::vector<OmrSheetResult> collected;
    std::optional<QString> failure;
    try {
        QCoro::AsyncGenerator<BatchScanRecord> records = source->scanFolder(folder, exam);
        // Both begin() and ++ can suspend, and the model may be destroyed during either, hence the
        // check at the top of the body.
        for (auto it = co_await records.begin(); it != records.end(); co_await ++it) {
            // A closed page stops listening and leaves the store alone.
            if (!self) {
                dropJournal(store, collected);
                co_return;
            }
            const BatchScanRecord& record = *it;
            // The record's own total replaces the count that discoverFiles() gave at the start.
            _figures.processed = record.completed;
            _figures.total = record.total;
            _figures.elapsedMs = clock() - started;
            if (!record.result) {
                ++_figures.failedCount;
                // The number of results so far fixes the file's place among them for _refresh().
                _rejected.push_back({_runResults.size(), batchRejectedRow(record.displayName, record.rejectionReason)});
            } else {
                _sourcePaths.insert(QString::fromStdString(record.result->id), record.filePath);
                _runResults.push_back(record.result);
                collected.push_back(*record.result);
                // Kept at once, so that a crash before the hand-over loses none of the run.
                if (store) store->journalRunRecord(*record.result);
            }
            _refresh();
        }
    } catch (const std::exception& error) {
        // Only remembered here: the model may be gone by now, and the results read so far are to
        // be handed over before the message.
        failure = failureReason(error);
    } catch (...) {
        failure = QStringLiteral("bilinmeyen hata");
    }
    // Needed besides the check in the loop, because the last wait, or one that throws, leaves the
    // loop without passing through it.
    if (!self) {
        dropJournal(store, collected);
        co_return;
    }
    // A run cut short by a failure still hands over what it read.
    if (store) store->addResults(std::move(collected));
    _figures.elapsedMs = clock() - started;
    // The run counts as scanning until the store has been given the results; the failure message
    // comes last, when rows and figures are final.
    _figures.isScanning = false;
    _refresh();
    if (failure) emit messageRequested(QStringLiteral("Tarama yarıda kaldı: %1").arg(*failure), kRunFailureMessageMs);
}

void BatchFolderScanModel::requestPickAndScanFolder() {
    // The guarded pointer is a parameter and not a capture: parameters are copied into the
    // coroutine, while captures would die with the temporary lambda at its first wait.
    [](QPointer<BatchFolderScanModel> self) -> QCoro::Task<> {
        try {
            QCoro::Task<> picking = self->pickAndScanFolder();
            co_await picking;
        } catch (const std::exception& error) {
            // Only the folder dialog can fail here: it could not be shown at all.
            if (self)
                emit self->messageRequested(QStringLiteral("Klasör seçilemedi: %1").arg(failureReason(error)),
                                            kRunFailureMessageMs);
        }
    }(this);
}

void BatchFolderScanModel::requestSampleTestFolder() {
    [](QPointer<BatchFolderScanModel> self) -> QCoro::Task<> {
        QCoro::Task<> scanning = self->scanSampleTestFolder();
        co_await scanning;
    }(this);
}

void BatchFolderScanModel::setFilter(BatchFilter filter) {
    if (filter == _filter) return;
    _filter = filter;
    _refresh();
}

void BatchFolderScanModel::setSearchText(const QString& text) {
    if (text == _searchText) return;
    _searchText = text;
    _refresh();
}

// Walks the run's own list, so the order is that of the run and the store's other results stay
// out. The store only supplies the current version: a sheet read as suspect moves to "ok" once its
// stored version has no suspects. A result the store does not hold is shown as it was read.
SheetResultList BatchFolderScanModel::filteredRows() const {
    const QString query = _searchText.trimmed().toLower();
    std::unordered_map<std::string, SheetResultPtr> stored;
    if (_store) {
        // The first result with an id is its current version.
        for (const SheetResultPtr& result : _store->results()) stored.emplace(result->id, result);
    }
    SheetResultList rows;
    for (const SheetResultPtr& row : _runResults) {
        const auto found = stored.find(row->id);
        const SheetResultPtr& current = found == stored.end() ? row : found->second;
        if (passesFilter(*current, _filter) && matchesQuery(*current, query)) rows.push_back(current);
    }
    return rows;
}

QString BatchFolderScanModel::templateTitle() const {
    return _store ? QString::fromStdString(_store->activeTemplate().templateTitle) : QString();
}

int BatchFolderScanModel::choiceCount() const { return _store ? _store->activeTemplate().choiceCount : 0; }

QString BatchFolderScanModel::folderLabel() const { return _folderPath.value_or(QStringLiteral("Klasör Seç")); }

QString BatchFolderScanModel::pickButtonLabel() const {
    return _figures.isScanning ? QStringLiteral("Okunuyor...") : QStringLiteral("Klasör Seç");
}

// The qualified name is needed, since the member function hides the free one of the same name.
StatusPill BatchFolderScanModel::statusPill() const { return batch_figures::statusPill(_figures); }

KavrixOptions BatchFolderScanModel::filterSegments() const {
    const auto segment = [](const char* value, const QString& label) {
        KavrixOption option;
        option.value = QString::fromLatin1(value);
        option.label = label;
        return option;
    };
    // The count covers the whole run whatever the filter or search: seven results and one rejected
    // file give "Tümü (8)".
    return {segment("all", QStringLiteral("Tümü (%1)").arg(_runResults.size() + _rejected.size())),
            segment("ok", QStringLiteral("Okundu")), segment("suspect", QStringLiteral("Şüpheli"))};
}

QString BatchFolderScanModel::filterName() const {
    for (const FilterName& entry : kFilterNames) {
        if (entry.filter == _filter) return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("all");
}

void BatchFolderScanModel::setFilterName(const QString& name) {
    // An unknown name matches no entry and leaves the filter unchanged.
    for (const FilterName& entry : kFilterNames) {
        if (name == QLatin1String(entry.name)) setFilter(entry.filter);
    }
}

QString BatchFolderScanModel::emptyText() const { return _notice.value_or(kNothingChosenYet); }

}  // namespace kavrix
