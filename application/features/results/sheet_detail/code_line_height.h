#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickTextDocument>

namespace kavrix {

// The line height of the JSON code panel: a selectable text has no line height of its own, so it
// is set on the text's blocks.
class CodeLineHeight : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // 145 % of the font's line.
    static constexpr double kLineHeightPercent = 145;

    using QObject::QObject;

    Q_INVOKABLE static void apply(QQuickTextDocument* document);
};

}  // namespace kavrix
