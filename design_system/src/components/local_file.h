#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kavrix {

// File paths for QML images: a path with "#" or "?" must not turn into a URL fragment or query.
class LocalFile : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // An empty path gives an empty URL (the image shows nothing rather than the current folder).
  Q_INVOKABLE static QUrl url(const QString& path) {
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
  }
};

}  // namespace kavrix
