#pragma once

#include <QString>

namespace kavrix {

// The three tones of a status pill, in the order of the pill control's PillTone.
enum class StatusTone { ok, warn, info };

// The PillTone value of a tone, for the pill in QML.
inline int pillToneValue(StatusTone tone) { return static_cast<int>(tone); }

// A short status word with its tone, as shown in a pill.
struct StatusPill {
    QString label;
    StatusTone tone = StatusTone::ok;

    bool operator==(const StatusPill&) const = default;
};

} // namespace kavrix
