/*
 * Keeps one page, built by the Navigator from a route and its arguments, sized to this item. The
 * setters, componentComplete and geometryChange all act on that page, and _rebuild replaces it.
 */
#include "route_view.h"

#include <QQmlEngine>

#include "navigator.h"

namespace kavrix {

RouteView::RouteView(QQuickItem* parent) : QQuickItem(parent) {}

void RouteView::setRoute(const QString& route) {
    if (route == _route) return;
    _route = route;
    emit routeChanged();
    // Until the declaration is complete the setters only store values, so an initial route and
    // arguments lead to a single build in componentComplete.
    if (isComponentComplete()) _rebuild();
}

void RouteView::setArguments(const QVariantMap& arguments) {
    if (arguments == _arguments) return;
    _arguments = arguments;
    emit argumentsChanged();
    if (isComponentComplete()) _rebuild();
}

void RouteView::componentComplete() {
    QQuickItem::componentComplete();
    _rebuild();
}

void RouteView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (_page) _page->setSize(newGeometry.size());
}

void RouteView::_rebuild() {
    // Deletion is deferred because the change of route may come from a handler of the old page
    // itself.
    if (_page) _page->deleteLater();
    _page = nullptr;
    QQmlEngine* engine = qmlEngine(this);
    if (!engine || _route.isEmpty()) {
        emit pageChanged();
        return;
    }
    Navigator* navigator = Navigator::create(engine, engine);
    QObject* created = navigator->createPage(_route, _arguments, this);
    _page = qobject_cast<QQuickItem*>(created);
    if (!_page && created) created->deleteLater();
    if (_page) {
        // Keeps the QML garbage collector from deleting the page; the parent set next deletes it
        // with this item.
        QQmlEngine::setObjectOwnership(_page, QQmlEngine::CppOwnership);
        _page->setParent(this);
        _page->setSize(size());
    }
    emit pageChanged();
}

}  // namespace kavrix
