#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace kavrix {

// One corner's chip under the corner editor: its name and, once the image size is known, its pixel.
struct CornerChipItem {
    Q_GADGET
    QML_VALUE_TYPE(cornerChipItem)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString wideText MEMBER wideText CONSTANT)
    Q_PROPERTY(QString narrowText MEMBER narrowText CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    // "Sol Üst"
    QString label;
    // "Sol Üst  621, 175"
    QString wideText;
    // "Sol Üst 621, 175"
    QString narrowText;
    bool selected = false;
};

}  // namespace kavrix
