#pragma once

#include <string>

namespace kavrix {

// The folder that receives every preview, flat and overlay image: the system temporary directory
// joined with "kavrix_omr_cache" (UTF-8). Not created here; whoever writes into it creates it.
std::string omrCacheDirectory();

} // namespace kavrix
