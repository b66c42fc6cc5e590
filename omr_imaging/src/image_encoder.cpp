/*
 * Public encoding entry points that forward to the JPEG and PNG codecs; only JPEG takes a quality.
 */
#include "omr_imaging/image_encoder.h"

#include "jpeg_codec.h"
#include "png_codec.h"

namespace kavrix::imaging {

std::vector<uint8_t> encodeJpeg(const cv::Mat& image, int quality) { return jpeg::encode(image, quality); }

std::vector<uint8_t> encodePng(const cv::Mat& image) { return png::encode(image); }

}  // namespace kavrix::imaging
