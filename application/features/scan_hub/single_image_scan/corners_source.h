#pragma once

#include <string>

namespace kavrix {

// Where the corners of a paper detection came from. The reading sources name it with the engine's
// text; the screen decides on this value, read once, so that a misspelt text cannot hide.
enum class CornersSource {
    detected,  // "auto": the paper was found
    manual,    // "manual": cut along corners the operator placed
    notFound,  // "none": no paper edges, the corners are a guess
    other,     // any other text: a source this screen does not know
};

CornersSource cornersSourceOf(const std::string& engineText);

}  // namespace kavrix
