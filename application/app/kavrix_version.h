#pragma once

namespace kavrix {

// The version the operator sees everywhere (sidebar, header, about dialog, --version).
inline constexpr const char* kVersionText = "v1.0.6";
inline constexpr const char* kVersionNumber = "1.0.6";

}  // namespace kavrix
