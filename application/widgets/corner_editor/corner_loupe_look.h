#pragma once

#include "corner_geometry.h"

#include <QColor>

namespace kavrix {

// How one screen's loupe looks and where it opens; every length in view pixels.
struct CornerLoupeLook {
    CornerGeometry::LoupeLayout layout;
    double magnification;
    QColor rimColor;
    double rimWidthPx;
    // The plus sign at the centre, marking the focal point.
    double crossSizePx;
    QColor crossColor;
    // Zero: no shadow, the item is the lens itself.
    double shadowBlurPx;
    // The quad outline keeps its width on screen instead of growing with the magnification, so a
    // thin line still shows where the edge meets the paper.
    bool outlineKeepsViewWidth;
};

// Cyan rim inside the circle, amber cross and a shadow over the dark canvas.
CornerLoupeLook cornerAdjustLoupeLook();
// Drawn in the screen's warning colour, flat, over the preview.
CornerLoupeLook paperEditorLoupeLook(const QColor& warning);

}  // namespace kavrix
