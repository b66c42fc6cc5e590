#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

namespace kavrix {

// One lettered circle of the resolver's preview strip, in the colours the reading gives it.
struct SuspectPreviewCircle {
    Q_GADGET
    QML_VALUE_TYPE(suspectPreviewCircle)
    Q_PROPERTY(QString letter MEMBER letter)
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(QColor border MEMBER border)
    Q_PROPERTY(QColor letterColor MEMBER letterColor)

public:
    QString letter;
    QColor fill;
    QColor border;
    QColor letterColor;

    bool operator==(const SuspectPreviewCircle&) const = default;
};

}  // namespace kavrix
