#pragma once

#include "sources/vision_engine_command.h"

#include <QString>

namespace kavrix {

// The engine an operator's own image is read with: the resolved engine, once the image exists.
// Throws SingleImageScanException naming what is missing, in the operator's words.
VisionEngineCommand engineForImage(const QString& imagePath);

}  // namespace kavrix
