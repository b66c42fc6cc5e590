/*
 * Writes a capture's paper corners and settings as ordered JSON, with null where a setting does
 * not apply to that capture.
 */
#include "corpus_maker/capture_json.h"

#include <cmath>

namespace kavrix::corpus {

namespace {

using Json = nlohmann::ordered_json;

// Scaling by 100 around the rounding keeps two decimals: 12.3456 becomes 1234.56, then 1235, then
// 12.35.
constexpr double kCornerDecimals = 100.0;

}  // namespace

Json paperCornersJson(const Capture& capture) {
    Json list = Json::array();
    for (const cv::Point2d& p : capture.paperCorners) {
        list.push_back(
            {std::round(p.x * kCornerDecimals) / kCornerDecimals, std::round(p.y * kCornerDecimals) / kCornerDecimals});
    }
    return list;
}

Json captureDetailsJson(const Capture& capture) {
    Json details;
    details["kind"] = capture.kind == CaptureKind::scan ? "scan" : "photo";
    // Both branches are wrapped in Json because a double and nullptr have no common type for the
    // conditional.
    details["dpi"] = capture.kind == CaptureKind::scan ? Json(capture.dpi) : Json(nullptr);
    details["format"] = capture.png ? "png" : "jpeg";
    details["jpegQuality"] = capture.png ? Json(nullptr) : Json(capture.jpegQuality);
    details["exifOrientation"] = capture.exifOrientation;
    details["imageSize"] = {capture.image.cols, capture.image.rows};
    return details;
}

}  // namespace kavrix::corpus
