/*
 * Builds the image files that the imaging tests decode, from BGR pictures or, for the bare PNG
 * header, from a size alone. Writers whose library wants RGB take a copy from rgbCopy first.
 * exifOrientationBlock makes a bare orientation block, which the JPEG, PNG and WebP writers each
 * wrap in their own container; TIFF sets its own tag instead. An orientation is only recorded and
 * the pixels are not turned, so callers pass them as stored. encodeTiff goes through a temporary
 * file, the others work in memory.
 */
#include "test_image_writers.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <spng.h>
#include <tiffio.h>
#include <unistd.h>
#include <webp/encode.h>
#include <webp/mux.h>
#include <zlib.h>
#include <cstdlib>
#include <opencv2/core.hpp>

#include "omr_imaging/file_bytes.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace kavrix::imaging::testing {
namespace {

constexpr int kRgbChannels = 3;

cv::Mat rgbCopy(const cv::Mat& bgr) {
    cv::Mat rgb(bgr.size(), CV_8UC3);
    // Pairs of source and target channel: 0 to 2, 1 to 1, 2 to 0.
    const std::array<int, 6> fromTo{0, 2, 1, 1, 2, 0};
    cv::mixChannels(&bgr, 1, &rgb, 1, fromTo.data(), fromTo.size() / 2);
    return rgb;
}

// Writes the lowest bytes of value, highest first: 0x0112 in two bytes becomes 01 12. Higher bytes
// that do not fit are dropped.
void appendBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The mirror of appendBigEndian: 0x0112 in two bytes becomes 12 01.
void appendLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int shift = 0; shift < bytes * 8; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Callback for stb_image_write, which may deliver a file in several pieces; each is appended to
// the vector that encodeBmp passes as context.
void appendStbBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> encodeWebpLossless(const cv::Mat& bgr) {
    uint8_t* output = nullptr;
    // The row step is passed along, so regions of a larger picture work too. The output buffer
    // belongs to the caller and must go back through WebPFree; a failed encode returns size 0 and
    // so gives an empty vector.
    const size_t size = WebPEncodeLosslessBGR(bgr.data, bgr.cols, bgr.rows, static_cast<int>(bgr.step), &output);
    std::vector<uint8_t> bytes(output, output + size);
    WebPFree(output);
    return bytes;
}

std::vector<uint8_t> encodeTiff(const cv::Mat& bgr, int orientation) {
    // The name differs between processes but is the same for each call within one, so two calls
    // must not run at the same time.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kavrix_test_" + std::to_string(::getpid()) + ".tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (tiff == nullptr) throw std::runtime_error("cannot write " + path.string());
    // TIFFSetField takes variable arguments, so nothing converts them to the type a tag expects;
    // the casts supply it.
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(bgr.cols));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(bgr.rows));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, kRgbChannels);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, static_cast<uint16_t>(orientation));
    // Eight rows per strip spread the picture over several strips: 90 rows make 12, the last with
    // only 2 rows.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 8);
    const cv::Mat rgb = rgbCopy(bgr);
    // Goes row by row through ptr. The const_cast is there because TIFFWriteScanline takes a
    // non-const buffer.
    for (int row = 0; row < rgb.rows; ++row)
        TIFFWriteScanline(tiff, const_cast<uint8_t*>(rgb.ptr<uint8_t>(row)), static_cast<uint32_t>(row), 0);
    // Closing writes out what is still buffered along with the directory, so it has to come before
    // the file is read back.
    TIFFClose(tiff);
    FileBytes file = readFileBytes(path);
    std::filesystem::remove(path);
    return file.bytes;
}

std::vector<uint8_t> encodeBmp(const cv::Mat& bgr) {
    const cv::Mat rgb = rgbCopy(bgr);
    std::vector<uint8_t> bytes;
    stbi_write_bmp_to_func(appendStbBytes, &bytes, rgb.cols, rgb.rows, kRgbChannels, rgb.data);
    return bytes;
}

