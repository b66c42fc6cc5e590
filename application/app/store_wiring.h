#pragma once

#include <memory>

#include "bootstrap/kavrix_store.h"

namespace kavrix {

// The store the application runs on, wired to the real rescan source and webhook connector.
std::unique_ptr<KavrixStore> makeWiredStore();

}  // namespace kavrix
