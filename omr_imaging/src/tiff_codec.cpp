#include "tiff_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <tiffio.h>

#include "exif_reader.h"
#include "pixel_conversion.h"

namespace kavrix::imaging::tiff {
namespace {

using detail::DecodeRequest;
using detail::StoredHeader;

// libtiff reads through these callbacks from a byte span instead of a file.
struct MemoryStream {
    std::span<const uint8_t> bytes;
    toff_t position = 0;
};

MemoryStream& streamOf(thandle_t handle) {
    return *static_cast<MemoryStream*>(handle);
}

tmsize_t readStream(thandle_t handle, void* buffer, tmsize_t size) {
    MemoryStream& stream = streamOf(handle);
    if (size <= 0 || stream.position >= stream.bytes.size())
        return 0;
    const size_t count = std::min(static_cast<size_t>(size), static_cast<size_t>(stream.bytes.size() - stream.position));
    std::memcpy(buffer, stream.bytes.data() + stream.position, count);
    stream.position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t refuseWrite(thandle_t, void*, tmsize_t) {
    return 0;
}

toff_t seekStream(thandle_t handle, toff_t offset, int whence) {
    MemoryStream& stream = streamOf(handle);
    toff_t base = 0;
    switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = stream.position; break;
    case SEEK_END: base = stream.bytes.size(); break;
    default: return static_cast<toff_t>(-1);
    }
    stream.position = base + offset;
    return stream.position;
}

int closeStream(thandle_t) {
    return 0;
}

toff_t streamSize(thandle_t handle) {
    return streamOf(handle).bytes.size();
}

int refuseMap(thandle_t, void**, toff_t*) {
    return 0;
}

void noUnmap(thandle_t, void*, toff_t) {}

// libtiff prints every warning and error to stderr by default; failures come back as values instead.
int silenceMessage(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

// A bogus header can ask libtiff for a huge strip buffer; real strips are far smaller.
constexpr tmsize_t kMaxLibtiffAllocationBytes = tmsize_t{256} << 20;
constexpr size_t kMessageBytes = 1024;
constexpr int kStopOnError = 1;
constexpr int kRgbaChannels = 4;

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffFile = std::unique_ptr<TIFF, TiffCloser>;

struct OptionsDeleter {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

TiffFile openStream(MemoryStream& stream) {
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), silenceMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), silenceMessage, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxLibtiffAllocationBytes);
    return TiffFile(TIFFClientOpenExt("memory", "r", &stream, readStream, refuseWrite, seekStream, closeStream,
                                      streamSize, refuseMap, noUnmap, options.get()));
}

bool selectPage(TIFF* tiff, int page) {
    return page == 0 || (page > 0 && TIFFSetDirectory(tiff, static_cast<tdir_t>(page)) == 1);
}

// The RGBA raster packs each pixel as R | G << 8 | B << 16 | A << 24, so its bytes read R, G, B, A
// only on little-endian machines (x86-64 and arm64 alike).
static_assert(std::endian::native == std::endian::little);

} // namespace

std::optional<StoredHeader> readHeader(std::span<const uint8_t> bytes) {
    return readPageHeader(bytes, 0);
}

std::optional<StoredHeader> readPageHeader(std::span<const uint8_t> bytes, int page) {
    MemoryStream stream{bytes};
    TiffFile tiff = openStream(stream);
    if (!tiff || !selectPage(tiff.get(), page))
        return std::nullopt;
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    if (TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) != 1 || TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) != 1)
        return std::nullopt;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation);
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX)
        return std::nullopt;
    return StoredHeader{static_cast<int>(width), static_cast<int>(height), detail::orientationFromTag(orientation)};
}

int pageCount(std::span<const uint8_t> bytes) {
    MemoryStream stream{bytes};
    TiffFile tiff = openStream(stream);
    return tiff ? static_cast<int>(TIFFNumberOfDirectories(tiff.get())) : 0;
}

std::optional<cv::Mat> decode(std::span<const uint8_t> bytes, const StoredHeader& header, const DecodeRequest& request) {
    MemoryStream stream{bytes};
    TiffFile tiff = openStream(stream);
    std::array<char, kMessageBytes> message{};
    if (!tiff || !selectPage(tiff.get(), request.page) || TIFFRGBAImageOK(tiff.get(), message.data()) != 1)
        return std::nullopt;
    TIFFRGBAImage image{};
    if (TIFFRGBAImageBegin(&image, tiff.get(), kStopOnError, message.data()) != 1)
        return std::nullopt;
    // Keep the stored row order; the orientation is applied afterwards like for every format
    // (libtiff itself would only flip, never transpose).
    image.req_orientation = image.orientation;
    const uint32_t width = static_cast<uint32_t>(header.width);
    const uint32_t height = static_cast<uint32_t>(header.height);
    std::vector<uint32_t> raster(static_cast<size_t>(width) * height);
    const int read = TIFFRGBAImageGet(&image, raster.data(), width, height);
    TIFFRGBAImageEnd(&image);
    if (read != 1)
        return std::nullopt;
    return detail::flattenOnWhite(reinterpret_cast<const uint8_t*>(raster.data()), header.width, header.height,
                                  static_cast<size_t>(width) * kRgbaChannels, detail::ChannelOrder::rgb);
}

} // namespace kavrix::imaging::tiff
