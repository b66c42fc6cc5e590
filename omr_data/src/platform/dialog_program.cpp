/*
 * Awaits one dialog process and reduces its outcome to a path, no answer, or an exception when it
 * never started.
 */
#include "platform/dialog_program.h"

#include "platform/native_dialog_error.h"
#include "platform/process_runner.h"

namespace kavrix {

QCoro::Task<std::optional<QString>> runDialogProgram(QString program, QStringList arguments) {
    // No time limit: the dialog stays open as long as the operator needs.
    ProcessRequest request{
        .program = program, .arguments = arguments, .addedEnvironment = {}, .timeLimit = std::nullopt};
    auto run = runProcess(std::move(request));
    const ProcessOutcome outcome = co_await run;
    if (outcome.end == ProcessEnd::failedToStart) {
        throw NativeDialogError("Dosya penceresi açılamadı: " + program.toStdString());
    }
    // A crash lands here too, since exitedWithZero also requires a normal exit, so it reads as a
    // cancel.
    if (!outcome.exitedWithZero()) {
        co_return std::nullopt;
    }
    const QString path = outcome.standardOutput.trimmed();
    if (path.isEmpty()) {
        co_return std::nullopt;
    }
    co_return path;
}

}  // namespace kavrix
