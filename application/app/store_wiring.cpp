#include "store_wiring.h"

namespace kavrix {

std::unique_ptr<KavrixStore> makeWiredStore() { return std::make_unique<KavrixStore>(); }

}  // namespace kavrix
