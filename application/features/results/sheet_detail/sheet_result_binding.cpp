/*
 * Binds a view-model to one result of the store: a new store, a new id and a change announced by
 * the store all end in refresh(), which makes readers look the result up again.
 */
#include "sheet_result_binding.h"

namespace kavrix {

SheetResultBinding::SheetResultBinding(QObject* parent) : QObject(parent) {}

void SheetResultBinding::setStore(KavrixStore* store) {
    if (store == _store) return;
    // Otherwise changes in the old store would go on refreshing this object.
    if (_store) disconnect(_store, nullptr, this, nullptr);
    _store = store;
    if (_store) connect(_store, &KavrixStore::changed, this, [this] { refresh(); });
    emit storeChanged();
    refresh();
}

void SheetResultBinding::setResultId(const QString& resultId) {
    if (resultId == _resultId) return;
    _resultId = resultId;
    emit resultIdChanged();
    refresh();
}

SheetResultPtr SheetResultBinding::result() const { return _store ? _store->resultById(_resultId) : nullptr; }

void SheetResultBinding::refresh() { emit changed(); }

}  // namespace kavrix