// Builds a 26-byte TIFF structure: an 8-byte header, a 2-byte entry count, one 12-byte entry and
// the 4-byte offset of the next directory. There is no "Exif" prefix, which only the JPEG segment
// needs.
std::vector<uint8_t> exifOrientationBlock(int orientation, bool bigEndian) {
    constexpr uint16_t kOrientationTag = 0x0112;
    constexpr uint16_t kShortType = 3;
    constexpr uint32_t kFirstIfdOffset = 8;
    auto append = [bigEndian](std::vector<uint8_t>& out, uint32_t value, int bytes) {
        bigEndian ? appendBigEndian(out, value, bytes) : appendLittleEndian(out, value, bytes);
    };
    std::vector<uint8_t> tiff = bigEndian ? std::vector<uint8_t>{'M', 'M'} : std::vector<uint8_t>{'I', 'I'};
    append(tiff, 42, 2);
    // The directory follows the header directly, hence offset 8.
    append(tiff, kFirstIfdOffset, 4);
    append(tiff, 1, 2);  // one entry
    append(tiff, kOrientationTag, 2);
    append(tiff, kShortType, 2);
    append(tiff, 1, 4);                                   // one value
    // A short fills just the first two bytes of the 4-byte value field, in either byte order; the
    // two zero bytes after it complete the field. Writing the value as four bytes would put it in
    // the wrong half for big-endian files.
    append(tiff, static_cast<uint32_t>(orientation), 2);  // the value, left-justified in 4 bytes
    append(tiff, 0, 2);
    append(tiff, 0, 4);  // no next IFD
    return tiff;
}

