/*
 * Moves the subscription from the old store to the new one, then emits both signals so bindings
 * read again.
 */
#include "store_listener.h"

namespace kavrix {

void StoreListener::setStore(KavrixStore* store) {
    if (store == _store) return;
    if (_store) disconnect(_store, nullptr, this, nullptr);
    _store = store;
    if (_store) connect(_store, &KavrixStore::changed, this, &StoreListener::changed);
    emit storeChanged();
    emit changed();
}

}  // namespace kavrix
