#pragma once

#include <QPainter>
#include <QString>

#include "omr_forms/form_geometry.h"

namespace kavrix::forms {

struct FormPrintOptions {
    QString title;       // the template title, printed at the top left
    bool withQr = true;  // false leaves the QR box empty (for measuring grid discovery)
};

// Paints the whole form on a device whose page is the paper, pixelsPerMm device pixels per
// millimetre; the device's logical DPI must match so that point sizes come out right.
void paintForm(QPainter& painter, double pixelsPerMm, const FormGeometry& geometry, const FormPrintOptions& options);

}  // namespace kavrix::forms
