#pragma once

#include "ports/i_remote_service_connector.h"

#include <functional>
#include <memory>
#include <string>

namespace kavrix {

// Makes the connector for one sync from the webhook address and token held at that moment.
using RemoteConnectorFactory =
    std::function<std::unique_ptr<IRemoteServiceConnector>(const std::string& url, const std::string& token)>;

}  // namespace kavrix
