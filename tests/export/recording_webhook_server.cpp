#include "recording_webhook_server.h"

namespace kavrix::testing {

namespace {

constexpr const char* kLocalHost = "127.0.0.1";
constexpr const char* kResponseBody = "{\"received\":true}";
constexpr const char* kResponseType = "application/json";
constexpr int kFirstRedirectStatus = 300;
constexpr int kFirstStatusAfterRedirects = 400;
// A held answer goes out after this at the latest, so a client that never gives up fails its test
// instead of hanging it.
constexpr std::chrono::seconds kLongestHold{5};

std::optional<std::string> headerOf(const httplib::Request& request, const char* name) {
    if (!request.has_header(name)) return std::nullopt;
    return request.get_header_value(name);
}

}  // namespace

RecordingWebhookServer::RecordingWebhookServer(int status) : _status(status), _released(_release.get_future().share()) {
    _server.Post(kHookPath, [this](const httplib::Request& request, httplib::Response& response) {
        {
            const std::lock_guard lock(_mutex);
            _requests.push_back({request.method, request.path, headerOf(request, "Content-Type"),
                                 headerOf(request, "Authorization"), request.body});
        }
        bool holding = false;
        {
            const std::lock_guard lock(_mutex);
            holding = _holding;
        }
        if (holding) _released.wait_for(kLongestHold);
        response.status = _status;
        // A redirect back to the endpoint shows whether the client follows it.
        if (_status >= kFirstRedirectStatus && _status < kFirstStatusAfterRedirects)
            response.set_header("Location", kHookPath);
        response.set_content(kResponseBody, kResponseType);
    });
    // Binding also listens, so clients may connect before the accept loop runs.
    _port = _server.bind_to_any_port(kLocalHost);
    _thread = std::thread([this] { _server.listen_after_bind(); });
}

RecordingWebhookServer::~RecordingWebhookServer() {
    release();
    // stop() only takes effect once the accept loop runs.
    while (!_server.is_running()) std::this_thread::yield();
    _server.stop();
    _thread.join();
}

std::string RecordingWebhookServer::baseUrl() const {
    return std::string("http://") + kLocalHost + ":" + std::to_string(_port);
}

void RecordingWebhookServer::holdAnswers() {
    const std::lock_guard lock(_mutex);
    _holding = true;
}

void RecordingWebhookServer::release() {
    const std::lock_guard lock(_mutex);
    if (!_releasedOnce) {
        _releasedOnce = true;
        _release.set_value();
    }
}

std::vector<ReceivedRequest> RecordingWebhookServer::requests() const {
    const std::lock_guard lock(_mutex);
    return _requests;
}

}  // namespace kavrix::testing
