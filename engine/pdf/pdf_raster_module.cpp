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
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include <sys/mman.h>

namespace {

constexpr double pointsPerInch = 72.0;
// Row padding of a grey page beyond its pixels.
constexpr size_t strideSlackBytes = size_t{16} << 20;

void ignorePopplerMessage(const std::string&, void*) {}

// The document's page count, told as soon as it is known: a page that then passes a cap still
// leaves the caller the count. A document of more pages than the cap is refused whole and its
// count is not told, so that nobody goes on to its pages one by one.
int openDocument(const poppler::document* document, int* pageCount) {
    if (!document) return kavrixPdfUnreadable;
    if (document->is_locked()) return kavrixPdfLocked;
    if (document->pages() > kavrix::pdf::PdfLimits{}.maxPages) return kavrixPdfTooComplex;
    *pageCount = document->pages();
    return kavrixPdfOk;
}

int render(std::unique_ptr<poppler::document> document, int pageIndex, double dpi, int64_t maxPixels,
           KavrixPdfPage* out, int* pageCount) {
    if (const int opened = openDocument(document.get(), pageCount); opened != kavrixPdfOk) return opened;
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

// Whether an image of the file declares more than `maxPixels` pixels, read in overlapping pieces so
// that the file is never held whole; a dictionary longer than the overlap is left to the caps of
// the isolated rendering.
bool fileDeclaresImageOver(const char* path, std::int64_t maxPixels) {
    constexpr size_t pieceBytes = size_t{4} << 20;
    constexpr size_t overlapBytes = size_t{64} << 10;
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> piece;
    std::vector<uint8_t> buffer(pieceBytes);
    while (file) {
        file.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
        piece.insert(piece.end(), buffer.begin(), buffer.begin() + file.gcount());
        if (kavrix::pdf::declaresImageOver(piece, maxPixels)) return true;
        if (piece.size() > overlapBytes)
            piece.erase(piece.begin(), piece.end() - static_cast<std::ptrdiff_t>(overlapBytes));
    }
    return false;
}

using DocumentWork = std::function<int(KavrixPdfPage* page, int* pageCount)>;

// Runs `work` in the capped child; the page count it learns comes back through memory of its own,
// even when the child is then killed at a cap.
int isolated(const DocumentWork& work, size_t maxPageBytes, KavrixPdfPage* page, int* pageCount) {
    void* shared = ::mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return kavrixPdfRenderFailed;
    auto* sharedCount = static_cast<int*>(shared);
    *sharedCount = 0;
    const auto inChild = [&](KavrixPdfPage* out) {
        // Poppler reports broken files on stderr; the engine reports them in its answer instead.
        poppler::set_debug_error_function(ignorePopplerMessage, nullptr);
        return work(out, sharedCount);
    };
    const int status = kavrix::pdf::renderIsolated(inChild, maxPageBytes, kavrix::pdf::PdfLimits{}, page);
    *pageCount = *sharedCount;
    ::munmap(shared, sizeof(int));
    return status;
}

int rasterizeIsolated(const std::function<std::unique_ptr<poppler::document>()>& load, int pageIndex, double dpi,
                      int64_t maxPixels, KavrixPdfPage* page, int* pageCount) {
    const auto renderPage = [&](KavrixPdfPage* out, int* count) {
        return render(load(), pageIndex, dpi, maxPixels, out, count);
    };
    const size_t maxPageBytes = static_cast<size_t>(std::max<int64_t>(maxPixels, 0)) + strideSlackBytes;
    return isolated(renderPage, maxPageBytes, page, pageCount);
}

}  // namespace

extern "C" int kavrix_pdf_rasterize_page(const uint8_t* data, size_t size, int pageIndex, double dpi, int64_t maxPixels,
                                         KavrixPdfPage* page, int* pageCount) {
    if (!data || !page || !pageCount) return kavrixPdfUnreadable;
    *page = {0, 0, 0, nullptr};
    *pageCount = 0;
    if (size == 0 || size > static_cast<size_t>(INT_MAX)) return kavrixPdfUnreadable;
    if (kavrix::pdf::declaresImageOver({data, size}, kavrix::pdf::PdfLimits{}.maxImagePixels))
        return kavrixPdfTooComplex;
    const auto load = [&] {
        return std::unique_ptr<poppler::document>(
            poppler::document::load_from_raw_data(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    };
    return rasterizeIsolated(load, pageIndex, dpi, maxPixels, page, pageCount);
}

extern "C" int kavrix_pdf_rasterize_file_page(const char* path, int pageIndex, double dpi, int64_t maxPixels,
                                              KavrixPdfPage* page, int* pageCount) {
    if (!path || !page || !pageCount) return kavrixPdfUnreadable;
    *page = {0, 0, 0, nullptr};
    *pageCount = 0;
    try {
        if (fileDeclaresImageOver(path, kavrix::pdf::PdfLimits{}.maxImagePixels)) return kavrixPdfTooComplex;
    } catch (...) {
        return kavrixPdfRenderFailed;
    }
    // Read from the file as pages need it: a stack of 300 scans is never held whole.
    const auto load = [&] { return std::unique_ptr<poppler::document>(poppler::document::load_from_file(path)); };
    return rasterizeIsolated(load, pageIndex, dpi, maxPixels, page, pageCount);
}

extern "C" int kavrix_pdf_count_file_pages(const char* path, int* pageCount) {
    if (!path || !pageCount) return kavrixPdfUnreadable;
    *pageCount = 0;
    // Opening a hostile file may cost as much as drawing it: the same child and caps, no pixels.
    const auto openOnly = [&](KavrixPdfPage*, int* count) {
        return openDocument(std::unique_ptr<poppler::document>(poppler::document::load_from_file(path)).get(), count);
    };
    KavrixPdfPage none{0, 0, 0, nullptr};
    const int status = isolated(openOnly, 0, &none, pageCount);
    kavrix_pdf_free(&none);
    return status;
}

extern "C" void kavrix_pdf_free(KavrixPdfPage* page) {
    if (!page) return;
    std::free(page->pixels);
    page->pixels = nullptr;
}
