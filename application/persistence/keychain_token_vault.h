#pragma once

#include "webhook_token_vault.h"

#include <QObject>

namespace kavrix {

// The token in the system keyring through QtKeychain: Secret Service on Linux, Keychain on macOS.
// Never falls back to a file: a keyring that does not answer in time counts as none.
class KeychainTokenVault : public IWebhookTokenVault {
public:
    // `service` names the entry; each data folder has its own.
    explicit KeychainTokenVault(QString service);

    void read(ReadDone done) override;
    void write(const QString& token, WriteDone done) override;

private:
    QString _service;
};

}  // namespace kavrix
