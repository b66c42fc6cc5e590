#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace kavrix {

// One of the newest results on the home dashboard.
struct RecentResultRow {
    Q_GADGET
    QML_VALUE_TYPE(recentResultRow)
    Q_PROPERTY(QString resultId MEMBER resultId CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString pillLabel MEMBER pillLabel CONSTANT)
    Q_PROPERTY(int pillTone MEMBER pillTone CONSTANT)

public:
    QString resultId;
    // One letter.
    QString avatar;
    QString title;
    // "Kitapçık A · 3 işaretli · 1 boş"
    QString subtitle;
    QString pillLabel;
    // A PillTone value.
    int pillTone = 0;
};

}  // namespace kavrix
