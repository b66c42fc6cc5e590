#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavrix {

// Runs a dialog program (osascript, zenity) and reads its answer: a non-zero exit status means
// the operator cancelled; otherwise the trimmed standard output is the chosen path, an empty text
// counting as cancelled. Throws NativeDialogError when the program cannot be started.
QCoro::Task<std::optional<QString>> runDialogProgram(QString program, QStringList arguments);

}  // namespace kavrix
