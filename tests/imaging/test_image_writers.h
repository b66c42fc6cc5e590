#pragma once

#include <cstdint>
#include <vector>

#include <opencv2/core/mat.hpp>

// Fixture encoders for tests: omr_imaging itself writes only JPEG and PNG.
namespace kavrix::imaging::testing {

// Lossless WebP of a BGR image.
std::vector<uint8_t> encodeWebpLossless(const cv::Mat& bgr);

// Uncompressed RGB TIFF of a BGR image, with the given orientation tag (1..8).
std::vector<uint8_t> encodeTiff(const cv::Mat& bgr, int orientation = 1);

// 24-bit BMP of a BGR image.
std::vector<uint8_t> encodeBmp(const cv::Mat& bgr);

// The JPEG with an APP1 EXIF segment holding only the orientation tag, inserted after SOI.
std::vector<uint8_t> withExifOrientation(const std::vector<uint8_t>& jpeg, int orientation, bool bigEndian);

// The bare TIFF structure of an EXIF block holding only the orientation tag.
std::vector<uint8_t> exifOrientationBlock(int orientation, bool bigEndian);

// Lossless PNG / WebP of a BGR image carrying an EXIF block with the orientation tag.
std::vector<uint8_t> encodePngWithOrientation(const cv::Mat& bgr, int orientation);
std::vector<uint8_t> encodeWebpWithOrientation(const cv::Mat& bgr, int orientation);

// Grey PNG of the given bit depth (1, 2, 4, 8 or 16); `levels` is CV_16U with values below 2^bitDepth.
std::vector<uint8_t> encodeGreyPng(const cv::Mat& levels, int bitDepth);

// A PNG signature and an IHDR chunk (valid CRC) claiming the given size, with no image data.
std::vector<uint8_t> pngHeaderOnly(uint32_t width, uint32_t height);

// A BGR test card: a gradient with a few solid blocks, so both smooth and sharp areas are compared.
cv::Mat makeTestCard(int width, int height);

}  // namespace kavrix::imaging::testing
