#pragma once

#include "webhook_token_vault.h"

namespace kavrix::testing {

// A keyring held in memory, answering at once; one that does not answer stands for a session
// without a keyring service.
class FakeTokenVault : public IWebhookTokenVault {
public:
    explicit FakeTokenVault(bool answers = true) : _answers(answers) {}

    void read(ReadDone done) override { done(_answers, _answers ? token : std::nullopt); }
    void write(const QString& value, WriteDone done) override {
        if (_answers) token = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        done(_answers);
    }

    std::optional<QString> token;

private:
    bool _answers;
};

}  // namespace kavrix::testing
