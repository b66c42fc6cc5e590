#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include "bootstrap/kavrix_store.h"
#include "kavrix_theme.h"

namespace kavrix {

// Keeps the theme on the store's theme mode; the theme blends to the new colours by itself.
class ThemeFollower : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kavrix::KavrixStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(kavrix::KavrixTheme* theme READ theme WRITE setTheme NOTIFY themeChanged)

public:
    explicit ThemeFollower(QObject* parent = nullptr) : QObject(parent) {}

    KavrixStore* store() const { return _store; }
    void setStore(KavrixStore* store);
    KavrixTheme* theme() const { return _theme; }
    void setTheme(KavrixTheme* theme);

    static KavrixTheme::Mode themeModeFor(KavrixStore::ThemeMode mode);

signals:
    void storeChanged();
    void themeChanged();

private:
    void _apply();

    QPointer<KavrixStore> _store;
    QPointer<KavrixTheme> _theme;
};

}  // namespace kavrix
