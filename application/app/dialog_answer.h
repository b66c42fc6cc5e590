#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>

namespace kavrix {

// What one Qt file dialog answered: the chosen local path, or an empty text when cancelled.
class DialogAnswer : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    Q_INVOKABLE void choose(const QUrl& url) { emit answered(url.toLocalFile()); }
    Q_INVOKABLE void cancel() { emit answered(QString()); }

signals:
    void answered(QString path);
};

}  // namespace kavrix
