/*
 * Forwards the finish and the failed start of a QProcess into one signal.
 */
#include "platform/process_end_signal.h"

namespace kavrix {

ProcessEndSignal::ProcessEndSignal(QProcess& process) {
    connect(&process, &QProcess::finished, this, &ProcessEndSignal::ended);
    connect(&process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A crash also emits finished, so forwarding it here would signal twice.
        if (error == QProcess::FailedToStart) {
            emit ended();
        }
    });
}

}  // namespace kavrix
