#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace kavrix {

// Our icon artwork: SVG path data on a 24 × 24 grid, drawn with the odd-even fill rule so that
// nested outlines cut holes. KavrixIcon.qml paints it in any colour and size.
class KavrixIcons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double gridSize READ gridSize CONSTANT)

public:
    static constexpr double kGridSize = 24;

    using QObject::QObject;

    double gridSize() const { return kGridSize; }

    // Path data for an icon name; an unknown name gives an empty path (nothing drawn).
    Q_INVOKABLE static QString path(const QString& name);
};

}  // namespace kavrix
