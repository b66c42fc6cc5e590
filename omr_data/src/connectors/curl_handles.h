/*
 * Ties each libcurl resource type to its own release function through unique_ptr aliases, so
 * callers can return early without leaking. A null pointer never reaches a deleter, so a failed
 * creation needs no cleanup.
 */
#pragma once

#include <curl/curl.h>

#include <memory>

namespace kavrix {

struct CurlEasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct CurlMultiDeleter {
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
struct CurlUrlDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
struct CurlHeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
// libcurl allocated this text, for example in curl_url_get, so it must go back through curl_free,
// not delete.
struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlMulti = std::unique_ptr<CURLM, CurlMultiDeleter>;
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;
using CurlHeaderList = std::unique_ptr<curl_slist, CurlHeaderListDeleter>;
using CurlText = std::unique_ptr<char, CurlTextDeleter>;

// Initialises libcurl once per process, safely from any thread; false when that failed.
bool ensureCurlInitialised();

}  // namespace kavrix
