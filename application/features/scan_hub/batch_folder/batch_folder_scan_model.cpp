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
constexpr FilterName kFilterNames[] = {
    {BatchFilter::all, "all"}, {BatchFilter::ok, "ok"}, {BatchFilter::suspect, "suspect"}};

bool passesFilter(const OmrSheetResult& result, BatchFilter filter)
{
    switch (filter) {
    case BatchFilter::all: return true;
    case BatchFilter::ok: return !result.hasSuspects();
    case BatchFilter::suspect: return result.hasSuspects();
    }
    return true;
}

bool matchesQuery(const OmrSheetResult& result, const QString& query)
{
    return query.isEmpty() || QString::fromStdString(result.studentName).toLower().contains(query) ||
           QString::fromStdString(result.studentNumber).toLower().contains(query);
}

QString failureReason(const std::exception& failure) { return QString::fromUtf8(failure.what()); }

qint64 steadyMilliseconds()
{
    static const QElapsedTimer start = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return start.elapsed();
}

// A run whose page was closed hands nothing over, so its journal goes too.
void dropJournal(KavrixStore* store, const std::vector<OmrSheetResult>& records)
{
    std::vector<std::string> ids;
    for (const OmrSheetResult& record : records)
        ids.push_back(record.id);
    if (store)
        store->dropRunRecords(ids);
}

} // namespace

BatchFolderScanModel::BatchFolderScanModel(QObject* parent)
    : BatchFolderScanModel(nullptr, makeBatchScanSourcePort(), QThread::idealThreadCount(), parent)
{
}

BatchFolderScanModel::BatchFolderScanModel(KavrixStore* store, std::shared_ptr<BatchScanPort> source,
                                           int processorCount, QObject* parent)
    : QObject(parent), m_source(std::move(source)), m_clock(&steadyMilliseconds), m_processorCount(processorCount)
{
    setStore(store);
}

BatchFolderScanModel::~BatchFolderScanModel() = default;

void BatchFolderScanModel::setStore(KavrixStore* store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &KavrixStore::changed, this, &BatchFolderScanModel::_refresh);
    emit storeChanged();
    _refresh();
}

void BatchFolderScanModel::_refresh()
{
    // Rejected files keep their place in the run; only "Tümü" lists them.
    const QString query = m_searchText.trimmed().toLower();
    const bool listsRejected = m_filter == BatchFilter::all;
    std::vector<BatchResultRow> rows;
    auto rejected = m_rejected.begin();
    const auto addRejectedUpTo = [&](std::size_t resultsSeen) {
        for (; rejected != m_rejected.end() && rejected->resultsBefore <= resultsSeen; ++rejected) {
            if (listsRejected && (query.isEmpty() || rejected->row.title.toLower().contains(query)))
                rows.push_back(rejected->row);
        }
    };
    const SheetResultList shown = filteredRows();
    std::size_t resultsSeen = 0;
    auto next = shown.begin();
    for (const SheetResultPtr& runResult : m_runResults) {
        addRejectedUpTo(resultsSeen++);
        if (next != shown.end() && (*next)->id == runResult->id) {
            rows.push_back(batchResultRow(**next, m_sourcePaths.value(QString::fromStdString((*next)->id))));
            ++next;
        }
    }
    addRejectedUpTo(resultsSeen);
    m_rows.setRows(std::move(rows));
    emit changed();
}

QCoro::Task<> BatchFolderScanModel::pickAndScanFolder()
{
    QPointer<BatchFolderScanModel> self(this);
    const std::shared_ptr<BatchScanPort> source = m_source;
    QCoro::Task<std::optional<QString>> picking = source->pickFolderNative();
    const std::optional<QString> folder = co_await picking;
    if (folder && self) {
        QCoro::Task<> scanning = scanDirectory(*folder);
        co_await scanning;
    }
}

QCoro::Task<> BatchFolderScanModel::scanSampleTestFolder()
{
    const std::optional<QString> folder = m_source->resolveSampleFolder();
    if (!folder) {
        emit messageRequested(kNoSampleFolder, kSampleFolderMessageMs);
        co_return;
    }
    QCoro::Task<> scanning = scanDirectory(*folder);
    co_await scanning;
}

void BatchFolderScanModel::_startRun(const QString& folder, qsizetype fileCount)
{
    m_folderPath = folder;
    m_runResults.clear();
    m_rejected.clear();
    m_sourcePaths.clear();
    m_figures = BatchRunFigures{};
    m_figures.total = static_cast<int>(fileCount);
    m_figures.isScanning = fileCount > 0;
    m_notice = fileCount == 0 ? std::optional<QString>(kNoSupportedFiles) : std::nullopt;
    _refresh();
}

