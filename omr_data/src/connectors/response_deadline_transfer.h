#pragma once

#include <curl/curl.h>

#include <chrono>

namespace kavrix {

// Runs a prepared transfer and gives up when the response is slow: once the connection stands,
// the status must arrive within `responseWait`, and after the status the body must be complete
// within `responseWait` again. The connection time-out is the handle's own option.
// Installs the handle's pre-request and header callbacks.
struct TransferEnd {
    // CURLE_OK when the transfer completed.
    CURLcode code = CURLE_OK;
    // The response deadline above passed (code is then CURLE_OPERATION_TIMEDOUT).
    bool responseTimedOut = false;

    bool completed() const { return code == CURLE_OK; }
};
TransferEnd performWithResponseDeadline(CURL* easy, std::chrono::milliseconds responseWait);

}  // namespace kavrix
