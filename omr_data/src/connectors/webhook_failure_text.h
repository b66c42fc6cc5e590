#pragma once

#include <curl/curl.h>

#include <string>

namespace kavrix {

// Why a delivery failed, in Turkish for the operator.
std::string invalidWebhookAddressText();
std::string unsafeWebhookTokenText();
// A transfer that did not complete; `responseTimedOut` when the answer was too slow.
std::string webhookTransferFailureText(CURLcode code, bool responseTimedOut);
// The endpoint answered with a status outside 200..299.
std::string webhookStatusFailureText(long status);

}  // namespace kavrix
