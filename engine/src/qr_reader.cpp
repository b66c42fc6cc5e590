#include "omr_engine/qr_reader.h"

// text() gives UTF-8 instead of the deprecated wide string.
#define ZX_USE_UTF8 1
#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>

namespace kavrix::engine {

std::optional<QrSymbol> readQr(const cv::Mat& grey, bool thorough) {
    if (grey.empty() || grey.type() != CV_8UC1) return std::nullopt;
    // ZXing takes the row stride, so a region of interest is handed over without a copy.
    const ZXing::ImageView view(grey.data, grey.cols, grey.rows, ZXing::ImageFormat::Lum,
                                static_cast<int>(grey.step[0]));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(thorough);
    hints.setTryRotate(thorough);
    hints.setTryDownscale(thorough);
    hints.setMaxNumberOfSymbols(1);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return std::nullopt;
    const ZXing::Position& p = result.position();
    auto point = [](const ZXing::PointI& q) { return cv::Point2f(static_cast<float>(q.x), static_cast<float>(q.y)); };
    return QrSymbol{result.text(),
                    {point(p.topLeft()), point(p.topRight()), point(p.bottomRight()), point(p.bottomLeft())}};
}

}  // namespace kavrix::engine
