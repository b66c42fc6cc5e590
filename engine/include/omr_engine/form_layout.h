#pragma once

#include "omr_engine/sheet_layout.h"

#include <omr_forms/form_geometry.h>

namespace kavrix::engine {

// The layout of one of our own forms, from the geometry its QR code names.
SheetLayout layoutFromGeometry(const forms::FormGeometry& geometry);

}  // namespace kavrix::engine
