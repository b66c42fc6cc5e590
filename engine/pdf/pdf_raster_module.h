#pragma once

// The C boundary of the PDF module. Poppler's start-up (about 5 ms and 16 more shared libraries)
// is paid only by runs that get a PDF, because the engine loads this module with dlopen.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum KavrixPdfStatus {
    kavrixPdfOk = 0,
    kavrixPdfUnreadable = 1,  // not a PDF Poppler can open
    kavrixPdfLocked = 2,      // encrypted with a password we do not have
    kavrixPdfNoPage = 3,
    kavrixPdfRenderFailed = 4,
    kavrixPdfTooLarge = 5,    // the page at the asked resolution exceeds the pixel limit
    kavrixPdfTooComplex = 6,  // past a limit of pdf_limits.h: pages, memory, time, image size
};

struct KavrixPdfPage {
    int width;
    int height;
    int stride;       // bytes per row
    uint8_t* pixels;  // 8-bit grey, owned by the module: give it back with kavrix_pdf_free
};

// Renders the 0-based `pageIndex` in grey at `dpi`; refuses pages of more than `maxPixels` pixels.
// `pageCount` receives the document's number of pages once it has been opened (0 before).
// Only the asked page is rendered: a stack of 300 pages costs one page of pixels.
typedef int (*KavrixPdfRasterizePageFn)(const uint8_t* data, size_t size, int pageIndex, double dpi, int64_t maxPixels,
                                        struct KavrixPdfPage* page, int* pageCount);
// The same for a PDF file read from disk as its pages are needed.
typedef int (*KavrixPdfRasterizeFilePageFn)(const char* path, int pageIndex, double dpi, int64_t maxPixels,
                                            struct KavrixPdfPage* page, int* pageCount);
// The page count of a PDF file, learnt in the same capped child as a page's rendering but
// without rendering any: kavrixPdfOk, or why there is none (a file past the page cap is too complex).
typedef int (*KavrixPdfCountFilePagesFn)(const char* path, int* pageCount);
typedef void (*KavrixPdfFreeFn)(struct KavrixPdfPage* page);

int kavrix_pdf_rasterize_page(const uint8_t* data, size_t size, int pageIndex, double dpi, int64_t maxPixels,
                              struct KavrixPdfPage* page, int* pageCount);
int kavrix_pdf_rasterize_file_page(const char* path, int pageIndex, double dpi, int64_t maxPixels,
                                   struct KavrixPdfPage* page, int* pageCount);
int kavrix_pdf_count_file_pages(const char* path, int* pageCount);
void kavrix_pdf_free(struct KavrixPdfPage* page);

#ifdef __cplusplus
}
#endif
