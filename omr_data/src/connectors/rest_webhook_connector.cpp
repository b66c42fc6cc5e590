/*
 * Posts the exported results to a webhook with one libcurl transfer. sendResults hands over to
 * _send, which checks the address and token, builds the JSON body and headers, runs the transfer
 * and judges the HTTP status. A step that fails returns its Turkish text at once, an empty
 * optional means delivered, and sendResults keeps the text for failureReason. The URL, body and
 * header list are locals of _send because libcurl refers to them until the transfer ends.
 */
#include "connectors/rest_webhook_connector.h"

#include "connectors/curl_handles.h"
#include "connectors/response_deadline_transfer.h"
#include "connectors/webhook_failure_text.h"
#include "exporters/json_result_exporter.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>

namespace kavrix {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\r\f\v";
constexpr const char* kAllowedProtocols = "http,https";
constexpr const char* kUserAgent = "Kavrix";
constexpr const char* kContentTypeHeader = "content-type: application/json; charset=utf-8";
// An empty Expect header stops libcurl from waiting for "100 Continue" before a larger body.
constexpr const char* kNoExpectHeader = "Expect:";
constexpr std::string_view kAuthorizationPrefix = "authorization: Bearer ";
constexpr long kFirstSuccessStatus = 200;
constexpr long kFirstStatusAfterSuccess = 300;
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7f;

// Text of white space alone gives an empty string. For " \tabc \n" first is 2 and last is 4, so
// three characters from position 2 remain: "abc".
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kWhiteSpace);
    return std::string(text.substr(first, last - first + 1));
}

// The unsigned char parameters matter: std::tolower is undefined for negative values other than
// EOF.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// A control character in a header value would end the header and start another one.
bool isSafeHeaderValue(std::string_view value) {
    // A tab inside the value is refused as well (0x09 is below 0x20), while UTF-8 bytes from 0x80
    // up pass because the comparison is unsigned.
    return std::ranges::none_of(value, [](unsigned char c) { return c < kFirstPrintable || c == kDelete; });
}

// The parsed URL, or nothing when it does not parse or is not http or https.
CurlUrl parseHttpUrl(const std::string& text) {
    // With flags 0 libcurl guesses no scheme, so an address typed without one fails here. A scheme
    // that libcurl parses but that is not http or https is turned away by the comparison below.
    CurlUrl url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return nullptr;
    char* rawScheme = nullptr;
    if (curl_url_get(url.get(), CURLUPART_SCHEME, &rawScheme, 0) != CURLUE_OK) return nullptr;
    const CurlText scheme(rawScheme);
    if (!equalsIgnoringCase(scheme.get(), "http") && !equalsIgnoringCase(scheme.get(), "https")) return nullptr;
    return url;
}

// The bearer line is added only for a non-empty token, so a webhook without a token gets no
// authorization header. libcurl copies each string into the list, which is why the temporary may
// go.
CurlHeaderList requestHeaders(const std::string& token) {
    CurlHeaderList headers(curl_slist_append(nullptr, kContentTypeHeader));
    curl_slist_append(headers.get(), kNoExpectHeader);
    if (!token.empty()) curl_slist_append(headers.get(), (std::string(kAuthorizationPrefix) + token).c_str());
    return headers;
}

// Claims every byte as handled, since a smaller count would abort the transfer. Without a write
// callback libcurl would print the answer to standard output.
size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

RestWebhookConnector::RestWebhookConnector(std::string url, std::string token, WebhookTimeouts timeouts)
    : _url(std::move(url)), _token(std::move(token)), _timeouts(timeouts) {}

// Each call replaces the previous reason, so it is empty again after a success.
bool RestWebhookConnector::sendResults(const SheetResultList& results, const ExamTemplate& activeTemplate) {
    std::optional<std::string> failure = _send(results, activeTemplate);
    _failureReason = failure.value_or("");
    return !failure;
}

std::string RestWebhookConnector::failureReason() const { return _failureReason; }

// The address is checked first, so its text wins when both are wrong. Both are trimmed beforehand:
// a line break pasted after the token does no harm, one in its middle is reported.
std::optional<std::string> RestWebhookConnector::setupProblem(const std::string& url, const std::string& token) {
    if (!parseHttpUrl(trimmed(url))) return invalidWebhookAddressText();
    if (!isSafeHeaderValue(trimmed(token))) return unsafeWebhookTokenText();
    return std::nullopt;
}

std::optional<std::string> RestWebhookConnector::_send(const SheetResultList& results,
                                                       const ExamTemplate& activeTemplate) const {
    if (auto problem = setupProblem(_url, _token)) return problem;
    // setupProblem keeps nothing it parsed or trimmed, so both steps are repeated here for the
    // values really used.
    const CurlUrl url = parseHttpUrl(trimmed(_url));
    const std::string token = trimmed(_token);
    if (!ensureCurlInitialised()) return webhookTransferFailureText(CURLE_FAILED_INIT, false);

    const CurlEasy easy(curl_easy_init());
    if (!easy) return webhookTransferFailureText(CURLE_FAILED_INIT, false);
    const std::string body = JsonResultExporter().exportResults(results, activeTemplate);
    const CurlHeaderList headers = requestHeaders(token);
    if (!headers) return webhookTransferFailureText(CURLE_OUT_OF_MEMORY, false);

    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_CURLU, url.get());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    // A redirect is not followed, so the results and the token go only to the configured address;
    // a 302 comes back as the status and counts as a failure.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // Time-outs must not raise signals in a worker thread.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // libcurl reads 0 as its own default of 300 seconds, not as an immediate time-out.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_timeouts.connect.count()));
    curl_easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    // Setting the fields also makes the request a POST. libcurl keeps only the pointer, so body
    // must stay alive and unchanged until the transfer returns.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &discardBody);

    const TransferEnd end = performWithResponseDeadline(handle, _timeouts.response);
    if (!end.completed()) return webhookTransferFailureText(end.code, end.responseTimedOut);
    long status = 0;
    // A completed transfer only means that an answer arrived; a 404 or 500 gets this far too. The
    // range is half open: 200 and 299 pass, 300 does not.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status < kFirstSuccessStatus || status >= kFirstStatusAfterSuccess) return webhookStatusFailureText(status);
    return std::nullopt;
}

}  // namespace kavrix
