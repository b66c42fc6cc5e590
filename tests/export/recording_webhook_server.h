#pragma once

#include <httplib.h>

#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kavrix::testing {

// What the webhook endpoint saw of one request.
struct ReceivedRequest {
    std::string method;
    std::string path;
    std::optional<std::string> contentType;
    std::optional<std::string> authorization;
    std::string body;
};

// A real HTTP server on 127.0.0.1 with one POST endpoint, /hook, that records every request and
// answers with a chosen status. It can hold its answer back until the test releases it.
class RecordingWebhookServer {
public:
    static constexpr const char* kHookPath = "/hook";

    explicit RecordingWebhookServer(int status = 200);
    ~RecordingWebhookServer();
    RecordingWebhookServer(const RecordingWebhookServer&) = delete;
    RecordingWebhookServer& operator=(const RecordingWebhookServer&) = delete;

    // "http://127.0.0.1:{port}"
    std::string baseUrl() const;
    int port() const { return _port; }

    // Requests wait before answering until release().
    void holdAnswers();
    void release();

    std::vector<ReceivedRequest> requests() const;

private:
    httplib::Server _server;
    int _port = 0;
    int _status;
    std::promise<void> _release;
    std::shared_future<void> _released;
    bool _holding = false;
    bool _releasedOnce = false;
    mutable std::mutex _mutex;
    std::vector<ReceivedRequest> _requests;
    std::thread _thread;
};

}  // namespace kavrix::testing
