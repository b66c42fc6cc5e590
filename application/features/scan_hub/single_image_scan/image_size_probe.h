#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace kavrix {

// The pixel size of an image file, upright as it is displayed, read from its header where the
// format allows; absent when the file cannot be read or recognised.
std::optional<QSize> probeImageFileSize(const QString& path);

}  // namespace kavrix
