#include "omr_engine/grid_discovery.h"

namespace kavrix::engine {

Outcome<SheetLayout> discoverLayout(const cv::Mat&, const GridRequest&, const GridDiscoveryParameters&)
{
    return EngineFailure{status::formNotFound, "Görselde okunabilir bir optik form bulunamadı", "no QR code"};
}

}  // namespace kavrix::engine
