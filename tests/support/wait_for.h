#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>

namespace kavrix::testing {

// The value of a finished task, or its failure.
template <typename T>
struct TaskOutcome {
    std::optional<T> value;
    std::exception_ptr failure;
};

// QCoro 0.8's waitFor never returns when the task throws (its event loop is not quit), so the
// failure is caught inside the waited coroutine and thrown again by waitFor below.
template <typename T>
QCoro::Task<TaskOutcome<T>> captureOutcome(QCoro::Task<T> task) {
    TaskOutcome<T> outcome;
    try {
        outcome.value = co_await task;
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

template <typename T>
T waitFor(QCoro::Task<T> task) {
    TaskOutcome<T> outcome = QCoro::waitFor(captureOutcome(std::move(task)));
    if (outcome.failure) {
        std::rethrow_exception(outcome.failure);
    }
    return std::move(*outcome.value);
}

}  // namespace kavrix::testing
