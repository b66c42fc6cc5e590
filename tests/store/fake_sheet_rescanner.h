/*
 * Lets a test hold a rescan open and finish it by hand, without threads. rescanWithCorners notes
 * its arguments, then suspends in Wait, which queues the coroutine's handle. answer(), refuse()
 * and fail() each take the oldest waiter, store an outcome in it and resume it on the caller's own
 * stack.
 */
#pragma once

#include "bootstrap/i_sheet_rescanner.h"

#include <coroutine>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

namespace kavrix::testing {

// A rescan source whose calls wait until the test answers them, oldest first.
class FakeSheetRescanner : public ISheetRescanner {
public:
    struct Call {
        std::optional<std::vector<double>> corners;
        OmrSheetResult result;
        ExamTemplate examTemplate;
    };

    QCoro::Task<SheetRescanOutcome> rescanWithCorners(std::optional<std::vector<double>> corners, OmrSheetResult result,
                                                      ExamTemplate examTemplate, std::vector<ExamTemplate>) override {
        // Noted before the coroutine suspends, and a QCoro task starts running when it is called,
        // so tests can look at the call right away.
        calls.push_back({std::move(corners), std::move(result), std::move(examTemplate)});
        Wait wait{this};
        const Outcome outcome = co_await wait;
        // Thrown inside the coroutine, so the error reaches whoever awaits the task and not the
        // test that called fail().
        if (outcome.fails) throw std::runtime_error("engine could not start");
        co_return SheetRescanOutcome{outcome.reading, outcome.reading ? "" : outcome.refusal};
    }

    std::size_t waitingCount() const { return _waiting.size(); }
    void answer(std::optional<OmrSheetResult> reading) { _resumeOldest({std::move(reading), false}); }
    void refuse(std::string reason) { _resumeOldest({std::nullopt, false, std::move(reason)}); }
    void fail() { _resumeOldest({std::nullopt, true}); }

    std::vector<Call> calls;

private:
    struct Outcome {
        std::optional<OmrSheetResult> reading;
        bool fails = false;
        // The reason given when answer() gets no reading; refuse() replaces it.
        std::string refusal = "Okuma motoru bulunamadı";
    };
    struct Waiter {
        std::coroutine_handle<> handle;
        Outcome outcome;
    };
    struct Wait {
        FakeSheetRescanner* fake;
        // Shared by the awaiting coroutine and the queue, so the outcome can be written after the
        // queue has let go of it.
        std::shared_ptr<Waiter> waiter = std::make_shared<Waiter>();

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) {
            waiter->handle = handle;
            fake->_waiting.push_back(waiter);
        }
        Outcome await_resume() { return std::move(waiter->outcome); }
    };

    void _resumeOldest(Outcome outcome) {
        // A test that answers too early gets a clear error; front() on an empty deque would be
        // undefined.
        if (_waiting.empty()) throw std::logic_error("no rescan is waiting");
        const std::shared_ptr<Waiter> waiter = _waiting.front();
        // Taken out before resuming, because the resumed code runs right here and may queue
        // another rescan.
        _waiting.pop_front();
        waiter->outcome = std::move(outcome);
        waiter->handle.resume();
    }

    std::deque<std::shared_ptr<Waiter>> _waiting;
};

}  // namespace kavrix::testing
