#include "unfinished_run_offer.h"

namespace kavrix {

UnfinishedRunOffer::UnfinishedRunOffer(KavrixStore* store, std::vector<OmrSheetResult> records, QObject* parent)
    : QObject(parent), _store(store), _records(std::move(records)) {}

QString UnfinishedRunOffer::message() const {
    return QStringLiteral("Yarım kalan tarama bulundu: %1 kağıt. Sonuçlara eklensin mi?").arg(_records.size());
}

void UnfinishedRunOffer::accept() {
    // The store takes them as a run's hand-over, which also empties the journal.
    if (_store) _store->addResults(std::exchange(_records, {}));
}

void UnfinishedRunOffer::decline() {
    std::vector<std::string> ids;
    for (const OmrSheetResult& record : std::exchange(_records, {})) ids.push_back(record.id);
    if (_store) _store->dropRunRecords(ids);
}

}  // namespace kavrix
