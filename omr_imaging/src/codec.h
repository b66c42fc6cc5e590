#pragma once

#include "omr_imaging/exif_orientation.h"

// What every format's codec shares: the header facts read before any pixel is decoded,
// and what the caller asks of the decoder.
namespace kavrix::imaging::detail {

struct StoredHeader {
    // Size as stored, before the orientation is applied.
    int width = 0;
    int height = 0;
    Orientation orientation = Orientation::topLeft;
};

struct DecodeRequest {
    // A hint: a codec that can decode to grey directly does so; others return BGR.
    bool grey = false;
    int minShortSide = 0;
    // 0-based page of a multi-page TIFF; other formats have only page 0.
    int page = 0;
};

}  // namespace kavrix::imaging::detail
