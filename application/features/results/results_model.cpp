/*
 * Presents the store's results to QML as filtered rows, together with the counts and texts around
 * the list. A change of store, of filter or in the store itself leads to _refresh, which rebuilds
 * the rows and then signals changed. Counts come from the whole store, while the rows hold only
 * what the filter keeps.
 */
#include "results_model.h"

#include <algorithm>

namespace kavrix {

namespace {

// These names must match the keys rowOf writes.
const QList<QByteArray> kRowRoles{"resultId", "studentName", "bookletBadge", "bookletTone",
                                  "chips",    "statusLabel", "statusWarn",   "statusOpensResolver"};

struct FilterName {
    ResultsFilter filter;
    const char* name;
};
// Each filter value needs an entry here, since filterName uses the one it finds directly.
constexpr FilterName kFilterNames[] = {
    {ResultsFilter::all, "all"},
    {ResultsFilter::ok, "ok"},
    {ResultsFilter::suspect, "suspect"},
};

QVariant chipsOf(const OmrSheetResult& result) {
    const std::vector<ResultMetaChip> chips = resultMetaChips(result);
    return QVariant::fromValue(QList<ResultMetaChip>(chips.begin(), chips.end()));
}

QVariantMap rowOf(const OmrSheetResult& result) {
    const ResultStatusBadge badge = resultStatusBadge(result);
    return {
        {"resultId", QString::fromStdString(result.id)},
        {"studentName", QString::fromStdString(result.studentName)},
        {"bookletBadge", bookletBadgeText(result.booklet)},
        {"bookletTone", bookletToneName(result.booklet)},
        {"chips", chipsOf(result)},
        {"statusLabel", badge.label},
        {"statusWarn", badge.warn},
        {"statusOpensResolver", badge.opensSuspectResolver},
    };
}

KavrixOption segment(const char* value, const QString& label) {
    return {.value = QString::fromLatin1(value), .label = label};
}

}  // namespace

ResultsModel::ResultsModel(QObject* parent) : QObject(parent), _rows(kRowRoles, "resultId") {}

void ResultsModel::setStore(KavrixStore* store) {
    if (store == _store) return;
    if (_store) disconnect(_store, nullptr, this, nullptr);
    _store = store;
    if (_store) connect(_store, &KavrixStore::changed, this, &ResultsModel::_refresh);
    emit storeChanged();
    _refresh();
}

void ResultsModel::setFilter(ResultsFilter filter) {
    if (filter == _filter) return;
    _filter = filter;
    _refresh();
}

bool ResultsModel::hasResults() const { return _store && _store->resultCount() > 0; }

KavrixOptions ResultsModel::filterSegments() const {
    const int all = _store ? _store->resultCount() : 0;
    const int suspect = _store ? _store->suspectCount() : 0;
    // The middle count is derived: 30 results with 4 suspect give 30, 26 and 4.
    return {
        segment("all", QStringLiteral("Tümü (%1)").arg(all)),
        segment("ok", QStringLiteral("Okundu (%1)").arg(all - suspect)),
        segment("suspect", QStringLiteral("Şüpheli (%1)").arg(suspect)),
    };
}

QString ResultsModel::emptyText() const {
    // Rows are filtered, hasResults is not. With 12 results and none suspect, the suspect filter
    // reports an empty filter rather than an empty session.
    if (_rows.rowCount() > 0) return {};
    return hasResults() ? QStringLiteral("Bu filtrede sonuç yok") : QStringLiteral("Henüz okunan kağıt yok");
}

int ResultsModel::choiceCount() const { return _store ? _store->activeTemplate().choiceCount : 0; }

QString ResultsModel::filterName() const {
    const auto it = std::ranges::find(kFilterNames, _filter, &FilterName::filter);
    return QString::fromLatin1(it->name);
}

void ResultsModel::setFilterName(const QString& name) {
    // An unknown name leaves the current filter in place.
    const auto it =
        std::ranges::find_if(kFilterNames, [&](const FilterName& f) { return name == QLatin1String(f.name); });
    if (it != std::end(kFilterNames)) setFilter(it->filter);
}

// Without a store the list becomes empty. The rows are replaced before changed is emitted, so that
// emptyText, read in response, already sees the new row count.
void ResultsModel::_refresh() {
    QList<QVariantMap> rows;
    if (_store) {
        for (const SheetResultPtr& result : _store->results()) {
            if (resultsFilterKeeps(_filter, *result)) rows.append(rowOf(*result));
        }
    }
    _rows.setRows(std::move(rows));
    emit changed();
}

// Counts every result in the store, including those the current filter hides, because clearing
// ignores the filter.
QString ResultsModel::clearSessionQuestion() const {
    const int count = _store ? _store->resultCount() : 0;
    return QStringLiteral("Oturumdaki %1 sonuç ve görüntüleri silinecek. Bu işlem geri alınamaz.").arg(count);
}

// The rows are not touched here; they follow when the store signals changed.
void ResultsModel::clearSession() {
    if (_store) _store->clearResults();
}

}  // namespace kavrix
