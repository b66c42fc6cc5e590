/*
 * Turns a file or a byte buffer into a grey image, or into a failure with a status, a message and
 * a technical detail. loadImageFile reads the bytes and hands them to loadImage, which picks the
 * path by content, not by file name. PDFs go to a separately loaded module, while other known
 * formats have their header checked before they are decoded. Both paths end in checkedSize, so the
 * lower size limit holds for either.
 */
#include "omr_engine/image_loader.h"

#include "../pdf/pdf_raster_module.h"

#include <omr_imaging/file_bytes.h>
#include <omr_imaging/image_decoder.h>
#include <omr_imaging/image_format.h>
#include <omr_imaging/image_probe.h>

#include <dlfcn.h>

#include <filesystem>

namespace kavrix::engine {
namespace {

EngineFailure decodeFailure(const std::string& detail)
{
    return {status::decodeFailed, status::decodeFailed, detail};
}

EngineFailure tooLarge(int64_t pixels, int64_t limit)
{
    // Whole megapixels, rounded down: 40,900,000 pixels read as 40 in the message, while the
    // detail keeps the exact count.
    return {status::imageTooLarge,
            "Görsel çok büyük (" + std::to_string(pixels / 1'000'000) + " megapiksel; en çok "
                + std::to_string(limit / 1'000'000) + ")",
            "image header claims " + std::to_string(pixels) + " pixels"};
}

Outcome<LoadedImage> checkedSize(LoadedImage image, const ImageLoaderParameters& p)
{
    // Either side below the minimum is enough to refuse; a side of exactly minSide passes. This
    // measures the decoded image, not the size claimed in the header.
    if (image.grey.cols < p.minSide || image.grey.rows < p.minSide)
        return EngineFailure{status::imageTooSmall, "Görsel okunamayacak kadar küçük",
                             std::to_string(image.grey.cols) + "x" + std::to_string(image.grey.rows) + " pixels"};
    return image;
}

// Loaded on first use: most runs never see a PDF and should not pay Poppler's start-up.
Outcome<LoadedImage> loadPdf(std::span<const uint8_t> bytes, const std::string& modulePath, const ImageLoaderParameters& p)
{
    // RTLD_NOW resolves the module's undefined functions here, so a missing dependency fails as a
    // load error and not in the middle of rendering. RTLD_LOCAL keeps its symbols from serving
    // libraries loaded later.
    void* module = ::dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return EngineFailure{status::pdfUnavailable, "PDF okuyucu bulunamadı", "cannot load " + modulePath};
    // Both entry points are looked up before rendering starts, because a page that was rendered
    // must also be given back through the module.
    auto rasterize = reinterpret_cast<KavrixPdfRasterizeFn>(::dlsym(module, "kavrix_pdf_rasterize_first_page"));
    auto release = reinterpret_cast<KavrixPdfFreeFn>(::dlsym(module, "kavrix_pdf_free"));
    if (!rasterize || !release)
        return EngineFailure{status::pdfUnavailable, "PDF okuyucu bulunamadı", "the module lacks its entry points"};
    KavrixPdfPage page{};
    const int result = rasterize(bytes.data(), bytes.size(), p.pdfDpi, p.maxPixels, &page);
    // Only kavrixPdfOk goes on to the code below; the other results return before the page's
    // fields are used.
    switch (result) {
    case kavrixPdfOk: break;
    case kavrixPdfLocked: return EngineFailure{status::pdfEncrypted, "PDF şifreli; açılamıyor", "encrypted PDF"};
    case kavrixPdfNoPage: return EngineFailure{status::pdfNoPage, "PDF dosyasında sayfa yok", "the PDF has no page"};
    case kavrixPdfTooLarge: return EngineFailure{status::imageTooLarge, "PDF sayfası çok büyük", "page exceeds the pixel limit"};
    case kavrixPdfTooComplex:
        return EngineFailure{status::pdfTooComplex, "PDF sayfası çok karmaşık; okunmadı",
                             "the PDF passes a limit on pages, image size, memory or rendering time"};
    default: return decodeFailure("the PDF cannot be read or rendered");
    }
    LoadedImage image;
    image.format = "pdf";
    // The inner Mat only borrows the module's pixels, with stride as the byte distance between
    // rows. The clone owns its memory, so it must be made before release.
    image.grey = cv::Mat(page.height, page.width, CV_8UC1, page.pixels, static_cast<size_t>(page.stride)).clone();
    release(&page);
    return checkedSize(std::move(image), p);
}

}  // namespace

Outcome<LoadedImage> loadImage(std::span<const uint8_t> bytes, const std::string& pdfModulePath,
                               const ImageLoaderParameters& p)
{
    // 1. The format from the content.
    if (bytes.empty()) return decodeFailure("the file is empty");
    const imaging::ImageFormat format = imaging::sniffFormat(bytes);
    // PDFs leave before the header probe; their pixel limit is passed to the rasterizer instead.
    if (format == imaging::ImageFormat::pdf) return loadPdf(bytes, pdfModulePath, p);
    if (format == imaging::ImageFormat::unknown) return decodeFailure("not an image format the engine reads");

    // 2. Absurd sizes are refused from the header, before any pixel memory exists.
    const auto size = imaging::probeSize(bytes);
    if (!size) return decodeFailure("the image header is broken");
    // The product is taken in 64 bits: 50,000 x 50,000 is 2,500,000,000, more than a 32-bit int
    // holds. An image of exactly maxPixels is accepted.
    const int64_t pixels = static_cast<int64_t>(size->width) * size->height;
    if (pixels > p.maxPixels) return tooLarge(pixels, p.maxPixels);

    // 3. Decode in grey, big JPEG photos at a reduced DCT scale.
    imaging::DecodeOptions options;
    options.grey = true;
    options.minShortSide = p.minShortSide;
    options.maxPixels = p.maxPixels;
    imaging::DecodeResult decoded = imaging::decode(bytes, options);
    if (!decoded.ok()) {
        // The decoder can refuse the size as well; the message then reports the header's pixel
        // count.
        if (decoded.error == imaging::DecodeError::tooLarge) return tooLarge(pixels, p.maxPixels);
        return decodeFailure(std::string(decoded.reason()));
    }
    return checkedSize({std::move(decoded.image), std::string(imaging::formatName(format))}, p);
}

Outcome<LoadedImage> loadImageFile(const std::string& path, const std::string& pdfModulePath,
                                   const ImageLoaderParameters& p)
{
    std::error_code error;
    // With an error_code this returns false where it would otherwise throw, so an unreachable path
    // ends as a plain failure. Directories are turned away here too.
    if (!std::filesystem::is_regular_file(path, error))
        return EngineFailure{status::fileNotFound, "Dosya bulunamadı: " + path, "no such file"};
    const imaging::FileBytes file = imaging::readFileBytes(path);
    // A file that exists but can't be read shares the status of a missing one; the message and
    // detail tell them apart.
    if (!file.ok()) return EngineFailure{status::fileNotFound, "Dosya okunamadı: " + path, file.error.message()};
    return loadImage(file.bytes, pdfModulePath, p);
}

}  // namespace kavrix::engine
