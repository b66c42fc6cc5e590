#include "platform/process_runner.h"

#include "platform/process_end_signal.h"

#include <QCoroSignal>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/resource.h>

namespace kavrix {
namespace {

// After a kill the process is gone at once; this only bounds the wait for its exit report.
constexpr std::chrono::milliseconds kReapTimeLimit{5000};
constexpr std::chrono::milliseconds kNoTimeLimit{-1};

// The CLI takes the webhook token from here so that it stays out of the process list; no child
// (engine, dialog) has any use for it.
constexpr auto kWebhookTokenVariable = "KAVRIX_WEBHOOK_TOKEN";

QProcessEnvironment environmentWith(const QHash<QString, QString>& added) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QString::fromLatin1(kWebhookTokenVariable));
    for (auto it = added.constBegin(); it != added.constEnd(); ++it) {
        environment.insert(it.key(), it.value());
    }
    return environment;
}

ProcessOutcome outcomeOf(QProcess& process, ProcessEnd end) {
    ProcessOutcome outcome;
    outcome.end = end;
    outcome.exitCode = end == ProcessEnd::exited ? process.exitCode() : -1;
    outcome.standardOutput = QString::fromUtf8(process.readAllStandardOutput());
    outcome.standardError = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

ProcessEnd endOfStoppedProcess(const QProcess& process) {
    if (process.error() == QProcess::FailedToStart) {
        return ProcessEnd::failedToStart;
    }
    return process.exitStatus() == QProcess::CrashExit ? ProcessEnd::crashed : ProcessEnd::exited;
}

}  // namespace

QCoro::Task<ProcessOutcome> runProcess(ProcessRequest request) {
    QProcess process;
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    process.setProcessEnvironment(environmentWith(request.addedEnvironment));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    if (const auto limit = request.addressSpaceLimitBytes) {
        // Runs in the child between fork and exec: setrlimit only, nothing that allocates.
        const rlim_t bytes = static_cast<rlim_t>(*limit);
        process.setChildProcessModifier([bytes] {
            const rlimit cap{bytes, bytes};
            ::setrlimit(RLIMIT_AS, &cap);
        });
    }
    // The watcher must exist before start(): a start failure is reported from the event loop.
    ProcessEndSignal endSignal(process);
    process.start(QIODevice::ReadOnly);

    if (process.state() != QProcess::NotRunning) {
        auto ending = qCoro(&endSignal, &ProcessEndSignal::ended, request.timeLimit.value_or(kNoTimeLimit));
        const auto ended = co_await ending;
        if (!ended && process.state() != QProcess::NotRunning) {
            process.kill();
            auto reaping = qCoro(&endSignal, &ProcessEndSignal::ended, kReapTimeLimit);
            co_await reaping;
            co_return outcomeOf(process, ProcessEnd::timedOut);
        }
    }
    co_return outcomeOf(process, endOfStoppedProcess(process));
}

}  // namespace kavrix
