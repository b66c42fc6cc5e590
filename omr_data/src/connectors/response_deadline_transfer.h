#pragma once

#include <curl/curl.h>

#include <chrono>

namespace kavrix {

// Runs a prepared transfer and gives up when the response is slow: once the connection stands,
// the status must arrive within `responseWait`, and after the status the body must be complete
// within `responseWait` again. The connection time-out is the handle's own option.
// Installs the handle's pre-request and header callbacks. True when the transfer completed.
bool performWithResponseDeadline(CURL* easy, std::chrono::milliseconds responseWait);

} // namespace kavrix
