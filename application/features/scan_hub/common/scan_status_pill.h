#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace kavrix {

// The three tones of a status pill, in the order of the pill control's PillTone.
enum class StatusTone { ok, warn, info };

// The PillTone value of a tone, for the pill in QML.
inline int pillToneValue(StatusTone tone) { return static_cast<int>(tone); }

// A short status word with its tone, as shown in a pill; an empty label shows no word.
struct StatusPill {
    Q_GADGET
    QML_VALUE_TYPE(statusPill)
    Q_PROPERTY(QString label MEMBER label)
    // A PillTone value.
    Q_PROPERTY(int tone READ pillTone)

public:
    QString label;
    StatusTone tone = StatusTone::ok;

    int pillTone() const { return pillToneValue(tone); }
    bool operator==(const StatusPill&) const = default;
};

}  // namespace kavrix
