#pragma once

#include "bootstrap/kavrix_store.h"

namespace kavrix::testing {

// Counts the store's change notifications.
class ChangeCounter {
public:
    explicit ChangeCounter(const KavrixStore& store) {
        QObject::connect(&store, &KavrixStore::changed, &store, [this] { ++_count; });
    }

    int count() const { return _count; }
    // The number of notifications since the last call.
    int take() { return std::exchange(_count, 0); }

private:
    int _count = 0;
};

}  // namespace kavrix::testing
