#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kavrix {

// Icon artwork the review screens need beyond the design system's set: SVG path data on the
// same 24 × 24 grid, drawn with the odd-even rule (ReviewIcon.qml).
class ReviewIcons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Empty for a name this set does not have.
    Q_INVOKABLE static QString path(const QString& name);
};

} // namespace kavrix
