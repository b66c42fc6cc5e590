#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>

namespace kavrix {

// A photographed answer sheet for the screenshots of the corner screen, drawn once into the
// temporary directory, with its corners as read and as a crossed quad.
class CornerAdjustDemo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString imagePath READ imagePath CONSTANT)
    Q_PROPERTY(QList<QPointF> paperCorners READ paperCorners CONSTANT)
    Q_PROPERTY(QList<QPointF> crossedCorners READ crossedCorners CONSTANT)

public:
    using QObject::QObject;

    static QString imagePath();
    static QList<QPointF> paperCorners();
    // The bottom corners swapped: a bow-tie.
    static QList<QPointF> crossedCorners();
};

}  // namespace kavrix
