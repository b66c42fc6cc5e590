#pragma once

#include "data_folder_lock.h"

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <memory>

namespace kavrix {

// One window of the app per data folder: the first instance holds the folder's lock and listens;
// a second one asks it to come forward and ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // Absent when another instance holds the folder; that one has then been asked to come forward.
    static std::unique_ptr<SingleInstance> claim(const QString& dataFolder);

    SingleInstance(std::unique_ptr<DataFolderLock> lock, const QString& serverName);

signals:
    // A second instance was started.
    void activationRequested();

private:
    std::unique_ptr<DataFolderLock> _lock;
    QLocalServer _server;
};

}  // namespace kavrix
