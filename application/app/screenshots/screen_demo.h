#pragma once

#include "bootstrap/kavrix_store.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>

#include <memory>

namespace kavrix {

// Brings one screen into one named scene for the pictures of the interface, with a store of its
// own so that the scene's results stay out of other pictures. A subclass names the screen's
// view-model as a property and plays the scene on it once the declaration is complete.
class ScreenDemo : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(kavrix::KavrixStore* store READ store CONSTANT)
    // The subclass lists its scenes; anything else leaves the screen as it opens.
    Q_PROPERTY(QString scene MEMBER _scene)

public:
    explicit ScreenDemo(QObject* parent = nullptr);
    ~ScreenDemo() override;

    KavrixStore* store() const { return _store.get(); }

    void classBegin() override {}

protected:
    const QString& scene() const { return _scene; }

private:
    std::unique_ptr<KavrixStore> _store;
    QString _scene;
};

}  // namespace kavrix
