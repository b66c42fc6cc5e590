/*
 * Implements the exported TIFF functions on top of libtiff, reading from a byte buffer in memory.
 * Each call builds its own MemoryStream, opens a TIFF on it, and reads a page's fields, its pixels
 * or the directory count. The stream is declared before the handle so that it is destroyed after
 * it, because closing still goes through the callbacks. Failures come back as a status code or a
 * count of 0.
 */
#include "tiff_module.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>

#include <tiffio.h>

namespace {

// libtiff reads through these callbacks from a byte span instead of a file.
struct MemoryStream {
    std::span<const uint8_t> bytes;
    toff_t position = 0;
};

MemoryStream& streamOf(thandle_t handle) { return *static_cast<MemoryStream*>(handle); }

tmsize_t readStream(thandle_t handle, void* buffer, tmsize_t size) {
    MemoryStream& stream = streamOf(handle);
    // A read at or beyond the end yields 0, which also keeps the subtraction below from wrapping.
    // With 100 bytes and position 90, a request for 20 copies 10.
    if (size <= 0 || stream.position >= stream.bytes.size()) return 0;
    const size_t count =
        std::min(static_cast<size_t>(size), static_cast<size_t>(stream.bytes.size() - stream.position));
    std::memcpy(buffer, stream.bytes.data() + stream.position, count);
    stream.position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t refuseWrite(thandle_t, void*, tmsize_t) { return 0; }

// Offsets are unsigned, so a step backwards arrives as a huge value and the addition wraps to the
// right place: from 10, an offset of -4 gives 6. A position beyond the end is accepted, and the
// next read there returns 0.
toff_t seekStream(thandle_t handle, toff_t offset, int whence) {
    MemoryStream& stream = streamOf(handle);
    toff_t base = 0;
    switch (whence) {
        case SEEK_SET:
            base = 0;
            break;
        case SEEK_CUR:
            base = stream.position;
            break;
        case SEEK_END:
            base = stream.bytes.size();
            break;
        default:
            return static_cast<toff_t>(-1);
    }
    stream.position = base + offset;
    return stream.position;
}

// The bytes belong to the caller, so there is nothing to release.
int closeStream(thandle_t) { return 0; }

toff_t streamSize(thandle_t handle) { return streamOf(handle).bytes.size(); }

// Returning 0 says that mapping is unavailable, which makes libtiff use the read callback.
int refuseMap(thandle_t, void**, toff_t*) { return 0; }

void noUnmap(thandle_t, void*, toff_t) {}

// libtiff prints every warning and error to stderr by default; failures come back as values instead.
int silenceMessage(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// A bogus header can ask libtiff for a huge strip buffer; real strips are far smaller.
constexpr tmsize_t kMaxLibtiffAllocationBytes = tmsize_t{256} << 20;
// libtiff's RGBA functions write their error text into a caller's buffer that must hold 1024
// characters.
constexpr size_t kMessageBytes = 1024;
// Makes the raster read fail at the first error instead of carrying on with missing pixels.
constexpr int kStopOnError = 1;

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffFile = std::unique_ptr<TIFF, TiffCloser>;

struct OptionsDeleter {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// libtiff copies the options while opening, so they can be freed on return, but it keeps the
// address of the stream.
TiffFile openStream(MemoryStream& stream) {
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    if (!options) return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), silenceMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), silenceMessage, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxLibtiffAllocationBytes);
    return TiffFile(TIFFClientOpenExt("memory", "r", &stream, readStream, refuseWrite, seekStream, closeStream,
                                      streamSize, refuseMap, noUnmap, options.get()));
}

bool selectPage(TIFF* tiff, int32_t page) {
    // Opening already selects directory 0, so only later pages need a switch. Negative numbers are
    // refused before the cast to an unsigned type could turn them into a valid-looking index.
    return page == 0 || (page > 0 && TIFFSetDirectory(tiff, static_cast<tdir_t>(page)) == 1);
}

// The RGBA raster packs each pixel as R | G << 8 | B << 16 | A << 24, so its bytes read R, G, B, A
// only on little-endian machines (x86-64 and arm64 alike).
static_assert(std::endian::native == std::endian::little);

}  // namespace

extern "C" {

int kavrix_tiff_read_page(const uint8_t* bytes, size_t size, int32_t page, KavrixTiffPage* out) {
    MemoryStream stream{{bytes, size}};
    TiffFile tiff = openStream(stream);
    if (!tiff || !selectPage(tiff.get(), page)) return kavrixTiffFailed;
    // TIFFGetField is variadic and cannot check its arguments, so these types must match what
    // libtiff stores for each tag: 32 bits for the dimensions, 16 for the orientation.
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    if (TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) != 1 ||
        TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) != 1)
        return kavrixTiffFailed;
    // The defaulted lookup supplies top-left when the tag is absent, so a missing orientation is
    // no failure.
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation);
    // The upper limits keep the casts to int32_t from turning negative.
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) return kavrixTiffFailed;
    *out = KavrixTiffPage{static_cast<int32_t>(width), static_cast<int32_t>(height), orientation};
    return kavrixTiffOk;
}

int32_t kavrix_tiff_page_count(const uint8_t* bytes, size_t size) {
    MemoryStream stream{{bytes, size}};
    TiffFile tiff = openStream(stream);
    return tiff ? static_cast<int32_t>(TIFFNumberOfDirectories(tiff.get())) : 0;
}

int kavrix_tiff_decode_rgba(const uint8_t* bytes, size_t size, int32_t page, int32_t width, int32_t height,
                            uint8_t* rgba) {
    MemoryStream stream{{bytes, size}};
    TiffFile tiff = openStream(stream);
    std::array<char, kMessageBytes> message{};
    if (!tiff || !selectPage(tiff.get(), page) || TIFFRGBAImageOK(tiff.get(), message.data()) != 1)
        return kavrixTiffFailed;
    TIFFRGBAImage image{};
    if (TIFFRGBAImageBegin(&image, tiff.get(), kStopOnError, message.data()) != 1) return kavrixTiffFailed;
    // Keep the stored row order; the orientation is applied afterwards like for every format
    // (libtiff itself would only flip, never transpose).
    image.req_orientation = image.orientation;
    // Each pixel is written as one 32-bit word, so rgba must have room for width * height * 4
    // bytes and be aligned for uint32_t.
    const int read = TIFFRGBAImageGet(&image, reinterpret_cast<uint32_t*>(rgba), static_cast<uint32_t>(width),
                                      static_cast<uint32_t>(height));
    // This frees what TIFFRGBAImageBegin set up, so it runs whether or not the read worked; the
    // result is kept in read until then.
    TIFFRGBAImageEnd(&image);
    return read == 1 ? kavrixTiffOk : kavrixTiffFailed;
}

}  // extern "C"
