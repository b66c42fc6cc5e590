#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QVariantAnimation>

#include "kavrix_tokens.h"

namespace kavrix {

// The theme the whole interface draws with: the mode chosen in the settings, the token set it
// resolves to, and the 200 ms blend between the light and the dark set when the mode changes.
class KavrixTheme : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(bool systemDark READ systemDark WRITE setSystemDark NOTIFY darkChanged)
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)
    Q_PROPERTY(kavrix::KavrixTokens tokens READ tokens NOTIFY tokensChanged)
    Q_PROPERTY(kavrix::KavrixTokens lightTokens READ lightTokens CONSTANT)
    Q_PROPERTY(kavrix::KavrixTokens darkTokens READ darkTokens CONSTANT)

public:
    enum Mode { Light, Dark, System };
    Q_ENUM(Mode)

    static constexpr int kSwitchDurationMs = 200;

    explicit KavrixTheme(QObject* parent = nullptr);

    Mode mode() const { return _mode; }
    void setMode(Mode mode);
    bool systemDark() const { return _systemDark; }
    void setSystemDark(bool dark);
    bool isDark() const;
    KavrixTokens tokens() const { return _tokens; }
    KavrixTokens lightTokens() const { return KavrixTokens::light(); }
    KavrixTokens darkTokens() const { return KavrixTokens::dark(); }

    // Jumps to the end of a running theme blend (pictures and tests want the settled colours).
    Q_INVOKABLE void finishTransition();

    // Colour helpers for bindings: a colour at an opacity, and a colour part of the way to another.
    Q_INVOKABLE static QColor alpha(const QColor& color, double opacity);
    Q_INVOKABLE static QColor mix(const QColor& from, const QColor& to, double t);

    // The helpers below take the tokens as an argument so that a binding calling them follows the
    // theme blend.
    // ok = success, warn = warning, info = accent (PillTone values).
    Q_INVOKABLE static QColor toneColor(const kavrix::KavrixTokens& tokens, int tone);
    // Text or an icon in `text` on `background`: the token itself where it reaches 4.5 : 1, else a
    // darker (lighter on dark) variant of its hue (readable_colors.h).
    Q_INVOKABLE static QColor readableOn(const QColor& text, const QColor& background);
    // A filled control's background under `content` (white text): the same rule for the fill.
    Q_INVOKABLE static QColor fillUnder(const QColor& fill, const QColor& content);
    // Text of a tone on its own tint: a pill's label on the tone at 12 % over the surface.
    Q_INVOKABLE static QColor toneTextOnTint(const kavrix::KavrixTokens& tokens, const QColor& tone, double tint);
    // Content colour of a pill segment: the disabled colour wins over the selected one.
    Q_INVOKABLE static QColor segmentContentColor(const kavrix::KavrixTokens& tokens, bool dark, bool enabled,
                                                  bool selected);

signals:
    void modeChanged();
    void darkChanged();
    void tokensChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _startBlend();
    void _applyDarkness(double darkness);

    Mode _mode = Light;
    bool _systemDark = false;
    double _darkness = 0;
    KavrixTokens _tokens = KavrixTokens::light();
    QVariantAnimation _blend;
};

}  // namespace kavrix
