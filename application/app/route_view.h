#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>

namespace kavrix {

// Shows the page of a Navigator route in place, filling this item: the shell's tabs use it for
// screens that come from other folders.
class RouteView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString route READ route WRITE setRoute NOTIFY routeChanged)
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(QQuickItem* page READ page NOTIFY pageChanged)

public:
    explicit RouteView(QQuickItem* parent = nullptr);

    QString route() const { return _route; }
    void setRoute(const QString& route);
    QVariantMap arguments() const { return _arguments; }
    void setArguments(const QVariantMap& arguments);
    QQuickItem* page() const { return _page; }

signals:
    void routeChanged();
    void argumentsChanged();
    void pageChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void _rebuild();

    QString _route;
    QVariantMap _arguments;
    QPointer<QQuickItem> _page;
};

}  // namespace kavrix
