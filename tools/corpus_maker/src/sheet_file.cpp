/*
 * Turns a simulated capture into the bytes of an image file: a plain PNG, or a JPEG that may carry
 * an EXIF orientation tag. For a tagged JPEG, encodeCapture first has storedPixels turn the
 * upright picture the opposite way, then withExifOrientation splices the tag in behind the start
 * marker. Both steps must get the same orientation value, or a viewer that honours the tag shows
 * the sheet turned.
 */
#include "corpus_maker/sheet_file.h"

#include <opencv2/core.hpp>

#include <array>

#include "omr_imaging/image_encoder.h"

namespace kavrix::corpus {

namespace {

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kApp1 = 0xE1;
constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;
constexpr int kHalfTurn = 3;
constexpr int kNeedsClockwise = 6;
constexpr int kNeedsCounterClockwise = 8;

void putBigEndian16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

void putBigEndian32(std::vector<uint8_t>& out, uint32_t value) {
    putBigEndian16(out, static_cast<uint16_t>(value >> 16));
    putBigEndian16(out, static_cast<uint16_t>(value & 0xFFFF));
}

// "Exif\0\0", a big-endian TIFF header and one IFD with the orientation entry.
std::vector<uint8_t> exifPayload(int orientation) {
    // Counted from the "MM" at byte 6 of the payload, not from its start: 2 + 2 + 4 header bytes
    // put the directory at 8.
    constexpr uint32_t kFirstIfdOffset = 8;
    std::vector<uint8_t> payload{'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0x00, 0x2A};
    putBigEndian32(payload, kFirstIfdOffset);
    putBigEndian16(payload, 1);  // one entry
    putBigEndian16(payload, kOrientationTag);
    putBigEndian16(payload, kShortType);
    putBigEndian32(payload, 1);  // one value
    // A two-byte value sits in the first half of the four-byte field, so it goes before the zero
    // padding.
    putBigEndian16(payload, static_cast<uint16_t>(orientation));
    putBigEndian16(payload, 0);  // the value field's unused half
    putBigEndian32(payload, 0);  // no next IFD
    return payload;
}

// The stored pixels that the orientation tag turns upright again.
cv::Mat storedPixels(const cv::Mat& upright, int orientation) {
    cv::Mat stored;
    switch (orientation) {
        case kHalfTurn:
            cv::rotate(upright, stored, cv::ROTATE_180);
            return stored;
        case kNeedsClockwise:
            cv::rotate(upright, stored, cv::ROTATE_90_COUNTERCLOCKWISE);
            return stored;
        case kNeedsCounterClockwise:
            cv::rotate(upright, stored, cv::ROTATE_90_CLOCKWISE);
            return stored;
        default:
            // No copy is made here: the returned Mat shares its pixels with upright.
            return upright;
    }
}

}  // namespace

std::vector<uint8_t> withExifOrientation(const std::vector<uint8_t>& jpeg, int orientation) {
    // Input that does not open with FF D8 gives an empty result.
    if (jpeg.size() < 2 || jpeg[0] != kMarker || jpeg[1] != kStartOfImage) return {};
    const std::vector<uint8_t> payload = exifPayload(orientation);
    std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
    out.push_back(kMarker);
    out.push_back(kApp1);
    // The payload is 32 bytes, so 34 is written.
    putBigEndian16(out, static_cast<uint16_t>(payload.size() + 2));  // the length counts itself
    out.insert(out.end(), payload.begin(), payload.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

std::vector<uint8_t> encodeCapture(const Capture& capture) {
    // A PNG is neither turned nor tagged, whatever exifOrientation says.
    if (capture.png) return imaging::encodePng(capture.image);
    const std::vector<uint8_t> jpeg =
        imaging::encodeJpeg(storedPixels(capture.image, capture.exifOrientation), capture.jpegQuality);
    if (capture.exifOrientation == 1 || jpeg.empty()) return jpeg;
    return withExifOrientation(jpeg, capture.exifOrientation);
}

}  // namespace kavrix::corpus
