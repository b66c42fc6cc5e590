/*
 * Supplies the TIFF functions linked into the program, so the result is never null.
 */
#include "tiff_backend.h"

namespace kavrix::imaging::detail {

const TiffBackend* tiffBackend() {
    static const TiffBackend linked{kavrix_tiff_read_page, kavrix_tiff_page_count, kavrix_tiff_decode_rgba};
    return &linked;
}

}  // namespace kavrix::imaging::detail
