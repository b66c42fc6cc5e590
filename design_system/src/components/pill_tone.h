#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace kavrix {

// The three tones of a status pill: ok = success, warn = warning, info = accent.
namespace PillTone {
Q_NAMESPACE
QML_ELEMENT
enum Value { Ok, Warn, Info };
Q_ENUM_NS(Value)
}  // namespace PillTone

}  // namespace kavrix
