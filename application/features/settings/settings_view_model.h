#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>

#include "kavrix_option.h"

#include "store_listener.h"

namespace kavrix {

// The settings screen's rules: the theme segments and the selected one, the REST webhook card's
// texts, the engine card's processor line; saving the webhook dialog stores both texts.
class SettingsViewModel : public StoreListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<kavrix::KavrixOption> themeSegments READ themeSegments CONSTANT)
    Q_PROPERTY(int themeMode READ themeMode NOTIFY changed)
    Q_PROPERTY(QString webhookSubtitle READ webhookSubtitle NOTIFY changed)
    Q_PROPERTY(QString webhookButtonText READ webhookButtonText NOTIFY changed)
    // The dialog opens with the stored texts.
    Q_PROPERTY(QString webhookUrl READ webhookUrl NOTIFY changed)
    Q_PROPERTY(QString webhookToken READ webhookToken NOTIFY changed)
    Q_PROPERTY(QString processorSubtitle READ processorSubtitle CONSTANT)
    // Empty while the keyring keeps the token; otherwise says that it lives only for this session.
    Q_PROPERTY(QString tokenKeepingNote READ tokenKeepingNote NOTIFY changed)

public:
    using StoreListener::StoreListener;

    static KavrixOptions themeSegments();
    // A KavrixStore::ThemeMode value.
    int themeMode() const;
    Q_INVOKABLE void chooseThemeMode(int mode);

    QString webhookSubtitle() const;
    QString webhookButtonText() const;
    QString webhookUrl() const;
    QString webhookToken() const;
    // The texts exactly as typed; the store trims them.
    Q_INVOKABLE void saveWebhook(const QString& token, const QString& url);

    static QString processorSubtitle();
    QString tokenKeepingNote() const;
};

}  // namespace kavrix
