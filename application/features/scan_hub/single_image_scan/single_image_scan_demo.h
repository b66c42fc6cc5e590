#pragma once

#include "screen_demo.h"
#include "single_image_scan_controller.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>

namespace kavrix {

// Brings a single-image screen into one state of the flow, with drawn pictures instead of a real
// image and the demonstration results in its store. Scenes: "corners", "failedDetection", "flat",
// "read", "readStale", "reading", "picking" (the picker stays open), "pickerFailed".
class SingleImageScanDemo : public ScreenDemo {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kavrix::SingleImageScanController* controller MEMBER _controller)

public:
    explicit SingleImageScanDemo(QObject* parent = nullptr);

    void componentComplete() override;

private:
    QCoro::Task<> _play(QPointer<SingleImageScanController> controller, QString scene);

    QPointer<SingleImageScanController> _controller;
};

}  // namespace kavrix
