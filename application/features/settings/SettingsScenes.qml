import QtQuick
import Kavrix.DesignSystem
import Kavrix.App

// Pictures of the settings: the webhook dialog, and the webhook card and dialog once it is set.
ScreenshotSceneList {
    ScreenshotScene {
        name: "settings-webhook-dialog"
        page: Component { SettingsScreen { Component.onCompleted: openWebhookDialog() } }
    }
    ScreenshotScene {
        name: "settings-webhook-set"
        page: Component {
            Item {
                SettingsScreen { anchors.fill: parent; store: demo.store }
                DemoStore {
                    id: demo
                    dark: Theme.dark
                    webhookUrl: "https://sinav.okul.example/api/kavrix/sonuclar"
                    webhookToken: "kvx-demo-7f3a"
                }
            }
        }
    }
    ScreenshotScene {
        name: "settings-webhook-dialog-set"
        page: Component {
            Item {
                SettingsScreen { anchors.fill: parent; store: demo.store; Component.onCompleted: openWebhookDialog() }
                DemoStore {
                    id: demo
                    dark: Theme.dark
                    webhookUrl: "https://sinav.okul.example/api/kavrix/sonuclar"
                    webhookToken: "kvx-demo-7f3a"
                }
            }
        }
    }
}
