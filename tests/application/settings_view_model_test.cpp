/*
 * Drives the settings view model against a real store and checks both directions: texts read from
 * the store, and edits that must land in it. The fixture wires the two together and counts the
 * store's change signal, so a test can tell a write that notified from an input that was dropped.
 */
#include <gtest/gtest.h>

#include "bootstrap/kavrix_store.h"
#include "settings_view_model.h"

namespace kavrix {
namespace {

class SettingsViewModelTest : public ::testing::Test {
 protected:
  SettingsViewModelTest() {
    settings.setStore(&store);
    // The store is a member of the same fixture, so the connection ends with it and the captured
    // pointer stays valid.
    QObject::connect(&store, &KavrixStore::changed, [this] { ++notifications; });
  }

  KavrixStore store;
  SettingsViewModel settings;
  int notifications = 0;
};

TEST_F(SettingsViewModelTest, WebhookCardTextsFollowTheStoredAddress) {
  EXPECT_EQ(settings.webhookSubtitle(), QStringLiteral("POST · Bearer Token tanımlanmadı"));
  EXPECT_EQ(settings.webhookButtonText(), QStringLiteral("Ayarla"));

  // The token comes first and the address second; both carry outer blanks that must not reach the
  // store.
  settings.saveWebhook(QStringLiteral(" secret "), QStringLiteral(" https://lms.example.edu/omr/webhook "));
  EXPECT_EQ(settings.webhookSubtitle(), QStringLiteral("https://lms.example.edu/omr/webhook"));
  EXPECT_EQ(settings.webhookButtonText(), QStringLiteral("Düzenle"));
  EXPECT_EQ(store.webhookToken(), QStringLiteral("secret"));

  // An address of blanks alone is trimmed to nothing, which puts the card back into its unset
  // state.
  settings.saveWebhook(QString(), QStringLiteral("   "));
  EXPECT_EQ(store.webhookUrl(), QString());
  EXPECT_EQ(settings.webhookButtonText(), QStringLiteral("Ayarla"));
}

TEST_F(SettingsViewModelTest, SaysWhenTheTokenLivesOnlyForTheSession) {
  EXPECT_EQ(settings.tokenKeepingNote(), QString());
  store.setWebhookTokenKept(false);
  EXPECT_TRUE(settings.tokenKeepingNote().contains(QStringLiteral("yalnızca bu oturum")));
  store.setWebhookTokenKept(true);
  EXPECT_EQ(settings.tokenKeepingNote(), QString());
}

TEST_F(SettingsViewModelTest, SavingAlwaysNotifiesEvenWithUnchangedTexts) {
  settings.saveWebhook(QString(), QString());
  settings.saveWebhook(QString(), QString());
  EXPECT_EQ(notifications, 2);
}

TEST_F(SettingsViewModelTest, ThemeSegmentsChooseTheStoresThemeMode) {
  const QVariantList segments = SettingsViewModel::themeSegments();
  ASSERT_EQ(segments.size(), 3);
  const struct {
    const char* label;
    KavrixStore::ThemeMode mode;
  } expected[] = {{"Sistem", KavrixStore::ThemeMode::system},
                  {"Açık", KavrixStore::ThemeMode::light},
                  {"Koyu", KavrixStore::ThemeMode::dark}};
  for (int i = 0; i < 3; ++i) {
    const QVariantMap segment = segments[i].toMap();
    EXPECT_EQ(segment.value("label").toString(), QString::fromUtf8(expected[i].label));
    // A new store is light, so the loop goes light, system, light, dark and every step is a real
    // change.
    settings.chooseThemeMode(segment.value("value").toInt());
    EXPECT_EQ(store.themeMode(), expected[i].mode);
    EXPECT_EQ(settings.themeMode(), static_cast<int>(expected[i].mode));
  }
}

TEST_F(SettingsViewModelTest, AnUnknownThemeValueChangesNothing) {
  // 42 matches no mode, so the store keeps its initial light and sends no signal.
  settings.chooseThemeMode(42);
  EXPECT_EQ(store.themeMode(), KavrixStore::ThemeMode::light);
  EXPECT_EQ(notifications, 0);
}

}  // namespace
}  // namespace kavrix
