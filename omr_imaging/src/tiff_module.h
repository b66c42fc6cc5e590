#pragma once

#include <cstddef>
#include <cstdint>

// libtiff behind a C boundary: built into the engine's TIFF module (loaded only when an input is a
// TIFF, so the engine does not pay for libtiff and its seven libraries at every start), and
// linked directly into programs that start once.
extern "C" {

struct KavrixTiffPage {
    int32_t width;
    int32_t height;
    int32_t orientationTag;  // TIFF orientation, 1..8
};

enum KavrixTiffResult { kavrixTiffOk = 0, kavrixTiffFailed = 1 };

// The facts of the 0-based `page`.
typedef int (*KavrixTiffReadPageFn)(const uint8_t* bytes, size_t size, int32_t page, KavrixTiffPage* out);
// The number of pages (directories); 0 when the file cannot be opened.
typedef int32_t (*KavrixTiffPageCountFn)(const uint8_t* bytes, size_t size);
// The page as stored, into `rgba` (width * height * 4 bytes, R G B A per pixel, rows top to bottom
// as stored); width and height are those `read_page` gave.
typedef int (*KavrixTiffDecodeRgbaFn)(const uint8_t* bytes, size_t size, int32_t page, int32_t width, int32_t height,
                                      uint8_t* rgba);

int kavrix_tiff_read_page(const uint8_t* bytes, size_t size, int32_t page, KavrixTiffPage* out);
int32_t kavrix_tiff_page_count(const uint8_t* bytes, size_t size);
int kavrix_tiff_decode_rgba(const uint8_t* bytes, size_t size, int32_t page, int32_t width, int32_t height,
                            uint8_t* rgba);

}  // extern "C"
