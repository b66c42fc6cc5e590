/*
 * Pushes the store's theme mode into the theme at each store change and whenever either object is
 * set, so the two may be assigned in any order.
 */
#include "theme_follower.h"

namespace kavrix {

void ThemeFollower::setStore(KavrixStore* store) {
    if (store == _store) return;
    if (_store) disconnect(_store, nullptr, this, nullptr);
    _store = store;
    if (_store) connect(_store, &KavrixStore::changed, this, &ThemeFollower::_apply);
    emit storeChanged();
    _apply();
}

void ThemeFollower::setTheme(KavrixTheme* theme) {
    if (theme == _theme) return;
    _theme = theme;
    emit themeChanged();
    _apply();
}

KavrixTheme::Mode ThemeFollower::themeModeFor(KavrixStore::ThemeMode mode) {
    switch (mode) {
        case KavrixStore::ThemeMode::dark:
            return KavrixTheme::Dark;
        case KavrixStore::ThemeMode::system:
            return KavrixTheme::System;
        // Light shares the final return, so a value outside the enum gives Light too.
        case KavrixStore::ThemeMode::light:
            break;
    }
    return KavrixTheme::Light;
}

void ThemeFollower::_apply() {
    // Either pointer is null before it is set and after its object is destroyed.
    if (_store && _theme) _theme->setMode(themeModeFor(_store->themeMode()));
}

}  // namespace kavrix
