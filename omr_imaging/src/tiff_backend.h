#pragma once

#include "tiff_module.h"

namespace kavrix::imaging::detail {

// The libtiff functions, linked in or loaded from the TIFF module; nullptr when the module cannot
// be loaded (TIFF input then fails to decode, every other format is unaffected).
struct TiffBackend {
    KavrixTiffReadPageFn readPage;
    KavrixTiffPageCountFn pageCount;
    KavrixTiffDecodeRgbaFn decodeRgba;
};

const TiffBackend* tiffBackend();

}  // namespace kavrix::imaging::detail
