/*
 * Turns a form specification into a PDF or PNG file. printForm lays the form out once and hands
 * the geometry to one of the two writers, which paint it through the same paintForm at their own
 * resolution. Layout, range and write failures come back as a result with a message for the
 * operator.
 */
#include "form_printer/form_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace kavrix::forms {

namespace {

// PDF device units per inch; fine enough for the QR modules and the bubble outlines.
constexpr int kPdfResolution = 1200;
constexpr double kMetresPerInch = 0.0254;

FormPrintResult failure(const QString& message) { return {false, message}; }

QString cannotWrite(const QString& path) { return QStringLiteral("Form dosyası yazılamadı: %1").arg(path); }

}  // namespace

QImage renderFormImage(const FormGeometry& geometry, const FormPrintOptions& options, int dpi) {
    // Rounded to whole pixels: A4 at 300 dpi becomes 2480 by 3508.
    const QSize size(qRound(mmToPx(geometry.paper.width, dpi)), qRound(mmToPx(geometry.paper.height, dpi)));
    QImage image(size, QImage::Format_Grayscale8);
    // Must be set before painting, since point sizes are converted through it: 300 dpi is 11811
    // dots per metre. The saved PNG carries the same figure, so it prints at its true size.
    const int dotsPerMetre = qRound(dpi / kMetresPerInch);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintForm(painter, pixelsPerMm(dpi), geometry, options);
    // Painting has to finish while the image is still here, before it is handed to the caller.
    painter.end();
    return image;
}

FormPrintResult writeFormPdf(const FormGeometry& geometry, const FormPrintOptions& options, const QString& path) {
    QPdfWriter writer(path);
    // The same resolution gives the painting scale below; if the two differed, the form would come
    // out at the wrong size.
    writer.setResolution(kPdfResolution);
    writer.setTitle(options.title);
    writer.setCreator(QStringLiteral("Kavrix"));
    const QPageSize pageSize(QSizeF(geometry.paper.width, geometry.paper.height), QPageSize::Millimeter);
    // Zero margins put the painter's origin at the corner of the paper, where the geometry
    // measures from.
    writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer)) return failure(cannotWrite(path));
    paintForm(painter, pixelsPerMm(kPdfResolution), geometry, options);
    // Ending the painter completes the document, so a failure at this point is reported too.
    if (!painter.end()) return failure(cannotWrite(path));
    return {true, {}};
}

FormPrintResult writeFormPng(const FormGeometry& geometry, const FormPrintOptions& options, int dpi,
                             const QString& path) {
    // Checked before an image is allocated. The PDF path has no such check because it ignores the
    // requested dpi.
    if (dpi < kMinPrintDpi || dpi > kMaxPrintDpi) {
        return failure(QStringLiteral("Çözünürlük %1 ile %2 dpi arasında olmalı.").arg(kMinPrintDpi).arg(kMaxPrintDpi));
    }
    if (!renderFormImage(geometry, options, dpi).save(path, "PNG")) return failure(cannotWrite(path));
    return {true, {}};
}

FormPrintResult printForm(const FormPrintRequest& request) {
    const FormGeometryResult layout = formGeometry(request.formSpec);
    // The geometry may be read only after this test, as both branches below dereference it.
    if (!layout.ok()) return failure(QString::fromStdString(formErrorMessage(layout.error)));
    const FormPrintOptions options{request.title, request.withQr};
    return request.format == FormFileFormat::pdf
               ? writeFormPdf(*layout.geometry, options, request.outputPath)
               : writeFormPng(*layout.geometry, options, request.dpi, request.outputPath);
}

}  // namespace kavrix::forms
