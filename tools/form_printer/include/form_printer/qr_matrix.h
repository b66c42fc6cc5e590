#pragma once

#include <string>
#include <vector>

namespace kavrix::forms {

// The modules of a QR symbol, row by row, without quiet zone; true is a dark module.
struct QrMatrix {
    int size = 0;
    std::vector<bool> modules;

    bool dark(int x, int y) const { return modules[static_cast<std::size_t>(y * size + x)]; }
};

// Error correction M; an empty matrix when the text cannot be encoded.
QrMatrix encodeQr(const std::string& text);

}  // namespace kavrix::forms
