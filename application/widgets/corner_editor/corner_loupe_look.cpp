/*
 * Supplies the constant looks that CornerLoupe paints from, one per screen; the initialisers must
 * keep the struct's declaration order.
 */
#include "corner_loupe_look.h"

namespace kavrix {

CornerLoupeLook cornerAdjustLoupeLook() {
    return {.layout = CornerGeometry::kCornerAdjustLoupeLayout,
            .magnification = 3.0,
            .rimColor = QColor(0x22, 0xD3, 0xEE),
            .rimWidthPx = 3.0,
            .crossSizePx = 22.0,
            .crossColor = QColor(0xF5, 0x9E, 0x0B),
            .shadowBlurPx = 12.0,
            .outlineKeepsViewWidth = false};
}

// Rim and cross share the passed colour; with zero blur the item is exactly the layout's 116 px
// box, without a margin.
CornerLoupeLook paperEditorLoupeLook(const QColor& warning) {
    return {.layout = CornerGeometry::kPaperEditorLoupeLayout,
            .magnification = 2.5,
            .rimColor = warning,
            .rimWidthPx = 2.0,
            .crossSizePx = 18.0,
            .crossColor = warning,
            .shadowBlurPx = 0.0,
            .outlineKeepsViewWidth = true};
}

}  // namespace kavrix
