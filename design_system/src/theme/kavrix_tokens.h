#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QVariant>

namespace kavrix {

// The thirteen named colours every screen takes its meaning from. One set per theme; the
// animated theme switch draws the sets in between with lerp.
struct KavrixTokens {
    Q_GADGET
    QML_VALUE_TYPE(kavrixTokens)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor surfaceAlt MEMBER surfaceAlt CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QColor textPrimary MEMBER textPrimary CONSTANT)
    Q_PROPERTY(QColor textMuted MEMBER textMuted CONSTANT)
    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor success MEMBER success CONSTANT)
    Q_PROPERTY(QColor warning MEMBER warning CONSTANT)
    Q_PROPERTY(QColor navy MEMBER navy CONSTANT)
    Q_PROPERTY(QColor navyDeep MEMBER navyDeep CONSTANT)
    Q_PROPERTY(QColor primarySoft MEMBER primarySoft CONSTANT)

public:
    QColor background;
    QColor surface;
    QColor surfaceAlt;
    QColor border;
    QColor textPrimary;
    QColor textMuted;
    QColor primary;
    QColor accent;
    QColor success;
    QColor warning;
    QColor navy;
    QColor navyDeep;
    QColor primarySoft;

    static KavrixTokens light();
    static KavrixTokens dark();

    // Every colour interpolated per channel, alpha included; t = 0 gives this set, t = 1 the other.
    KavrixTokens lerp(const KavrixTokens& other, double t) const;
    // Same, for a theme extension of unknown kind: anything that is not a token set leaves this one.
    Q_INVOKABLE kavrix::KavrixTokens lerp(const QVariant& other, double t) const;

    // The tokens a theme carries as its extension; a theme without them gets the dark set.
    static KavrixTokens fromExtension(const QVariant& extension);

    bool operator==(const KavrixTokens&) const = default;
};

}  // namespace kavrix
