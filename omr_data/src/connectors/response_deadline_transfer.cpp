/*
 * Drives one easy handle through a private multi handle so that the loop can check its own
 * deadline between steps. The two callbacks run inside curl_multi_perform on the calling thread
 * and record progress in a shared ResponseWait, which the loop reads after each step without
 * locking. Each phase restarts the clock, so a slow status does not eat into the time for the
 * body.
 */
#include "connectors/response_deadline_transfer.h"

#include "connectors/curl_handles.h"

#include <algorithm>

namespace kavrix {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Until the connection stands only libcurl's own connection time-out applies; curl_multi_poll
// wakes for it by itself, so this is just the longest single sleep.
constexpr std::chrono::milliseconds kIdlePollSlice{1000};

// The current waiting phase: from the connection to the status, then from the status to the end.
struct ResponseWait {
    // Until this is true phaseStart holds no real moment and must not be read.
    bool connected = false;
    bool statusArrived = false;
    SteadyClock::time_point phaseStart;
};

// Runs once the connection is made and before the request goes out, so sending the request counts
// towards the first phase. Any value other than CURL_PREREQFUNC_OK would abort the transfer.
int onConnected(void* userData, char*, char*, int, int) {
    auto* wait = static_cast<ResponseWait*>(userData);
    wait->connected = true;
    wait->phaseStart = SteadyClock::now();
    return CURL_PREREQFUNC_OK;
}

// libcurl calls this for each header line, the status line included, so only the first call may
// restart the clock; otherwise every further header would extend the deadline. Returning less than
// the full size would fail the transfer.
size_t onHeaderLine(char*, size_t size, size_t count, void* userData) {
    auto* wait = static_cast<ResponseWait*>(userData);
    if (!wait->statusArrived) {
        wait->statusArrived = true;
        wait->phaseStart = SteadyClock::now();
    }
    return size * count;
}

// Removes the easy handle from the multi handle before either is cleaned up.
class AttachedTransfer {
public:
    AttachedTransfer(CURLM* multi, CURL* easy)
        : _multi(multi), _easy(easy), _attached(curl_multi_add_handle(multi, easy) == CURLM_OK) {}
    ~AttachedTransfer() {
        if (_attached) curl_multi_remove_handle(_multi, _easy);
    }
    AttachedTransfer(const AttachedTransfer&) = delete;
    AttachedTransfer& operator=(const AttachedTransfer&) = delete;

    bool attached() const { return _attached; }

private:
    CURLM* _multi;
    CURL* _easy;
    bool _attached;
};

// The outcome arrives as a queued message, not as a return value of curl_multi_perform.
// CURLE_FAILED_INIT stands for a transfer that ended without one.
CURLcode transferResult(CURLM* multi) {
    int remaining = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &remaining)) {
        if (message->msg == CURLMSG_DONE) return message->data.result;
    }
    return CURLE_FAILED_INIT;
}

}  // namespace

TransferEnd performWithResponseDeadline(CURL* easy, std::chrono::milliseconds responseWait) {
    ResponseWait wait;
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &onConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &wait);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &onHeaderLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &wait);

    const CurlMulti multi(curl_multi_init());
    if (!multi) return {CURLE_OUT_OF_MEMORY};
    // Declared after the multi handle and the wait record, so it is destroyed first and detaches
    // the easy handle while both still exist.
    const AttachedTransfer transfer(multi.get(), easy);
    if (!transfer.attached()) return {CURLE_FAILED_INIT};

    int running = 1;
    while (curl_multi_perform(multi.get(), &running) == CURLM_OK) {
        if (running == 0) return {transferResult(multi.get())};
        auto sleep = kIdlePollSlice;
        if (wait.connected) {
            const auto waited =
                std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - wait.phaseStart);
            // Both sides are whole milliseconds, so past this check at least 1 ms remains and the
            // poll below never spins with 0. With a limit of 10000 and 9700 waited, the sleep is
            // 300 instead of 1000.
            if (waited >= responseWait) return {CURLE_OPERATION_TIMEDOUT, true};
            sleep = std::min(sleep, responseWait - waited);
        }
        if (curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(sleep.count()), nullptr) != CURLM_OK)
            return {CURLE_RECV_ERROR};
    }
    return {CURLE_RECV_ERROR};
}

}  // namespace kavrix
