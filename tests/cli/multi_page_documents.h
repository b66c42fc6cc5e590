#pragma once

#include <QString>
#include <QStringList>

namespace kavrix::testing {

// A scanner's stack of sheets as one file: every image a page, in order, at `dpi`.
// Written by hand from the images' pixels (JPEG pages in a PDF; deflated grey pages in a TIFF).
void writePdfOfImages(const QStringList& images, const QString& pdfPath, double dpi);
void writeTiffOfImages(const QStringList& images, const QString& tiffPath);

}  // namespace kavrix::testing
