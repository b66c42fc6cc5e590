/*
 * Feeds the settings screen from the store and passes the operator's choices back to it. Values
 * are read from the store on each call rather than cached here, and every store access allows for
 * a missing store by falling back to a default or doing nothing.
 */
#include "settings_view_model.h"

#include <QThread>
#include <QVariantMap>

namespace kavrix {

namespace {

#if defined(Q_OS_MACOS)
constexpr auto kPlatformName = "macOS";
#elif defined(Q_OS_WIN)
constexpr auto kPlatformName = "Windows";
#else
constexpr auto kPlatformName = "Linux";
#endif

}  // namespace

KavrixOptions SettingsViewModel::themeSegments() {
    const auto segment = [](KavrixStore::ThemeMode mode, const char* label) {
        return KavrixOption{.value = static_cast<int>(mode), .label = QString::fromUtf8(label)};
    };
    // This is the display order, not the enum's; each segment carries its mode as value, so
    // selection must go by value, not position.
    return {segment(KavrixStore::ThemeMode::system, "Sistem"), segment(KavrixStore::ThemeMode::light, "Açık"),
            segment(KavrixStore::ThemeMode::dark, "Koyu")};
}

int SettingsViewModel::themeMode() const {
    return static_cast<int>(store() ? store()->themeMode() : KavrixStore::ThemeMode::light);
}

void SettingsViewModel::chooseThemeMode(int mode) {
    if (!store()) return;
    // The number comes from outside as a plain int. The check relies on light being the lowest
    // mode and system the highest; a mode added beyond them would be ignored.
    if (mode < static_cast<int>(KavrixStore::ThemeMode::light) ||
        mode > static_cast<int>(KavrixStore::ThemeMode::system)) {
        return;
    }
    store()->setThemeMode(static_cast<KavrixStore::ThemeMode>(mode));
}

QString SettingsViewModel::webhookSubtitle() const {
    const QString url = webhookUrl();
    return url.isEmpty() ? QStringLiteral("POST · Bearer Token tanımlanmadı") : url;
}

QString SettingsViewModel::webhookButtonText() const {
    return webhookUrl().isEmpty() ? QStringLiteral("Ayarla") : QStringLiteral("Düzenle");
}

QString SettingsViewModel::webhookUrl() const { return store() ? store()->webhookUrl() : QString(); }

QString SettingsViewModel::webhookToken() const { return store() ? store()->webhookToken() : QString(); }

void SettingsViewModel::saveWebhook(const QString& token, const QString& url) {
    // Both arguments are strings, so the compiler would not notice them swapped: token first, then
    // url.
    if (store()) store()->updateWebhook(token, url);
}

QString SettingsViewModel::tokenKeepingNote() const {
    if (!store() || store()->webhookTokenKept()) return {};
    return QStringLiteral(
        "Sistem anahtar zinciri yanıt vermiyor: Bearer Token yalnızca bu oturum boyunca tutulur, "
        "uygulama kapanınca yeniden girilmelidir.");
}

QString SettingsViewModel::processorSubtitle() {
    // Eight logical cores on Linux read "8 mantıksal çekirdek · Linux".
    return QStringLiteral("%1 mantıksal çekirdek · %2")
        .arg(QThread::idealThreadCount())
        .arg(QString::fromLatin1(kPlatformName));
}

}  // namespace kavrix
