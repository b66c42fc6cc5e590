/*
 * Turns a route name into a page: the route table gives the type name, the module's file table
 * gives its URL, and a cached component creates the object with its initial properties. open()
 * then shows a popup itself or records the page and asks the root window by signal to push it;
 * back() reverses that. One navigator is kept per engine in a static table, so C++ and QML share
 * the same object, and install() must have run before a route's page can be created.
 */
#include "navigator.h"

#include "module_qml_files.h"

#include <QtQml/qqml.h>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>

namespace kavrix {

namespace {

QHash<QString, Navigator::Route>& routeTable() {
    // A static inside the function is built on first use, so registerRoute() also works from a
    // static initialiser in another file.
    static QHash<QString, Navigator::Route> table = {
        {QStringLiteral("liveCamera"), {QStringLiteral("LiveCameraScanScreen"), QStringLiteral("Canlı Kamera")}},
        {QStringLiteral("singleImageScan"),
         {QStringLiteral("SingleImageScanScreen"), QStringLiteral("Tek Görsel Okuma")}},
        {QStringLiteral("batchFolderScan"), {QStringLiteral("BatchFolderScanScreen"), QStringLiteral("Klasör Okuma")}},
        {QStringLiteral("sheetDetail"), {QStringLiteral("SheetDetailScreen"), QStringLiteral("Kâğıt Detayı")}},
        {QStringLiteral("suspectResolver"),
         {QStringLiteral("SuspectResolverSheet"), QStringLiteral("Şüpheli İşaretler")}},
        {QStringLiteral("identityEditor"),
         {QStringLiteral("IdentityEditorDialog"), QStringLiteral("Kimlik Bilgileri")}},
        {QStringLiteral("exportActions"), {QStringLiteral("ExportActionsSheet"), QStringLiteral("Dışa Aktar")}},
        {QStringLiteral("cornerAdjust"), {QStringLiteral("CornerAdjustScreen"), QStringLiteral("Köşe Düzeltme")}},
        {QStringLiteral("results"), {QStringLiteral("ResultsScreen"), QStringLiteral("Sonuçlar")}},
        {QStringLiteral("formDefinition"), {QStringLiteral("FormDefinitionScreen"), QStringLiteral("Form Tanımla")}},
    };
    return table;
}

QHash<QQmlEngine*, Navigator*>& installedNavigators() {
    static QHash<QQmlEngine*, Navigator*> navigators;
    return navigators;
}

}  // namespace

Navigator::Navigator(QObject* parent) : QObject(parent) {}

Navigator* Navigator::create(QQmlEngine* qmlEngine, QJSEngine*) {
    Navigator* navigator = installedNavigators().value(qmlEngine);
    if (!navigator) {
        // Parented to the engine, so it is deleted with it.
        navigator = new Navigator(qmlEngine);
        install(qmlEngine, navigator);
    }
    // Keeps the QML engine from deleting an object that C++ also points to.
    QJSEngine::setObjectOwnership(navigator, QJSEngine::CppOwnership);
    return navigator;
}

void Navigator::install(QQmlEngine* engine, Navigator* navigator) {
    installedNavigators().insert(engine, navigator);
    navigator->_engine = engine;
    // Without this, a later engine created at the same address would be given a dangling
    // navigator.
    QObject::connect(engine, &QObject::destroyed, [engine] { installedNavigators().remove(engine); });
}

Navigator* Navigator::of(QQmlEngine& engine) {
    // The probe below therefore runs only until a navigator has been installed for the engine.
    if (Navigator* installed = installedNavigators().value(&engine)) return installed;
    // Importing the module once registers its types, the singleton among them.
    QQmlComponent probe(&engine);
    probe.setData("import QtQml\nimport Kavrix.App\nQtObject {}", QUrl());
    std::unique_ptr<QObject> probeObject(probe.create());
    const int typeId = qmlTypeId("Kavrix.App", 1, 0, "Navigator");
    Navigator* navigator = engine.singletonInstance<Navigator*>(typeId);
    if (navigator) install(&engine, navigator);
    return navigator;
}

// A name already in the table gets the new route.
void Navigator::registerRoute(const QString& name, const Route& route) { routeTable().insert(name, route); }

std::optional<Navigator::Route> Navigator::route(const QString& name) {
    const auto it = routeTable().constFind(name);
    if (it == routeTable().constEnd()) return std::nullopt;
    return *it;
}

void Navigator::setStore(KavrixStore* store) {
    if (store == _store) return;
    _store = store;
    emit storeChanged();
}

void Navigator::setPopupParent(QQuickItem* overlayParent) {
    if (overlayParent == _popupParent) return;
    _popupParent = overlayParent;
    emit popupParentChanged();
}

QString Navigator::title(const QString& routeName) const {
    const auto known = route(routeName);
    return known ? known->title : routeName;
}

void Navigator::showMessage(const QString& text) { emit messageRequested(text); }

QUrl Navigator::_pageUrl(const QString& routeName) const {
    const auto known = route(routeName);
    // An unknown route name is tried as a type name, so "ResultsScreen" finds the same page as
    // "results". If that fails too, the URL is empty and createPage() reports it.
    const QString typeName = known ? known->typeName : routeName;
    return moduleQmlFiles().value(typeName);
}

QObject* Navigator::createPage(const QString& routeName, const QVariantMap& arguments, QQuickItem* parent) {
    QQmlEngine* engine = _engine;
    // Null until install() has run, and again once the engine is gone.
    if (!engine) return nullptr;
    const QUrl url = _pageUrl(routeName);
    // Every route a screen opens is written in our own code, so one that names no page is a fault
    // of that code, not of the operator: it stops a debug build and opens nothing in a release one.
    if (url.isEmpty()) {
        qCritical().noquote() << "Navigator: no page for the route" << routeName;
        Q_ASSERT_X(false, "Navigator::createPage", "a route that names no page of Kavrix.App");
        return nullptr;
    }
    // A reference to the slot in the table, so the component made below is stored for the next
    // call. One that failed to load stays there too, and each later attempt logs its error again.
    QQmlComponent*& component = _components[url.toString()];
    // Loaded synchronously where possible, because createFromComponent() checks isReady() at once
    // and does not wait.
    if (!component) component = new QQmlComponent(engine, url, QQmlComponent::PreferSynchronous, this);
    return createFromComponent(component, arguments, parent);
}

QObject* Navigator::createFromComponent(QQmlComponent* component, const QVariantMap& arguments, QQuickItem* parent) {
    if (!component || !component->isReady()) {
        if (component) qWarning().noquote() << component->errorString();
        return nullptr;
    }
    // An inline component keeps the context it was written in (its ids); a file uses the parent's.
    QQmlContext* context = component->creationContext();
    if (!context && parent) context = qmlContext(parent);
    if (!context && _engine) context = _engine->rootContext();
    if (!context) return nullptr;
    // Creation is split in two so that the values are set before completeCreate() runs
    // Component.onCompleted, and required properties are filled in time.
    QObject* object = component->beginCreate(context);
    if (!object) return nullptr;
    QVariantMap initial;
    const auto offer = [&](const QString& name, const QVariant& value) {
        // An argument the page does not declare is dropped without a message.
        if (object->metaObject()->indexOfProperty(name.toUtf8().constData()) >= 0) initial.insert(name, value);
    };
    // Offered first, so an argument named "store" replaces it.
    offer(QStringLiteral("store"), QVariant::fromValue(_store.data()));
    for (auto it = arguments.constBegin(); it != arguments.constEnd(); ++it) offer(it.key(), it.value());
    component->setInitialProperties(object, initial);
    // Sets the visual parent only; the caller still has to see to the object's deletion.
    if (auto* item = qobject_cast<QQuickItem*>(object); item && parent) item->setParentItem(parent);
    component->completeCreate();
    return object;
}

void Navigator::open(const QString& routeName, const QVariantMap& arguments) {
    QObject* page = createPage(routeName, arguments, nullptr);
    if (!page) return;
    // The popup class has no public C++ header, so it is recognised by name; inherits() also
    // accepts types derived from it, such as Dialog.
    if (page->inherits("QQuickPopup")) {
        _showPopup(page);
        return;
    }
    auto* item = qobject_cast<QQuickItem*>(page);
    if (!item) {
        // Neither a popup nor an item, so there is no way to show it and it is discarded.
        page->deleteLater();
        return;
    }
    push(item);
}

void Navigator::push(QQuickItem* page) {
    // Recorded before the signals, so a slot already reads the new depth.
    _pages.append(page);
    emit depthChanged();
    emit pushRequested(page);
}

void Navigator::back() {
    if (_pages.isEmpty()) return;
    // Held in a QPointer because a slot of popRequested() may delete the page itself. The deletion
    // comes last and is deferred, so the stack can let go of the page first.
    QPointer<QObject> top = _pages.takeLast();
    emit popRequested();
    emit depthChanged();
    if (top) top->deleteLater();
}

// The window the operator works in: the focused one, else the first visible Qt Quick window.
QQuickItem* Navigator::_activeWindowContent() const {
    if (auto* focused = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow())) return focused->contentItem();
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quickWindow = qobject_cast<QQuickWindow*>(window);
        if (quickWindow && quickWindow->isVisible()) return quickWindow->contentItem();
    }
    return nullptr;
}

void Navigator::_showPopup(QObject* popup) {
    // Gives the popup an owner until it closes.
    popup->setParent(this);
    QQuickItem* parentItem = _popupParent ? _popupParent.data() : _activeWindowContent();
    // Set before open(), because a popup needs an item in a window to appear in. It is set by
    // name, as the class is not public.
    if (parentItem) popup->setProperty("parent", QVariant::fromValue<QQuickItem*>(parentItem));
    // A popup serves one opening: closing it deletes it, and the next open() creates another. The
    // string form of connect needs no class declaration.
    connect(popup, SIGNAL(closed()), popup, SLOT(deleteLater()));
    QMetaObject::invokeMethod(popup, "open");
}

}  // namespace kavrix
