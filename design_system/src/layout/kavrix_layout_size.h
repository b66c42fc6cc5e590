/*
 * Names the three layout classes as an enum that QML can use.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace kavrix {

namespace KavrixLayoutSize {
Q_NAMESPACE
QML_ELEMENT
enum Value { Mobile, Tablet, Desktop };
Q_ENUM_NS(Value)
}  // namespace KavrixLayoutSize

}  // namespace kavrix
