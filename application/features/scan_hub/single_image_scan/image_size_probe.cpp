/*
 * Loads an image file's bytes and probes them for the pixel size, giving nothing when either step
 * fails.
 */
#include "image_size_probe.h"

#include "omr_imaging/file_bytes.h"
#include "omr_imaging/image_probe.h"

#include <QFile>

namespace kavrix {

std::optional<QSize> probeImageFileSize(const QString& path) {
    // encodeName gives the path in the platform's file name encoding.
    const imaging::FileBytes file = imaging::readFileBytes(QFile::encodeName(path).toStdString());
    if (!file.ok()) return std::nullopt;
    const std::optional<imaging::ImageSize> size = imaging::probeSize(file.bytes);
    if (!size) return std::nullopt;
    return QSize(size->width, size->height);
}

}  // namespace kavrix
