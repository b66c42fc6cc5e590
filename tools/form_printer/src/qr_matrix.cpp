#include "form_printer/qr_matrix.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <exception>

namespace kavrix::forms {

namespace {

// ZXing's 0..8 scale: 4 is level M, which survives a pencil stroke across the code.
constexpr int kEccLevelM = 4;

}  // namespace

QrMatrix encodeQr(const std::string& text) {
    try {
        const ZXing::BitMatrix bits = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                          .setEncoding(ZXing::CharacterSet::UTF8)
                                          .setEccLevel(kEccLevelM)
                                          .setMargin(0)
                                          .encode(text, 0, 0);
        QrMatrix matrix;
        matrix.size = bits.width();
        matrix.modules.reserve(static_cast<std::size_t>(bits.width() * bits.height()));
        for (int y = 0; y < bits.height(); ++y) {
            for (int x = 0; x < bits.width(); ++x) matrix.modules.push_back(bits.get(x, y));
        }
        return matrix;
    } catch (const std::exception&) {
        // ZXing throws for texts too long for any symbol version.
        return {};
    }
}

}  // namespace kavrix::forms
