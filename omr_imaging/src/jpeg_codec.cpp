/*
 * Decodes and encodes JPEG in memory through TurboJPEG, with a new handle for each call, so calls
 * share no state. readHeader supplies the stored size and the orientation from the Exif segment;
 * decode takes that header to choose a reduced scale and to size its output. scaledSize and decode
 * go through the same scale choice, so the announced and the decoded size agree. Failures come
 * back as nullopt or as an empty vector.
 */
#include "jpeg_codec.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <turbojpeg.h>

#include "exif_reader.h"

namespace kavrix::imaging::jpeg {
namespace {

using detail::DecodeRequest;
using detail::StoredHeader;

struct HandleDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleDeleter>;

// The compressor allocates its output with TurboJPEG's own allocator, so the buffer must go back
// through tjFree, not delete.
struct TjBufferDeleter {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

// JPEG markers (ITU T.81, table B.1).
constexpr uint8_t kMarkerPrefix = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kApp1 = 0xE1;
constexpr uint8_t kFirstRestart = 0xD0;
constexpr uint8_t kLastRestart = 0xD7;
constexpr uint8_t kTemporary = 0x01;
constexpr size_t kMarkerBytes = 2;
constexpr size_t kLengthBytes = 2;

// Refuse progressive files with absurd scan counts (a known decoder exhaustion attack).
constexpr int kDecodeFlags = TJFLAG_LIMITSCANS;
// libjpeg only warns about a truncated file and fills the rest grey; a grey half-sheet would be
// read as blank answers, so that warning is a failure. Other warnings (stray bytes) are tolerated.
constexpr const char* kTruncatedWarning = "Premature end of JPEG file";

// Quality is clamped to this range, so a request for 150 encodes as 100.
constexpr int kMinQuality = 0;
constexpr int kMaxQuality = 100;

// These markers have no length field; reading one after them would take the following bytes for a
// size and lose the chain of segments.
bool standsAlone(uint8_t marker) {
    return marker == kTemporary || (marker >= kFirstRestart && marker <= kLastRestart) || marker == kStartOfImage;
}

// The payload of the first APP1 segment before the scan data, or empty.
std::span<const uint8_t> exifSegment(std::span<const uint8_t> bytes) {
    size_t pos = kMarkerBytes;  // past SOI
    // Each round starts at a marker. With a 16-byte APP0 segment at position 2, pos moves to 4
    // past the marker and then to 20, where the next marker stands.
    while (pos + kMarkerBytes <= bytes.size()) {
        if (bytes[pos] != kMarkerPrefix) return {};
        const uint8_t marker = bytes[pos + 1];
        if (marker == kMarkerPrefix) {  // fill byte
            // Extra 0xFF bytes may pad a marker; moving on by one lets the next 0xFF serve as the
            // prefix.
            ++pos;
            continue;
        }
        pos += kMarkerBytes;
        if (standsAlone(marker)) continue;
        if (marker == kStartOfScan || marker == kEndOfImage || pos + kLengthBytes > bytes.size()) return {};
        // The length is big-endian and counts its own two bytes but not the marker. Bytes 0x01
        // 0x10 give 272, a payload of 270 bytes; a value below 2 is malformed.
        const size_t length = (size_t{bytes[pos]} << 8) | bytes[pos + 1];
        if (length < kLengthBytes || pos + length > bytes.size()) return {};
        if (marker == kApp1) return bytes.subspan(pos + kLengthBytes, length - kLengthBytes);
        pos += length;
    }
    return {};
}

unsigned long byteCount(std::span<const uint8_t> bytes) { return static_cast<unsigned long>(bytes.size()); }

// A nonzero status covers both warnings and fatal errors, so the error code tells them apart. The
// kind of warning shows only in its message text.
bool decodedWell(tjhandle handle, int status) {
    if (status == 0) return true;
    return tjGetErrorCode(handle) == TJERR_WARNING && std::strstr(tjGetErrorStr2(handle), kTruncatedWarning) == nullptr;
}

// Picks the smallest scale, at most full size, whose short side still reaches minShortSide. With
// scales in steps of an eighth, a 4000 x 3000 image and a minimum of 1000, 3/8 gives 1125 and is
// kept, while 1/4 gives 750 and is passed over.
tjscalingfactor chooseScale(const StoredHeader& header, int minShortSide) {
    constexpr tjscalingfactor kFullSize{1, 1};
    const int shortSide = std::min(header.width, header.height);
    // A minimum of zero or less asks for no reduction, and one at or above the stored short side
    // leaves no room to shrink.
    if (minShortSide <= 0 || minShortSide >= shortSide) return kFullSize;
    int factorCount = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&factorCount);
    tjscalingfactor best = kFullSize;
    int bestShortSide = shortSide;
    for (int i = 0; factors != nullptr && i < factorCount; ++i) {
        const tjscalingfactor factor = factors[i];
        if (factor.num > factor.denom) continue;  // only reductions
        // TJSCALED rounds up, so a side of 1001 at 1/2 counts as 501.
        const int scaledShortSide = TJSCALED(shortSide, factor);
        if (scaledShortSide >= minShortSide && scaledShortSide < bestShortSide) {
            best = factor;
            bestShortSide = scaledShortSide;
        }
    }
    return best;
}

}  // namespace

std::optional<StoredHeader> readHeader(std::span<const uint8_t> bytes) {
    Handle handle(tjInitDecompress());
    if (!handle) return std::nullopt;
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    // Subsampling and colour space are required output parameters; their values are not used
    // afterwards.
    if (tjDecompressHeader3(handle.get(), bytes.data(), byteCount(bytes), &width, &height, &subsampling,
                            &colourspace) != 0)
        return std::nullopt;
    if (width <= 0 || height <= 0) return std::nullopt;
    return StoredHeader{width, height, detail::orientationFromExif(exifSegment(bytes))};
}

ImageSize scaledSize(const StoredHeader& header, int minShortSide) {
    const tjscalingfactor scale = chooseScale(header, minShortSide);
    return {TJSCALED(header.width, scale), TJSCALED(header.height, scale)};
}

std::optional<cv::Mat> decode(std::span<const uint8_t> bytes, const StoredHeader& header,
                              const DecodeRequest& request) {
    Handle handle(tjInitDecompress());
    if (!handle) return std::nullopt;
    // The header must come from these same bytes, since TurboJPEG derives its scaling from the
    // width and height passed in and writes into a matrix of exactly that size.
    const ImageSize size = scaledSize(header, request.minShortSide);
    cv::Mat image(size.height, size.width, request.grey ? CV_8UC1 : CV_8UC3);
    const int status =
        tjDecompress2(handle.get(), bytes.data(), byteCount(bytes), image.data, size.width,
                      static_cast<int>(image.step), size.height, request.grey ? TJPF_GRAY : TJPF_BGR, kDecodeFlags);
    if (!decodedWell(handle.get(), status)) return std::nullopt;
    return image;
}

// Takes 8-bit images with one, three or four channels, colour in BGR order; other input gives an
// empty vector.
std::vector<uint8_t> encode(const cv::Mat& image, int quality) {
    if (image.empty() || image.depth() != CV_8U) return {};
    int pixelFormat = TJPF_BGR;
    int subsampling = TJSAMP_420;
    switch (image.channels()) {
        case 1:
            pixelFormat = TJPF_GRAY;
            subsampling = TJSAMP_GRAY;
            break;
        case 3:
            break;
        case 4:
            // The fourth channel is skipped, not blended, because JPEG stores no alpha.
            pixelFormat = TJPF_BGRX;
            break;
        default:
            return {};
    }
    Handle handle(tjInitCompress());
    if (!handle) return {};
    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    const int status =
        tjCompress2(handle.get(), image.data, image.cols, static_cast<int>(image.step), image.rows, pixelFormat, &jpeg,
                    &jpegSize, subsampling, std::clamp(quality, kMinQuality, kMaxQuality), 0);
    // Ownership is taken before the status check, so a buffer allocated by a failed call is freed
    // as well.
    std::unique_ptr<unsigned char, TjBufferDeleter> owned(jpeg);
    if (status != 0 || jpeg == nullptr) return {};
    return std::vector<uint8_t>(jpeg, jpeg + jpegSize);
}

}  // namespace kavrix::imaging::jpeg
