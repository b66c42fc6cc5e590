/*
 * Turns the first page of a PDF held in memory into an 8-bit grey bitmap behind a C interface. The
 * exported entry point empties the caller's page, refuses files that declare oversized images, and
 * only then passes the Poppler work as a callback to renderIsolated. Refusals come back as status
 * codes. The pixels live in malloc memory, which the caller returns through kavrix_pdf_free.
 */
#include "pdf_raster_module.h"
#include "pdf_limits.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr double pointsPerInch = 72.0;
// Row padding of a grey page beyond its pixels.
constexpr size_t strideSlackBytes = size_t{16} << 20;

void ignorePopplerMessage(const std::string&, void*) {}

int render(const uint8_t* data, size_t size, double dpi, int64_t maxPixels, KavrixPdfPage* out)
{
    // Poppler reports broken files on stderr; the engine reports them in its answer instead.
    poppler::set_debug_error_function(ignorePopplerMessage, nullptr);
    // Poppler takes the length as an int, so a larger size would be mangled by the cast below.
    if (size == 0 || size > static_cast<size_t>(INT_MAX)) return kavrixPdfUnreadable;
    std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    if (!document) return kavrixPdfUnreadable;
    if (document->is_locked()) return kavrixPdfLocked;
    if (document->pages() < 1) return kavrixPdfNoPage;
    if (document->pages() > kavrix::pdf::PdfLimits{}.maxPages) return kavrixPdfTooComplex;
    std::unique_ptr<poppler::page> page(document->create_page(0));
    if (!page) return kavrixPdfNoPage;
    const poppler::rectf box = page->page_rect();
    // Points become pixels: an A4 page of 595 x 842 points at 300 dpi gives about 2479 x 3508, or
    // 8.7 million.
    const double pixels = (box.width() * dpi / pointsPerInch) * (box.height() * dpi / pointsPerInch);
    // Written as a negation so that NaN is refused too; `pixels <= 0.0` would let it through.
    if (!(pixels > 0.0)) return kavrixPdfRenderFailed;
    // Checked before rendering, so no bitmap is allocated for a page over the limit.
    if (pixels > static_cast<double>(maxPixels)) return kavrixPdfTooLarge;

    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_gray8);
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    const poppler::image image = renderer.render_page(page.get(), dpi, dpi);
    if (!image.is_valid() || image.width() <= 0 || image.height() <= 0) return kavrixPdfRenderFailed;

    const size_t bytes = static_cast<size_t>(image.bytes_per_row()) * static_cast<size_t>(image.height());
    // The Poppler image frees its own buffer when this function returns, so the pixels need a
    // copy; malloc matches the std::free in kavrix_pdf_free.
    auto* pixelsCopy = static_cast<uint8_t*>(std::malloc(bytes));
    if (!pixelsCopy) return kavrixPdfRenderFailed;
    std::memcpy(pixelsCopy, image.const_data(), bytes);
    *out = {image.width(), image.height(), image.bytes_per_row(), pixelsCopy};
    return kavrixPdfOk;
}

}  // namespace

extern "C" int kavrix_pdf_rasterize_first_page(const uint8_t* data, size_t size, double dpi, int64_t maxPixels,
                                               KavrixPdfPage* page)
{
    if (!data || !page) return kavrixPdfUnreadable;
    *page = {0, 0, 0, nullptr};
    const kavrix::pdf::PdfLimits limits;
    if (kavrix::pdf::declaresImageOver({data, size}, limits.maxImagePixels)) return kavrixPdfTooComplex;
    const auto renderFirstPage = [&](KavrixPdfPage* out) { return render(data, size, dpi, maxPixels, out); };
    // A grey pixel is one byte, so the pixel limit serves as a byte count. A negative limit is
    // raised to 0 first, as the cast would turn it into a huge size.
    const size_t maxPageBytes = static_cast<size_t>(std::max<int64_t>(maxPixels, 0)) + strideSlackBytes;
    return kavrix::pdf::renderIsolated(renderFirstPage, maxPageBytes, limits, page);
}

extern "C" void kavrix_pdf_free(KavrixPdfPage* page)
{
    if (!page) return;
    std::free(page->pixels);
    // With the pointer cleared, a second call frees null, which does nothing.
    page->pixels = nullptr;
}
