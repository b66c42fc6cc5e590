#pragma once

#include <QString>

#include <functional>

namespace kavrix {

// Shows a transient message to the operator (the window's snack bar in the application).
using OperatorMessage = std::function<void(const QString&)>;

}  // namespace kavrix
