#include "scan_result_texts.h"

#include <algorithm>

namespace kavrix {

QString suspectKindText(SuspectKind kind) {
    const std::string_view label = suspectKindRowLabel(kind);
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

const SuspectStrip* firstOpenSuspect(const OmrSheetResult& result) {
    const auto it = std::find_if(result.suspectStrips.begin(), result.suspectStrips.end(),
                                 [](const SuspectStrip& strip) { return strip.isOpen(); });
    return it == result.suspectStrips.end() ? nullptr : &*it;
}

QString netScoreText(double net) { return QString::number(net, 'f', 2); }

}  // namespace kavrix
