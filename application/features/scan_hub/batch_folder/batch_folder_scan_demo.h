#pragma once

#include "batch_folder_scan_model.h"
#include "screen_demo.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>

namespace kavrix {

// Brings a batch page into a run: demonstration records instead of files. Scenes: "running"
// (part of the folder read), "finished", "empty" (no file the reader takes), "noSampleFolder".
class BatchFolderScanDemo : public ScreenDemo {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kavrix::BatchFolderScanModel* model MEMBER _model)

public:
    using ScreenDemo::ScreenDemo;

    void componentComplete() override;

private:
    QPointer<BatchFolderScanModel> _model;
};

}  // namespace kavrix
