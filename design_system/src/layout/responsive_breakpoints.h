#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "kavrix_layout_size.h"

namespace kavrix {

// One rule for narrow and wide layouts, on the window width in logical pixels only.
class ResponsiveBreakpoints : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double desktopMinWidth READ desktopMinWidth CONSTANT)
    Q_PROPERTY(double tabletMinWidth READ tabletMinWidth CONSTANT)

public:
    static constexpr double kDesktopMinWidth = 1024;
    static constexpr double kTabletMinWidth = 600;

    using QObject::QObject;

    static KavrixLayoutSize::Value sizeFor(double windowWidth);
    Q_INVOKABLE kavrix::KavrixLayoutSize::Value of(double windowWidth) const { return sizeFor(windowWidth); }

    double desktopMinWidth() const { return kDesktopMinWidth; }
    double tabletMinWidth() const { return kTabletMinWidth; }
};

}  // namespace kavrix
