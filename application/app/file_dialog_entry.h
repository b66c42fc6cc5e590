#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace kavrix {

// One folder or file listed by the application's own file dialog.
struct FileDialogEntry {
    Q_GADGET
    QML_VALUE_TYPE(fileDialogEntry)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    Q_PROPERTY(bool isDir MEMBER isDir CONSTANT)

public:
    QString name;
    // Absolute.
    QString path;
    bool isDir = false;
};

}  // namespace kavrix
