/*
 * Drives the settings tab of the running app by clicks and typed text, then checks what the window
 * shows or what a local server receives. Both tests call open before they touch app, then go to
 * tab 3. The first follows the dark theme into the file dialog; the second saves a webhook, reads
 * the sample sheets and sends the results to the recording server.
 */
#include "journey_test.h"
#include "journey_steps.h"

#include <QColor>

#include "recording_webhook_server.h"

namespace kavrix::testing {
namespace {

class SettingsJourney : public JourneyTest {};

TEST_F(SettingsJourney, TheDarkThemeColoursTheWholeWindow) {
  open({1280, 800});
  selectTab(*app, 3);
  // "Sistem", "Açık", "Koyu"
  app->click(QStringLiteral("themeControl/segment2"));
  // The colour is polled because it may not have changed yet when click returns.
  EXPECT_TRUE(app->waitUntil([&] { return app->window()->color() == QColor(0x07, 0x0D, 0x17); }))
      << app->window()->color().name().toStdString();
  // The tab stays where the operator was.
  EXPECT_TRUE(app->shows(QStringLiteral("GÖRÜNÜM")));

  // The file dialog follows the theme and speaks Turkish.
  openScanHub(*app);
  app->click(QStringLiteral("scanHubGallery"));
  QQuickItem* dialog = app->waitFor(QStringLiteral("fileDialog"));
  ASSERT_NE(dialog, nullptr);
  // The background belongs to the dialog's parent item, not to the item found by name.
  auto* background = dialog->parent()->property("background").value<QQuickItem*>();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->property("color").value<QColor>(), QColor(0x0E, 0x17, 0x26));
  for (const QString& text : {QStringLiteral("Görüntü Seç"), QStringLiteral("Üst Klasör"), QStringLiteral("İptal"),
                              QStringLiteral("Aç")}) {
    EXPECT_TRUE(app->shownTexts(dialog).contains(text)) << text.toStdString();
  }
  app->click(QStringLiteral("fileDialog/fileDialogCancel"));
  EXPECT_TRUE(app->waitGone(QStringLiteral("fileDialog")));
}

TEST_F(SettingsJourney, AWebhookSetInTheDialogReceivesTheResults) {
  RecordingWebhookServer server;
  // The server's address is known only once the server object exists, so the URL is put together
  // here.
  const QString url = QString::fromStdString(server.baseUrl()) + QString::fromLatin1(RecordingWebhookServer::kHookPath);
  open({1280, 800});
  selectTab(*app, 3);
  EXPECT_TRUE(app->shows(QStringLiteral("POST · Bearer Token tanımlanmadı")));
  app->click(QStringLiteral("webhookCard/action"));
  app->replaceText(QStringLiteral("urlField"), url);
  app->replaceText(QStringLiteral("tokenField"), QStringLiteral("gizli-anahtar"));
  app->click(QStringLiteral("saveButton"));
  EXPECT_TRUE(app->waitShown(url));
  EXPECT_TRUE(app->shownTexts(app->find(QStringLiteral("webhookCard"))).contains(QStringLiteral("Düzenle")));

  ASSERT_TRUE(readSampleFolder(*app));
  app->click(QStringLiteral("scanBack"));
  selectTab(*app, 2);
  app->click(QStringLiteral("resultsSendButton"));
  // Waiting for the success text makes sure the request has arrived before the list is read.
  EXPECT_TRUE(app->waitShown(QStringLiteral("Sonuçlar servise gönderildi ✓"), 20000));
  const std::vector<ReceivedRequest> requests = server.requests();
  // An assertion, because the next lines index the first request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].authorization, std::optional<std::string>("Bearer gizli-anahtar"));
  EXPECT_NE(requests[0].body.find("\"sheets\""), std::string::npos);
}

}  // namespace
}  // namespace kavrix::testing
