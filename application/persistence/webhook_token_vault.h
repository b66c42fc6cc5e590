#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace kavrix {

// Where the webhook token is kept between sessions: the system keyring, never a file.
class IWebhookTokenVault {
public:
    virtual ~IWebhookTokenVault() = default;

    // `kept` is false when no keyring answered; `token` is absent when none is kept.
    using ReadDone = std::function<void(bool kept, std::optional<QString> token)>;
    using WriteDone = std::function<void(bool kept)>;

    virtual void read(ReadDone done) = 0;
    // An empty token removes the kept one.
    virtual void write(const QString& token, WriteDone done) = 0;
};

}  // namespace kavrix
