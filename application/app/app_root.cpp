/*
 * Makes the store, prepares the engine and gives the store to that engine's navigator, all in the
 * constructor. The window loads in a separate call, so its pages find the store in place.
 */
#include "app_root.h"

#include <QtQml/qqmlextensionplugin.h>

#include "sheet_image_provider.h"
#include "sources/omr_cache_retention.h"
#include "store_wiring.h"

Q_IMPORT_QML_PLUGIN(Kavrix_DesignSystemPlugin)

namespace kavrix {

namespace {

constexpr auto kMainWindowUrl = "qrc:/Kavrix/App/app/KavrixApp.qml";
// Static QML modules are found below the resource root.
constexpr auto kResourceImportPath = "qrc:/";

}  // namespace

AppRoot::AppRoot() : _store(makeWiredStore()) {
    _navigator = prepareEngine(_engine);
    _navigator->setStore(_store.get());
    startCacheRetentionSweep(imagePathsOf(_store->results()));
}

bool AppRoot::showMainWindow() {
    _engine.load(QUrl(QString::fromLatin1(kMainWindowUrl)));
    // load() returns nothing; a failed load shows only as an engine without root objects.
    return !_engine.rootObjects().isEmpty();
}

Navigator* AppRoot::prepareEngine(QQmlEngine& engine) {
    // Set first, because Navigator::of() compiles a snippet that imports Kavrix.App.
    engine.addImportPath(QString::fromLatin1(kResourceImportPath));
    SheetImageProvider::install(engine);
    return Navigator::of(engine);
}

}  // namespace kavrix
