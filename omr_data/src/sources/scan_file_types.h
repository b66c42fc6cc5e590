#pragma once

#include <QString>

namespace kavrix {

// Judged by the lower-case path's ending: the header check decides later whether the content fits.
// Images can be read by the engine and by the in-process reader.
bool isImageScanFile(const QString& path);
// Images and PDF files (scanner batches often come as PDF, which only the engine reads).
bool isSupportedScanFile(const QString& path);

}  // namespace kavrix
