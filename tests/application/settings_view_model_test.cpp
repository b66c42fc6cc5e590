/*
 * Checks the settings screen's view model against a real store. Saved values pass through the view
 * model into the store, and the card texts are then derived from what the store holds. The fixture
 * counts the store's change signals, so tests can tell a save that notifies from a rejected value
 * that must stay silent.
 */
#include <gtest/gtest.h>

#include "bootstrap/kavrix_store.h"
#include "settings_view_model.h"

namespace kavrix {
namespace {

class SettingsViewModelTest : public ::testing::Test {
protected:
    SettingsViewModelTest() {
        _settings.setStore(&_store);
        // Connected after setStore, so the count covers only what a test does itself.
        QObject::connect(&_store, &KavrixStore::changed, [this] { ++_notifications; });
    }

    KavrixStore _store;
    SettingsViewModel _settings;
    int _notifications = 0;
};

TEST_F(SettingsViewModelTest, WebhookCardTextsFollowTheStoredAddress) {
    EXPECT_EQ(_settings.webhookSubtitle(), QStringLiteral("POST · Bearer Token tanımlanmadı"));
    EXPECT_EQ(_settings.webhookButtonText(), QStringLiteral("Ayarla"));

    // Both texts are trimmed before they are stored: " secret " is kept as "secret", and the
    // address loses its outer spaces too.
    _settings.saveWebhook(QStringLiteral(" secret "), QStringLiteral(" https://lms.example.edu/omr/webhook "));
    EXPECT_EQ(_settings.webhookSubtitle(), QStringLiteral("https://lms.example.edu/omr/webhook"));
    EXPECT_EQ(_settings.webhookButtonText(), QStringLiteral("Düzenle"));
    EXPECT_EQ(_store.webhookToken(), QStringLiteral("secret"));

    // An address of spaces alone trims to nothing, which clears the stored one and brings the
    // button back to its first label.
    _settings.saveWebhook(QString(), QStringLiteral("   "));
    EXPECT_EQ(_store.webhookUrl(), QString());
    EXPECT_EQ(_settings.webhookButtonText(), QStringLiteral("Ayarla"));
}

TEST_F(SettingsViewModelTest, SaysWhenTheTokenLivesOnlyForTheSession) {
    // A new store counts the token as kept, so there is no note until it is told otherwise.
    EXPECT_EQ(_settings.tokenKeepingNote(), QString());
    _store.setWebhookTokenKept(false);
    EXPECT_TRUE(_settings.tokenKeepingNote().contains(QStringLiteral("yalnızca bu oturum")));
    _store.setWebhookTokenKept(true);
    EXPECT_EQ(_settings.tokenKeepingNote(), QString());
}

TEST_F(SettingsViewModelTest, SavingAlwaysNotifiesEvenWithUnchangedTexts) {
    _settings.saveWebhook(QString(), QString());
    _settings.saveWebhook(QString(), QString());
    // Neither save alters a value, yet each one must emit exactly one change.
    EXPECT_EQ(_notifications, 2);
}

TEST_F(SettingsViewModelTest, ThemeSegmentsChooseTheStoresThemeMode) {
    const KavrixOptions segments = SettingsViewModel::themeSegments();
    ASSERT_EQ(segments.size(), 3);
    const struct {
        const char* label;
        KavrixStore::ThemeMode mode;
    } expected[] = {{"Sistem", KavrixStore::ThemeMode::system},
                    {"Açık", KavrixStore::ThemeMode::light},
                    {"Koyu", KavrixStore::ThemeMode::dark}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(segments[i].label, QString::fromUtf8(expected[i].label));
        // Uses the number carried by the segment itself, as a click would, so a label paired with
        // the wrong mode fails here.
        _settings.chooseThemeMode(segments[i].value.toInt());
        EXPECT_EQ(_store.themeMode(), expected[i].mode);
        EXPECT_EQ(_settings.themeMode(), static_cast<int>(expected[i].mode));
    }
}

TEST_F(SettingsViewModelTest, AnUnknownThemeValueChangesNothing) {
    _settings.chooseThemeMode(42);
    // 42 belongs to no mode, so the store stays on light, its starting mode, and emits nothing.
    EXPECT_EQ(_store.themeMode(), KavrixStore::ThemeMode::light);
    EXPECT_EQ(_notifications, 0);
}

}  // namespace
}  // namespace kavrix
