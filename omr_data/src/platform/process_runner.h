#pragma once

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <optional>

namespace kavrix {

// One child process: the program by name or path and its arguments, each a separate argument
// (there is no shell, so no argument is ever interpreted).
struct ProcessRequest {
    QString program;
    QStringList arguments;
    // Added to the inherited environment (which never passes on the webhook token).
    QHash<QString, QString> addedEnvironment;
    // Absent: wait as long as the process runs (a dialog waits for the operator).
    std::optional<std::chrono::milliseconds> timeLimit;
    // The child's address space cap (RLIMIT_AS); past it the child's allocations fail. Absent: none.
    std::optional<std::uint64_t> addressSpaceLimitBytes = std::nullopt;
};

enum class ProcessEnd {
    exited,
    crashed,
    failedToStart,
    // Still running when the time limit passed; it has been killed.
    timedOut,
};

struct ProcessOutcome {
    ProcessEnd end = ProcessEnd::exited;
    // Meaningful only for ProcessEnd::exited.
    int exitCode = 0;
    // Whole standard output and standard error, decoded as UTF-8.
    QString standardOutput;
    QString standardError;

    bool exitedWithZero() const { return end == ProcessEnd::exited && exitCode == 0; }
};

// Starts the process and waits for it without blocking the calling thread's event loop.
QCoro::Task<ProcessOutcome> runProcess(ProcessRequest request);

}  // namespace kavrix
