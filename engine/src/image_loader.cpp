/*
 * Turns image or PDF bytes, or a file on disk, into one grey page, and counts the pages of a file.
 * The format is sniffed from the content, never from the file name. PDFs go to a module loaded at
 * run time, which renders a page from memory or straight from disk; other formats have their page
 * count and header size checked before they are decoded. Failures travel as values in the outcome
 * and, for many page-level failures, carry the document's page count so that a caller can go on to
 * other pages. Page numbers start at 1 here and at 0 in the module and the decoder.
 */
#include "omr_engine/image_loader.h"

#include "../pdf/pdf_raster_module.h"

#include <omr_imaging/file_bytes.h>
#include <omr_imaging/image_decoder.h>
#include <omr_imaging/image_format.h>
#include <omr_imaging/image_probe.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace kavrix::engine {
namespace {

EngineFailure decodeFailure(const std::string& detail) { return {status::decodeFailed, status::decodeFailed, detail}; }

// The message shows whole megapixels, rounded down: 250,900,000 pixels read as 250. The technical
// detail keeps the exact count.
EngineFailure tooLarge(int64_t pixels, int64_t limit) {
    return {status::imageTooLarge,
            "Görsel çok büyük (" + std::to_string(pixels / 1'000'000) + " megapiksel; en çok " +
                std::to_string(limit / 1'000'000) + ")",
            "image header claims " + std::to_string(pixels) + " pixels"};
}

// Applied after decoding or rendering, so it judges the size actually delivered. One side below
// the minimum is enough to refuse the image.
Outcome<LoadedImage> checkedSize(LoadedImage image, const ImageLoaderParameters& p) {
    if (image.grey.cols < p.minSide || image.grey.rows < p.minSide)
        return EngineFailure{status::imageTooSmall, "Görsel okunamayacak kadar küçük",
                             std::to_string(image.grey.cols) + "x" + std::to_string(image.grey.rows) + " pixels"};
    return image;
}

// A page that cannot be read does not hide the document's other pages.
Outcome<LoadedImage> ofDocument(Outcome<LoadedImage> outcome, int pageCount) {
    // A successful outcome passes through unchanged; its page count was already set with the
    // image.
    if (auto* failure = std::get_if<EngineFailure>(&outcome)) failure->pageCount = pageCount;
    return outcome;
}

EngineFailure pageNotFound(int page, int pageCount) {
    return {status::pageNotFound, "Belgede " + std::to_string(page) + ". sayfa yok",
            "the document has " + std::to_string(pageCount) + " pages"};
}

// A PDF in memory, or a PDF file read by the module as its pages need it.
struct PdfSource {
    std::span<const uint8_t> bytes;
    // When set, the file is used and the bytes are ignored. The pointer is borrowed and must
    // outlive the load.
    const std::string* path = nullptr;
};

// The entry points of the PDF module.
struct PdfModule {
    KavrixPdfRasterizePageFn rasterize = nullptr;
    KavrixPdfRasterizeFilePageFn rasterizeFile = nullptr;
    KavrixPdfCountFilePagesFn countFilePages = nullptr;
    KavrixPdfFreeFn release = nullptr;
};

// Loaded on first use: most runs never see a PDF and should not pay Poppler's start-up.
Outcome<PdfModule> openPdfModule(const std::string& modulePath) {
    // RTLD_NOW resolves the module's symbols here, so a missing dependency is reported as an
    // unavailable reader instead of failing in the middle of a page. The handle stays open on
    // success because the returned function pointers lead into the module.
    void* module = ::dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return EngineFailure{status::pdfUnavailable, "PDF okuyucu bulunamadı", "cannot load " + modulePath};
    const PdfModule entries{
        reinterpret_cast<KavrixPdfRasterizePageFn>(::dlsym(module, "kavrix_pdf_rasterize_page")),
        reinterpret_cast<KavrixPdfRasterizeFilePageFn>(::dlsym(module, "kavrix_pdf_rasterize_file_page")),
        reinterpret_cast<KavrixPdfCountFilePagesFn>(::dlsym(module, "kavrix_pdf_count_file_pages")),
        reinterpret_cast<KavrixPdfFreeFn>(::dlsym(module, "kavrix_pdf_free")),
    };
    // All four entry points are required, even by a caller that only counts pages, so a mismatched
    // module is refused as a whole.
    if (!entries.rasterize || !entries.rasterizeFile || !entries.countFilePages || !entries.release)
        return EngineFailure{status::pdfUnavailable, "PDF okuyucu bulunamadı", "the module lacks its entry points"};
    return entries;
}

EngineFailure tooComplex() {
    return {status::pdfTooComplex, "PDF sayfası çok karmaşık; okunmadı",
            "the PDF passes a limit on pages, image size, memory or rendering time"};
}

// Opens the module, renders one page and copies it into an image of our own. Each result code of
// the module becomes a failure with its own status, except that unlisted codes end as a general
// decode failure.
Outcome<LoadedImage> loadPdf(PdfSource source, const std::string& modulePath, const ImageLoaderParameters& p,
                             int pageNumber) {
    const Outcome<PdfModule> opened = openPdfModule(modulePath);
    if (failed(opened)) return std::get<EngineFailure>(opened);
    const PdfModule& module = std::get<PdfModule>(opened);
    KavrixPdfPage page{};
    int pageCount = 0;
    const int pageIndex = pageNumber - 1;
    const int result =
        source.path ? module.rasterizeFile(source.path->c_str(), pageIndex, p.pdfDpi, p.maxPixels, &page, &pageCount)
                    : module.rasterize(source.bytes.data(), source.bytes.size(), pageIndex, p.pdfDpi, p.maxPixels,
                                       &page, &pageCount);
    switch (result) {
        case kavrixPdfOk:
            break;
        case kavrixPdfLocked:
            return EngineFailure{status::pdfEncrypted, "PDF şifreli; açılamıyor", "encrypted PDF"};
        case kavrixPdfNoPage:
            // A known page count means the document has pages but not this one; zero means it has
            // none at all.
            if (pageCount > 0) return pageNotFound(pageNumber, pageCount);
            return EngineFailure{status::pdfNoPage, "PDF dosyasında sayfa yok", "the PDF has no page"};
        case kavrixPdfTooLarge:
            return ofDocument(
                EngineFailure{status::imageTooLarge, "PDF sayfası çok büyük", "page exceeds the pixel limit"},
                pageCount);
        case kavrixPdfTooComplex:
            // The count is known when this page, not the whole file, passed a cap.
            return ofDocument(tooComplex(), pageCount);
        case kavrixPdfRenderFailed:
            return ofDocument(decodeFailure("the page cannot be rendered"), pageCount);
        default:
            return decodeFailure("the PDF cannot be read or rendered");
    }
    LoadedImage image;
    image.format = "pdf";
    image.pageCount = pageCount;
    // The Mat only wraps the module's buffer, using its stride because rows may be padded. The
    // clone gives the image its own memory and has to come before the release below, which would
    // otherwise leave it pointing at freed pixels.
    image.grey = cv::Mat(page.height, page.width, CV_8UC1, page.pixels, static_cast<size_t>(page.stride)).clone();
    module.release(&page);
    return ofDocument(checkedSize(std::move(image), p), pageCount);
}

// Counts without rendering, so one unreadable page need not prevent the count. The module reads
// the file by path.
Outcome<int> countPdfPages(const std::string& path, const std::string& modulePath) {
    const Outcome<PdfModule> opened = openPdfModule(modulePath);
    if (failed(opened)) return std::get<EngineFailure>(opened);
    int pageCount = 0;
    switch (std::get<PdfModule>(opened).countFilePages(path.c_str(), &pageCount)) {
        case kavrixPdfOk:
            break;
        case kavrixPdfLocked:
            return EngineFailure{status::pdfEncrypted, "PDF şifreli; açılamıyor", "encrypted PDF"};
        case kavrixPdfTooComplex:
            return tooComplex();
        default:
            return decodeFailure("the PDF cannot be read");
    }
    if (pageCount < 1) return EngineFailure{status::pdfNoPage, "PDF dosyasında sayfa yok", "the PDF has no page"};
    return pageCount;
}

// Reads at most 16 bytes. A shorter file passes on just the bytes it has, and one that cannot be
// opened passes on an empty span, so neither exposes the zero padding of the buffer to the
// sniffer.
imaging::ImageFormat formatOfFile(const std::string& path) {
    std::array<uint8_t, 16> head{};
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(head.data()), head.size());
    const auto read = static_cast<size_t>(file.gcount());
    return imaging::sniffFormat(std::span<const uint8_t>(head.data(), read));
}

