#pragma once

#include "single_image_scan_controller.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

#include <memory>

namespace kavrix {

// Brings a single-image screen into one state of the flow for the pictures of the interface,
// with drawn pictures instead of a real image and its own store of demonstration results.
class SingleImageScanDemo : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(kavrix::KavrixStore* store READ store CONSTANT)
    Q_PROPERTY(kavrix::SingleImageScanController* controller MEMBER _controller)
    // "corners", "failedDetection", "flat", "read", "readStale", "reading", "picking" (the picker
    // stays open), "pickerFailed"; anything else stays empty.
    Q_PROPERTY(QString scene MEMBER _scene)

public:
    explicit SingleImageScanDemo(QObject* parent = nullptr);
    ~SingleImageScanDemo() override;

    KavrixStore* store() const { return _store.get(); }

    void classBegin() override {}
    void componentComplete() override;

private:
    QCoro::Task<> _play(QPointer<SingleImageScanController> controller, QString scene);

    std::unique_ptr<KavrixStore> _store;
    QPointer<SingleImageScanController> _controller;
    QString _scene;
};

}  // namespace kavrix
