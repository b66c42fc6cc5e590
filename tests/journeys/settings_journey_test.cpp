/*
 * Drives the settings tab through the real window and checks what changes outside it. One journey
 * switches the theme, then reads the colours and button texts of the window and its file dialog.
 * The other enters a webhook address and token, reads the sample folder and sends the results,
 * then compares what a local recording server received with what was typed.
 */
#include "journey_steps.h"
#include "journey_test.h"

#include <QColor>

#include "recording_webhook_server.h"

namespace kavrix::testing {
namespace {

class SettingsJourney : public JourneyTest {};

TEST_F(SettingsJourney, TheDarkThemeColoursTheWholeWindow) {
    open({1280, 800});
    // At 1280 wide, isWide holds (the limit is 1024), so this clicks "sidebarItem3" rather than
    // "tab3".
    selectTab(*_app, 3);
    // "Sistem", "Açık", "Koyu"
    _app->click(QStringLiteral("themeControl/segment2"));
    EXPECT_TRUE(_app->waitUntil([&] { return _app->window()->color() == QColor(0x07, 0x0D, 0x17); }))
        << _app->window()->color().name().toStdString();
    // The tab stays where the operator was.
    EXPECT_TRUE(_app->shows(QStringLiteral("GÖRÜNÜM")));

    // The file dialog follows the theme and speaks Turkish.
    openScanHub(*_app);
    _app->click(QStringLiteral("scanHubGallery"));
    QQuickItem* dialog = _app->waitFor(QStringLiteral("fileDialog"));
    ASSERT_NE(dialog, nullptr);
    // The background is a property of the found item's parent, not of the item itself; a missing
    // one gives null, so it is asserted before use.
    auto* background = dialog->parent()->property("background").value<QQuickItem*>();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->property("color").value<QColor>(), QColor(0x0E, 0x17, 0x26));
    for (const QString& text :
         {QStringLiteral("Görüntü Seç"), QStringLiteral("Üst Klasör"), QStringLiteral("İptal"), QStringLiteral("Aç")}) {
        EXPECT_TRUE(_app->shownTexts(dialog).contains(text)) << text.toStdString();
    }
    // The list's contains compares whole texts, so a longer text that merely includes "Open" would
    // not fail here.
    for (const QString& english : {QStringLiteral("Open"), QStringLiteral("Cancel"), QStringLiteral("Filter"),
                                   QStringLiteral("Save"), QStringLiteral("Parent Folder")}) {
        EXPECT_FALSE(_app->shownTexts(dialog).contains(english)) << english.toStdString();
    }
    _app->click(QStringLiteral("fileDialog/fileDialogCancel"));
    EXPECT_TRUE(_app->waitGone(QStringLiteral("fileDialog")));
}

TEST_F(SettingsJourney, AWebhookSetInTheDialogReceivesTheResults) {
    RecordingWebhookServer server;
    const QString url =
        QString::fromStdString(server.baseUrl()) + QString::fromLatin1(RecordingWebhookServer::kHookPath);
    open({1280, 800});
    selectTab(*_app, 3);
    EXPECT_TRUE(_app->shows(QStringLiteral("POST · Bearer Token tanımlanmadı")));
    _app->click(QStringLiteral("webhookCard/action"));
    _app->replaceText(QStringLiteral("urlField"), url);
    _app->replaceText(QStringLiteral("tokenField"), QStringLiteral("gizli-anahtar"));
    _app->click(QStringLiteral("saveButton"));
    EXPECT_TRUE(_app->waitShown(url));
    EXPECT_TRUE(_app->shownTexts(_app->find(QStringLiteral("webhookCard"))).contains(QStringLiteral("Düzenle")));

    ASSERT_TRUE(readSampleFolder(*_app));
    _app->click(QStringLiteral("scanBack"));
    selectTab(*_app, 2);
    _app->click(QStringLiteral("resultsSendButton"));
    EXPECT_TRUE(_app->waitShown(QStringLiteral("Sonuçlar servise gönderildi ✓"), 20000));
    // Read only after the success text is shown; the size check also guards the requests[0]
    // lookups below.
    const std::vector<ReceivedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // The token was typed without a prefix, so "gizli-anahtar" must arrive as "Bearer
    // gizli-anahtar"; an absent header compares unequal.
    EXPECT_EQ(requests[0].authorization, std::optional<std::string>("Bearer gizli-anahtar"));
    EXPECT_NE(requests[0].body.find("\"sheets\""), std::string::npos);
}

}  // namespace
}  // namespace kavrix::testing
