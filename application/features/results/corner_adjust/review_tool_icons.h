#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kavrix {

// Icons of the corner, export and resolver screens that the design system does not draw: SVG
// path data on its 24 × 24 grid (odd-even fill).
class ReviewToolIcons : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // Empty for a name of another set.
  Q_INVOKABLE static QString path(const QString& name);
};

}  // namespace kavrix
