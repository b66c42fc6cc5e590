#pragma once

#include "batch_folder_scan_model.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

#include <memory>

namespace kavrix {

// Brings a batch page into a run for the pictures of the interface: demonstration records
// instead of files, and a store of its own so the run's results stay out of other pictures.
class BatchFolderScanDemo : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(kavrix::KavrixStore* store READ store CONSTANT)
    Q_PROPERTY(kavrix::BatchFolderScanModel* model MEMBER _model)
    // "running" (part of the folder read), "finished", "empty" (no file the reader takes),
    // "noSampleFolder"; anything else stays before a run.
    Q_PROPERTY(QString scene MEMBER _scene)

public:
    explicit BatchFolderScanDemo(QObject* parent = nullptr);
    ~BatchFolderScanDemo() override;

    KavrixStore* store() const { return _store.get(); }

    void classBegin() override {}
    void componentComplete() override;

private:
    std::unique_ptr<KavrixStore> _store;
    QPointer<BatchFolderScanModel> _model;
    QString _scene;
};

}  // namespace kavrix
