#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include "bootstrap/kavrix_store.h"

namespace kavrix {

// The one way a screen opens another: Navigator.open("sheetDetail", {resultId: id}).
//
// A route names a QML type of the Kavrix.App module (anywhere under application/). The page is
// created with the store in its `store` property and each argument in the property of that name,
// when the page declares them. A page whose root is a Popup (dialog, bottom sheet) opens over
// the current screen; any other page is pushed on the root stack and Navigator.back() returns.
// A route that names no QML type of the module is a programming error: it asserts in a debug
// build and, in a release one, logs the error and opens nothing.
//
// Routes known from the start are listed in navigator.cpp; a screen developer may add one with
// Navigator::registerRoute from C++ (e.g. a static initialiser next to the page's view-model).
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(kavrix::KavrixStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
    // The item that dialogs and sheets opened by a route are parented to; without one, the
    // content of the window the operator works in.
    Q_PROPERTY(QQuickItem* popupParent READ popupParent WRITE setPopupParent NOTIFY popupParentChanged)

public:
    struct Route {
        QString typeName;
        QString title;
    };

    explicit Navigator(QObject* parent = nullptr);

    // The engine's singleton: the navigator installed for that engine, else a new one.
    static Navigator* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);
    static void install(QQmlEngine* engine, Navigator* navigator);
    // The engine's own `Navigator` singleton (Qt 6.4 makes it with the default constructor),
    // installed for that engine so that C++ and QML share it.
    static Navigator* of(QQmlEngine& engine);

    static void registerRoute(const QString& name, const Route& route);
    static std::optional<Route> route(const QString& name);

    KavrixStore* store() const { return _store; }
    void setStore(KavrixStore* store);
    int depth() const { return static_cast<int>(_pages.size()); }

    QQuickItem* popupParent() const { return _popupParent; }
    void setPopupParent(QQuickItem* overlayParent);

    Q_INVOKABLE void open(const QString& routeName, const QVariantMap& arguments = {});
    Q_INVOKABLE void back();
    // Puts a page made elsewhere on the root stack, as open() does with a route's page (the
    // screenshot scenes use it, so that pages show their back control).
    void push(QQuickItem* page);
    Q_INVOKABLE QString title(const QString& routeName) const;
    // A transient message at the bottom of the window.
    Q_INVOKABLE void showMessage(const QString& text);

    // Creates the page of a route with the store and the arguments set, without showing it;
    // nullptr when it cannot be created. The caller owns the object.
    QObject* createPage(const QString& routeName, const QVariantMap& arguments, QQuickItem* parent);
    // Same for any component (the screenshot scenes use it).
    QObject* createFromComponent(QQmlComponent* component, const QVariantMap& arguments, QQuickItem* parent);

signals:
    void storeChanged();
    void depthChanged();
    void popupParentChanged();
    void messageRequested(const QString& text);
    // The root window pushes the page on its stack, and pops the top page.
    void pushRequested(QQuickItem* page);
    void popRequested();

private:
    QUrl _pageUrl(const QString& routeName) const;
    void _showPopup(QObject* popup);
    QQuickItem* _activeWindowContent() const;

    QPointer<QQmlEngine> _engine;
    QPointer<KavrixStore> _store;
    QPointer<QQuickItem> _popupParent;
    QList<QPointer<QObject>> _pages;
    QHash<QString, QQmlComponent*> _components;
};

}  // namespace kavrix
