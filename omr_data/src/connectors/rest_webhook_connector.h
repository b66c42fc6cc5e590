#pragma once

#include "ports/i_remote_service_connector.h"

#include <chrono>
#include <optional>
#include <string>

namespace kavrix {

struct WebhookTimeouts {
    static constexpr std::chrono::milliseconds kDefaultConnect{10'000};
    static constexpr std::chrono::milliseconds kDefaultResponse{10'000};

    // Name resolution, TCP and TLS until the connection stands.
    std::chrono::milliseconds connect = kDefaultConnect;
    // From the connection to the status, and again from the status to the end of the body.
    std::chrono::milliseconds response = kDefaultResponse;
};

// Delivers the results as one HTTP POST of the JSON export to the webhook an institution configured.
// Blocks on the network; no retry. The token never leaves the request header.
class RestWebhookConnector final : public IRemoteServiceConnector {
public:
    RestWebhookConnector(std::string url, std::string token, WebhookTimeouts timeouts = {});

    // True only when the endpoint answered with a status from 200 to 299. A URL that does not parse,
    // or whose scheme is not http or https, gives false without touching the network.
    bool sendResults(const SheetResultList& results, const ExamTemplate& activeTemplate) override;
    std::string failureReason() const override;

    // Why a delivery to this address with this token could not even start (the address is no
    // http or https URL, the token would break its header), in Turkish; found without the network.
    static std::optional<std::string> setupProblem(const std::string& url, const std::string& token);

private:
    // The Turkish reason of a failed delivery, or nothing when it was delivered.
    std::optional<std::string> _send(const SheetResultList& results, const ExamTemplate& activeTemplate) const;

    std::string _url;
    std::string _token;
    WebhookTimeouts _timeouts;
    std::string _failureReason;
};

}  // namespace kavrix
