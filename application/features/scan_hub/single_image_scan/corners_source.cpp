/*
 * Maps the engine's text to an enum value by exact match, so "Auto" becomes `other`.
 */
#include "corners_source.h"

namespace kavrix {

CornersSource cornersSourceOf(const std::string& engineText) {
    if (engineText == "auto") return CornersSource::detected;
    if (engineText == "manual") return CornersSource::manual;
    if (engineText == "none") return CornersSource::notFound;
    return CornersSource::other;
}

}  // namespace kavrix
