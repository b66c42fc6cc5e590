/*
 * Holds the ready-to-show texts and flags of one template card as a QML value type. The properties
 * are CONSTANT and announce no change, so a changed template reaches the screen through a new
 * item.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace kavrix {

// One template card of the exams screen.
struct TemplateCardItem {
    // Q_GADGET gives properties without QObject identity, so items can be copied; it also leaves a
    // private section open, hence the public: before the members.
    Q_GADGET
    QML_VALUE_TYPE(templateCardItem)
    Q_PROPERTY(QString templateId MEMBER templateId CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString familyLabel MEMBER familyLabel CONSTANT)
    Q_PROPERTY(bool active MEMBER active CONSTANT)
    Q_PROPERTY(int pillTone MEMBER pillTone CONSTANT)
    Q_PROPERTY(QString paperLabel MEMBER paperLabel CONSTANT)
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    Q_PROPERTY(bool hasLayout MEMBER hasLayout CONSTANT)

public:
    QString templateId;
    QString title;
    // "4-Köşe Fiducial"
    QString familyLabel;
    bool active = false;
    // A PillTone value.
    int pillTone = 0;
    QString paperLabel;
    // "40 Soru · 5 Şık"
    QString countText;
    bool hasLayout = false;
};

}  // namespace kavrix
