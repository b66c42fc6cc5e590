/*
 * Decides by the file name's ending alone, ignoring case, whether a path is an image or a PDF; the
 * supported set is the image set plus PDF, so "A.TIFF" passes both tests and "a.pdf" only the
 * second.
 */
#include "sources/scan_file_types.h"

#include <algorithm>
#include <array>

namespace kavrix {
namespace {

constexpr std::array<const char*, 6> kImageExtensions = {".jpg", ".jpeg", ".png", ".webp", ".tif", ".tiff"};
constexpr const char* kPdfExtension = ".pdf";

}  // namespace

bool isImageScanFile(const QString& path) {
    const QString lower = path.toLower();
    return std::any_of(kImageExtensions.begin(), kImageExtensions.end(),
                       [&](const char* extension) { return lower.endsWith(QLatin1String(extension)); });
}

bool isSupportedScanFile(const QString& path) {
    return isImageScanFile(path) || path.toLower().endsWith(QLatin1String(kPdfExtension));
}

}  // namespace kavrix
