#pragma once

#include <cstdint>
#include <vector>

#include "corpus_maker/capture_simulator.h"

namespace kavrix::corpus {

// The file bytes of a capture: PNG or JPEG, and for a JPEG with an orientation other than 1
// the pixels stored turned with an EXIF orientation tag, as phones write them.
// Empty when encoding failed.
std::vector<uint8_t> encodeCapture(const Capture& capture);

// Inserts an APP1 EXIF segment holding only the orientation tag right after the JPEG's SOI.
std::vector<uint8_t> withExifOrientation(const std::vector<uint8_t>& jpeg, int orientation);

}  // namespace kavrix::corpus
