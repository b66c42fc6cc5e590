#include "pdf_raster_module.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr double pointsPerInch = 72.0;

void ignorePopplerMessage(const std::string&, void*) {}

int render(std::unique_ptr<poppler::document> document, int pageIndex, double dpi, int64_t maxPixels,
           KavrixPdfPage* out, int* pageCount)
{
    if (!document) return kavrixPdfUnreadable;
    if (document->is_locked()) return kavrixPdfLocked;
    *pageCount = document->pages();
    if (pageIndex < 0 || pageIndex >= document->pages()) return kavrixPdfNoPage;
    std::unique_ptr<poppler::page> page(document->create_page(pageIndex));
    if (!page) return kavrixPdfNoPage;
    const poppler::rectf box = page->page_rect();
    const double pixels = (box.width() * dpi / pointsPerInch) * (box.height() * dpi / pointsPerInch);
    if (!(pixels > 0.0)) return kavrixPdfRenderFailed;
    if (pixels > static_cast<double>(maxPixels)) return kavrixPdfTooLarge;

    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_gray8);
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    const poppler::image image = renderer.render_page(page.get(), dpi, dpi);
    if (!image.is_valid() || image.width() <= 0 || image.height() <= 0) return kavrixPdfRenderFailed;

    const size_t bytes = static_cast<size_t>(image.bytes_per_row()) * static_cast<size_t>(image.height());
    auto* pixelsCopy = static_cast<uint8_t*>(std::malloc(bytes));
    if (!pixelsCopy) return kavrixPdfRenderFailed;
    std::memcpy(pixelsCopy, image.const_data(), bytes);
    *out = {image.width(), image.height(), image.bytes_per_row(), pixelsCopy};
    return kavrixPdfOk;
}

}  // namespace

extern "C" int kavrix_pdf_rasterize_page(const uint8_t* data, size_t size, int pageIndex, double dpi,
                                         int64_t maxPixels, KavrixPdfPage* page, int* pageCount)
{
    if (!data || !page || !pageCount) return kavrixPdfUnreadable;
    *page = {0, 0, 0, nullptr};
    *pageCount = 0;
    // Poppler reports broken files on stderr; the engine reports them in its answer instead.
    poppler::set_debug_error_function(ignorePopplerMessage, nullptr);
    if (size == 0 || size > static_cast<size_t>(INT_MAX)) return kavrixPdfUnreadable;
    try {
        std::unique_ptr<poppler::document> document(
            poppler::document::load_from_raw_data(reinterpret_cast<const char*>(data), static_cast<int>(size)));
        return render(std::move(document), pageIndex, dpi, maxPixels, page, pageCount);
    } catch (...) {
        return kavrixPdfRenderFailed;
    }
}

extern "C" int kavrix_pdf_rasterize_file_page(const char* path, int pageIndex, double dpi, int64_t maxPixels,
                                              KavrixPdfPage* page, int* pageCount)
{
    if (!path || !page || !pageCount) return kavrixPdfUnreadable;
    *page = {0, 0, 0, nullptr};
    *pageCount = 0;
    poppler::set_debug_error_function(ignorePopplerMessage, nullptr);
    try {
        // Read from the file as pages need it: a stack of 300 scans is never held whole.
        std::unique_ptr<poppler::document> document(poppler::document::load_from_file(path));
        return render(std::move(document), pageIndex, dpi, maxPixels, page, pageCount);
    } catch (...) {
        return kavrixPdfRenderFailed;
    }
}

extern "C" void kavrix_pdf_free(KavrixPdfPage* page)
{
    if (!page) return;
    std::free(page->pixels);
    page->pixels = nullptr;
}
