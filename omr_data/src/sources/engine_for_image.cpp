/*
 * Resolves the engine first and looks for the image second, so when both are missing the operator
 * is told about the engine. Either gap ends in an exception.
 */
#include "sources/engine_for_image.h"

#include "sources/single_image_scan_exception.h"
#include "sources/vision_engine_resolver.h"

#include <QFileInfo>

namespace kavrix {

VisionEngineCommand engineForImage(const QString& imagePath) {
    auto command = VisionEngineResolver::resolve();
    if (!command) {
        throw SingleImageScanException("Optik okuma motoru bulunamadı (engine/omr_vision_cli).");
    }
    if (!QFileInfo::exists(imagePath)) {
        throw SingleImageScanException("Dosya bulunamadı: " + imagePath.toStdString());
    }
    return std::move(*command);
}

}  // namespace kavrix