// A file mapped read-only: only the pages that are read become resident.
class MappedFile {
public:
    // Failure is not thrown: it leaves the data pointer null, and ok() reports it. Empty files are
    // skipped because mmap rejects a length of zero. The descriptor can be closed at once, since a
    // mapping stays valid without it.
    explicit MappedFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_size > 0) {
            _size = static_cast<size_t>(info.st_size);
            void* mapped = ::mmap(nullptr, _size, PROT_READ, MAP_PRIVATE, fd, 0);
            // mmap signals failure with MAP_FAILED, which is not null, so it is translated for
            // ok() and the destructor.
            _data = mapped == MAP_FAILED ? nullptr : static_cast<const uint8_t*>(mapped);
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (_data) ::munmap(const_cast<uint8_t*>(_data), _size);
    }
    // A copy would unmap the same region a second time.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool ok() const { return _data != nullptr; }
    // Check ok() first: after a failed mapping the size may be set while the pointer is null. The
    // span is valid only as long as this object lives.
    std::span<const uint8_t> bytes() const { return {_data, _size}; }

private:
    const uint8_t* _data = nullptr;
    size_t _size = 0;
};

}  // namespace

Outcome<LoadedImage> loadImage(std::span<const uint8_t> bytes, const std::string& pdfModulePath,
                               const ImageLoaderParameters& p, int page) {
    // 1. The format from the content, and the page asked for.
    if (bytes.empty()) return decodeFailure("the file is empty");
    const imaging::ImageFormat format = imaging::sniffFormat(bytes);
    // PDFs leave before the page checks below, because only the module can count their pages;
    // loadPdf reports a page out of range.
    if (format == imaging::ImageFormat::pdf) return loadPdf({bytes}, pdfModulePath, p, page);
    if (format == imaging::ImageFormat::unknown) return decodeFailure("not an image format the engine reads");
    const int pageCount = imaging::pageCount(bytes);
    if (pageCount < 1) return decodeFailure("the image header is broken");
    // Checked before any decoding, so that page - 1 further down is a valid index from zero.
    if (page < 1 || page > pageCount) return pageNotFound(page, pageCount);

    // 2. Absurd sizes are refused from the header, before any pixel memory exists (the decoder
    // checks the header of a later TIFF page itself).
    const auto size = imaging::probeSize(bytes);
    if (!size) return decodeFailure("the image header is broken");
    // Widened before multiplying: 50,000 by 50,000 is 2.5 billion, more than a 32-bit int holds.
    const int64_t pixels = static_cast<int64_t>(size->width) * size->height;
    // The probed size is held against the limit only for page 1; a later page may have other
    // dimensions.
    if (page == 1 && pixels > p.maxPixels) return ofDocument(tooLarge(pixels, p.maxPixels), pageCount);

    // 3. Decode in grey, big JPEG photos at a reduced DCT scale.
    imaging::DecodeOptions options;
    options.grey = true;
    // Lets the decoder reduce a large photo while keeping its short side usable for reading.
    options.minShortSide = p.minShortSide;
    options.maxPixels = p.maxPixels;
    // The decoder counts from zero, so page 1 is index 0.
    options.page = page - 1;
    imaging::DecodeResult decoded = imaging::decode(bytes, options);
    if (!decoded.ok()) {
        if (decoded.error == imaging::DecodeError::tooLarge)
            return ofDocument(tooLarge(pixels, p.maxPixels), pageCount);
        return ofDocument(decodeFailure(std::string(decoded.reason())), pageCount);
    }
    return ofDocument(checkedSize({std::move(decoded.image), std::string(imaging::formatName(format)), pageCount}, p),
                      pageCount);
}