// Expects a JPEG that begins with its two-byte start marker; the EXIF segment goes directly behind
// it, ahead of the encoder's own segments.
std::vector<uint8_t> withExifOrientation(const std::vector<uint8_t>& jpeg, int orientation, bool bigEndian) {
    const std::vector<uint8_t> tiff = exifOrientationBlock(orientation, bigEndian);
    std::vector<uint8_t> segment{0xFF, 0xE1};
    const std::array<uint8_t, 6> exifHeader{'E', 'x', 'i', 'f', 0, 0};
    // A segment's length counts its own two bytes but not the marker: 2 + 6 + 26 = 34. It is
    // big-endian even when the EXIF block inside is little-endian.
    appendBigEndian(segment, static_cast<uint32_t>(2 + exifHeader.size() + tiff.size()), 2);
    segment.insert(segment.end(), exifHeader.begin(), exifHeader.end());
    segment.insert(segment.end(), tiff.begin(), tiff.end());

    std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + 2);  // SOI
    out.insert(out.end(), segment.begin(), segment.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

std::vector<uint8_t> encodePngWithOrientation(const cv::Mat& bgr, int orientation) {
    const cv::Mat rgb = rgbCopy(bgr);
    spng_ctx* context = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = static_cast<uint32_t>(rgb.cols);
    header.height = static_cast<uint32_t>(rgb.rows);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    spng_set_ihdr(context, &header);
    std::vector<uint8_t> block = exifOrientationBlock(orientation, false);
    // The struct only points into block, which therefore has to stay alive until the image is
    // encoded.
    spng_exif exif{block.size(), reinterpret_cast<char*>(block.data())};
    spng_set_exif(context, &exif);
    // SPNG_FMT_PNG says that the pixels already have the layout given in the header. Finalizing
    // also writes the closing chunk, without which the buffer would not be a complete file.
    spng_encode_image(context, rgb.data, rgb.total() * rgb.elemSize(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t length = 0;
    int error = 0;
    auto* png = static_cast<uint8_t*>(spng_get_png_buffer(context, &length, &error));
    std::vector<uint8_t> bytes(png, png + length);
    // spng_get_png_buffer hands the buffer over to the caller, so it is freed here and not by
    // spng_ctx_free.
    std::free(png);
    spng_ctx_free(context);
    return bytes;
}

// Takes 16-bit elements holding the raw levels, each of which must be below 2^bitDepth; a larger
// one would spill into its neighbour's bits.
std::vector<uint8_t> encodeGreyPng(const cv::Mat& levels, int bitDepth) {
    // Rows packed as PNG stores them, several samples per byte below 8 bits; libspng takes
    // 16-bit samples in the host's byte order.
    const size_t rowBytes = (static_cast<size_t>(levels.cols) * bitDepth + 7) / 8;
    // Starts at zero because small samples are ORed in and unused bits at a row's end stay 0. At 4
    // bits, 37 samples take 148 bits, rounded up to 19 bytes.
    std::vector<uint8_t> packed(rowBytes * static_cast<size_t>(levels.rows), 0);
    for (int y = 0; y < levels.rows; ++y) {
        uint8_t* row = packed.data() + rowBytes * static_cast<size_t>(y);
        for (int x = 0; x < levels.cols; ++x) {
            const int level = levels.at<uint16_t>(y, x);
            if (bitDepth == 16) {
                const auto sample = static_cast<uint16_t>(level);
                std::memcpy(row + 2 * x, &sample, sizeof sample);
            } else {
                const int bit = x * bitDepth;
                // The leftmost sample goes into the highest bits. At 2 bits, x = 0 is shifted by 6
                // and x = 3 by 0, both in byte 0, while x = 4 opens byte 1. The depths 1, 2, 4 and
                // 8 divide 8, so no sample crosses a byte border.
                row[bit / 8] |= static_cast<uint8_t>(level << (8 - bitDepth - bit % 8));
            }
        }
    }
    spng_ctx* context = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = static_cast<uint32_t>(levels.cols);
    header.height = static_cast<uint32_t>(levels.rows);
    header.bit_depth = static_cast<uint8_t>(bitDepth);
    header.color_type = SPNG_COLOR_TYPE_GRAYSCALE;
    spng_set_ihdr(context, &header);
    spng_encode_image(context, packed.data(), packed.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t length = 0;
    int error = 0;
    auto* png = static_cast<uint8_t*>(spng_get_png_buffer(context, &length, &error));
    std::vector<uint8_t> bytes(png, png + length);
    std::free(png);
    spng_ctx_free(context);
    return bytes;
}

std::vector<uint8_t> encodeWebpWithOrientation(const cv::Mat& bgr, int orientation) {
    const std::vector<uint8_t> image = encodeWebpLossless(bgr);
    // Big-endian here and little-endian in the PNG writer, so the container tests meet both byte
    // orders.
    const std::vector<uint8_t> block = exifOrientationBlock(orientation, true);
    WebPMux* mux = WebPMuxNew();
    const WebPData bitstream{image.data(), image.size()};
    const WebPData exif{block.data(), block.size()};
    // The last argument asks the mux to copy the data instead of keeping a pointer to it.
    WebPMuxSetImage(mux, &bitstream, 1);
    WebPMuxSetChunk(mux, "EXIF", &exif, 1);
    WebPData assembled{};
    // The assembled file is allocated separately from the mux, so each is released on its own once
    // the bytes are copied.
    WebPMuxAssemble(mux, &assembled);
    std::vector<uint8_t> bytes(assembled.bytes, assembled.bytes + assembled.size);
    WebPDataClear(&assembled);
    WebPMuxDelete(mux);
    return bytes;
}

// Gives 33 bytes: the signature and a complete header chunk with no picture data behind it, so a
// huge size can be claimed at no cost.
std::vector<uint8_t> pngHeaderOnly(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> chunk{'I', 'H', 'D', 'R'};
    appendBigEndian(chunk, width, 4);
    appendBigEndian(chunk, height, 4);
    chunk.insert(chunk.end(), {8, 2, 0, 0, 0});  // 8-bit truecolour, no interlace
    // The length field counts only the 13 data bytes and leaves out the four letters of the chunk
    // type.
    appendBigEndian(png, static_cast<uint32_t>(chunk.size() - 4), 4);
    png.insert(png.end(), chunk.begin(), chunk.end());
    // The checksum covers type and data, all 17 bytes of chunk. It has to be right so that a
    // reader gets past the header check and looks at the size.
    appendBigEndian(png, static_cast<uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))), 4);
    return png;
}

// Blue grows from left to right and green from top to bottom over a constant 128 in red, so
// shifted, mirrored or channel-swapped pixels differ from the original. At width 96, column 48 has
// blue 255 * 48 / 96 = 127.
cv::Mat makeTestCard(int width, int height) {
    cv::Mat card(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            card.at<cv::Vec3b>(y, x) =
                cv::Vec3b(static_cast<uint8_t>(255 * x / width), static_cast<uint8_t>(255 * y / height), 128);
    // Sharp edges on top of the smooth ramps: a red block and a white one. On a 96x64 card both
    // are 24x16, at (12,8) and (48,32), so they do not overlap.
    card(cv::Rect(width / 8, height / 8, width / 4, height / 4)).setTo(cv::Scalar(0, 0, 255));
    card(cv::Rect(width / 2, height / 2, width / 4, height / 4)).setTo(cv::Scalar(255, 255, 255));
    return card;
}

}  // namespace kavrix::imaging::testing
