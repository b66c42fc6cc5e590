#pragma once

#include "bootstrap/kavrix_store.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>

#include <memory>

namespace kavrix {

// A store of the demonstration results for one scene that needs a state the shared one must not
// keep: the webhook set, or a re-reading of `rescanningId` that never ends (so the image panel
// shows its spinner). `dark` carries the picture's theme into the store, as the settings show it.
// Declare it after the page that uses it: the page must go first, as it does in the application.
class DemoStore : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(kavrix::KavrixStore* store READ store CONSTANT)
    Q_PROPERTY(QString rescanningId MEMBER _rescanningId)
    Q_PROPERTY(QString webhookUrl MEMBER _webhookUrl)
    Q_PROPERTY(QString webhookToken MEMBER _webhookToken)
    Q_PROPERTY(bool dark MEMBER _dark)
    // Keeps only these results; all when empty.
    Q_PROPERTY(QStringList resultIds MEMBER _resultIds)

public:
    explicit DemoStore(QObject* parent = nullptr);
    ~DemoStore() override;

    KavrixStore* store() const { return _store.get(); }

    void classBegin() override {}
    void componentComplete() override;

private:
    std::unique_ptr<KavrixStore> _store;
    QString _rescanningId;
    QString _webhookUrl;
    QString _webhookToken;
    bool _dark = false;
    QStringList _resultIds;
};

}  // namespace kavrix
