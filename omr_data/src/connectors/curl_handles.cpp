#include "connectors/curl_handles.h"

namespace kavrix {

bool ensureCurlInitialised() {
    // A function-local static is initialised exactly once even when several workers race here.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

}  // namespace kavrix