// Chooses the cheapest way to reach the page: by path for a PDF, mapped for a TIFF, and read whole
// for the rest. The last two end in loadImage, which sniffs the content again and applies the same
// checks as for bytes in memory.
Outcome<LoadedImage> loadImageFile(const std::string& path, const std::string& pdfModulePath,
                                   const ImageLoaderParameters& p, int page) {
    // With an error code the file check does not throw; a path that cannot be examined counts as
    // not found, as does a directory.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return EngineFailure{status::fileNotFound, "Dosya bulunamadı: " + path, "no such file"};
    // A scanner's stack of hundreds of pages costs one page, not the file: a PDF stays on disk,
    // a TIFF is mapped and only the asked page's strips are read.
    const imaging::ImageFormat format = formatOfFile(path);
    if (format == imaging::ImageFormat::pdf) return loadPdf({{}, &path}, pdfModulePath, p, page);
    if (format == imaging::ImageFormat::tiff) {
        const MappedFile mapped(path);
        // The mapping lives until loadImage returns. If mapping fails, control falls through and
        // the file is read whole instead.
        if (mapped.ok()) return loadImage(mapped.bytes(), pdfModulePath, p, page);
    }
    const imaging::FileBytes file = imaging::readFileBytes(path);
    if (!file.ok()) return EngineFailure{status::fileNotFound, "Dosya okunamadı: " + path, file.error.message()};
    return loadImage(file.bytes, pdfModulePath, p, page);
}

// Only PDF and TIFF are opened for counting, as the other known formats are taken to hold one
// page.
Outcome<int> countPagesOfFile(const std::string& path, const std::string& pdfModulePath) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return EngineFailure{status::fileNotFound, "Dosya bulunamadı: " + path, "no such file"};
    const imaging::ImageFormat format = formatOfFile(path);
    if (format == imaging::ImageFormat::pdf) return countPdfPages(path, pdfModulePath);
    if (format == imaging::ImageFormat::unknown) return decodeFailure("not an image format the engine reads");
    // Decided by the leading bytes alone, so a damaged photo still counts as one page here and
    // fails only when it is loaded.
    if (format != imaging::ImageFormat::tiff) return 1;
    const MappedFile mapped(path);
    // Unlike loading, counting has no fallback to reading the whole file: a failed mapping ends
    // it.
    if (!mapped.ok()) return EngineFailure{status::fileNotFound, "Dosya okunamadı: " + path, "cannot map the file"};
    const int pageCount = imaging::pageCount(mapped.bytes());
    // A count below one means the page structure could not be followed, so it becomes a failure
    // and callers receive at least 1 on success.
    if (pageCount < 1) return decodeFailure("the image header is broken");
    return pageCount;
}

}  // namespace kavrix::engine