QCoro::Task<> BatchFolderScanModel::scanDirectory(QString folder)
{
    QPointer<BatchFolderScanModel> self(this);
    QPointer<KavrixStore> store = m_store;
    const std::shared_ptr<BatchScanPort> source = m_source;
    if (!store)
        co_return;
    _startRun(folder, source->discoverFiles(folder).size());
    if (!m_figures.isScanning)
        co_return;

    const ExamTemplate exam = store->activeTemplate();
    source->setKnownTemplates(store->templates());
    const std::function<qint64()> clock = m_clock;
    const qint64 started = clock();
    std::vector<OmrSheetResult> collected;
    std::optional<QString> failure;
    try {
        QCoro::AsyncGenerator<BatchScanRecord> records = source->scanFolder(folder, exam);
        for (auto it = co_await records.begin(); it != records.end(); co_await ++it) {
            // A closed page stops listening and leaves the store alone.
            if (!self) {
                dropJournal(store, collected);
                co_return;
            }
            const BatchScanRecord& record = *it;
            m_figures.processed = record.completed;
            m_figures.total = record.total;
            m_figures.elapsedMs = clock() - started;
            if (!record.result) {
                ++m_figures.failedCount;
                m_rejected.push_back({m_runResults.size(), batchRejectedRow(record.displayName, record.rejectionReason)});
            } else {
                m_sourcePaths.insert(QString::fromStdString(record.result->id), record.filePath);
                m_runResults.push_back(record.result);
                collected.push_back(*record.result);
                // Kept at once, so that a crash before the hand-over loses none of the run.
                if (store)
                    store->journalRunRecord(*record.result);
            }
            _refresh();
        }
    } catch (const std::exception& error) {
        failure = failureReason(error);
    } catch (...) {
        failure = QStringLiteral("bilinmeyen hata");
    }
    if (!self) {
        dropJournal(store, collected);
        co_return;
    }
    // A run cut short by a failure still hands over what it read.
    if (store)
        store->addResults(std::move(collected));
    m_figures.elapsedMs = clock() - started;
    m_figures.isScanning = false;
    _refresh();
    if (failure)
        emit messageRequested(QStringLiteral("Tarama yarıda kaldı: %1").arg(*failure), kRunFailureMessageMs);
}

void BatchFolderScanModel::requestPickAndScanFolder()
{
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

void BatchFolderScanModel::requestSampleTestFolder()
{
    [](QPointer<BatchFolderScanModel> self) -> QCoro::Task<> {
        QCoro::Task<> scanning = self->scanSampleTestFolder();
        co_await scanning;
    }(this);
}

void BatchFolderScanModel::setFilter(BatchFilter filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    _refresh();
}

void BatchFolderScanModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    _refresh();
}

SheetResultList BatchFolderScanModel::filteredRows() const
{
    const QString query = m_searchText.trimmed().toLower();
    std::unordered_map<std::string, SheetResultPtr> stored;
    if (m_store) {
        // The first result with an id is its current version.
        for (const SheetResultPtr& result : m_store->results())
            stored.emplace(result->id, result);
    }
    SheetResultList rows;
    for (const SheetResultPtr& row : m_runResults) {
        const auto found = stored.find(row->id);
        const SheetResultPtr& current = found == stored.end() ? row : found->second;
        if (passesFilter(*current, m_filter) && matchesQuery(*current, query))
            rows.push_back(current);
    }
    return rows;
}

QString BatchFolderScanModel::templateTitle() const
{
    return m_store ? QString::fromStdString(m_store->activeTemplate().templateTitle) : QString();
}

int BatchFolderScanModel::choiceCount() const { return m_store ? m_store->activeTemplate().choiceCount : 0; }

QString BatchFolderScanModel::folderLabel() const { return m_folderPath.value_or(QStringLiteral("Klasör Seç")); }

QString BatchFolderScanModel::pickButtonLabel() const
{
    return m_figures.isScanning ? QStringLiteral("Okunuyor...") : QStringLiteral("Klasör Seç");
}

StatusPill BatchFolderScanModel::statusPill() const { return batch_figures::statusPill(m_figures); }

QString BatchFolderScanModel::allSegmentLabel() const
{
    return QStringLiteral("Tümü (%1)").arg(m_runResults.size() + m_rejected.size());
}

QString BatchFolderScanModel::filterName() const
{
    for (const FilterName& entry : kFilterNames) {
        if (entry.filter == m_filter)
            return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("all");
}

void BatchFolderScanModel::setFilterName(const QString& name)
{
    for (const FilterName& entry : kFilterNames) {
        if (name == QLatin1String(entry.name))
            setFilter(entry.filter);
    }
}

QString BatchFolderScanModel::emptyText() const { return m_notice.value_or(kNothingChosenYet); }

} // namespace kavrix
