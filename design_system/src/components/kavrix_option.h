#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

namespace kavrix {

// One choice of a segmented control, a combo box or a row of tabs. The value is what the control
// reports when the choice is taken; the other fields are what the control shows.
struct KavrixOption {
    Q_GADGET
    QML_VALUE_TYPE(kavrixOption)
    Q_PROPERTY(QVariant value MEMBER value)
    Q_PROPERTY(QString label MEMBER label)
    // Shown instead of the label where the control is short of room; empty keeps the label.
    Q_PROPERTY(QString shortLabel MEMBER shortLabel)
    // An icon name of KavrixIcon; empty shows none.
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(bool enabled MEMBER enabled)
    // For a row of tabs that keeps its own selection.
    Q_PROPERTY(bool selected MEMBER selected)
    // A count shown beside the label; 0 shows none.
    Q_PROPERTY(int count MEMBER count)

public:
    QVariant value;
    QString label;
    QString shortLabel;
    QString icon;
    bool enabled = true;
    bool selected = false;
    int count = 0;

    bool operator==(const KavrixOption&) const = default;
};

using KavrixOptions = QList<KavrixOption>;

}  // namespace kavrix
