#pragma once

#include <QObject>
#include <QQmlApplicationEngine>

#include <memory>

#include "bootstrap/kavrix_store.h"
#include "navigator.h"

namespace kavrix {

// What the application holds for its whole life: the one store, wired to the real rescan and
// sync sources, the QML engine and the navigator that every screen opens pages through.
class AppRoot {
public:
    AppRoot();

    KavrixStore& store() { return *_store; }
    QQmlApplicationEngine& engine() { return _engine; }
    Navigator& navigator() { return *_navigator; }

    // Opens the main window on the "Özet" tab; false when the interface could not be loaded.
    bool showMainWindow();

    // The import path of an engine that shows Kavrix.App types, and its navigator.
    static Navigator* prepareEngine(QQmlEngine& engine);

private:
    // Declared before the engine so that it outlives every binding that reads it.
    std::unique_ptr<KavrixStore> _store;
    QQmlApplicationEngine _engine;
    Navigator* _navigator = nullptr;
};

}  // namespace kavrix
