/*
 * Builds the store with a shared rescanner and a factory that makes a new webhook connector from
 * the URL and token of each call.
 */
#include "store_wiring.h"

#include "batch_sheet_rescanner.h"
#include "connectors/rest_webhook_connector.h"

namespace kavrix {

std::unique_ptr<KavrixStore> makeWiredStore() {
    RemoteConnectorFactory connectors = [](const std::string& url, const std::string& token) {
        return std::make_unique<RestWebhookConnector>(url, token);
    };
    return std::make_unique<KavrixStore>(std::make_shared<BatchSheetRescanner>(), std::move(connectors));
}

}  // namespace kavrix
