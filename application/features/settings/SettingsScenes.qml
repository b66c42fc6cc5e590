import QtQuick
import Kavrix.App

ScreenshotSceneList {
    ScreenshotScene {
        name: "settings-webhook-dialog"
        page: Component { SettingsScreen { Component.onCompleted: openWebhookDialog() } }
    }
}
