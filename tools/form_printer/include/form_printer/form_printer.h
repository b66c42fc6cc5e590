#pragma once

#include <QImage>
#include <QString>

#include "form_printer/form_painter.h"
#include "omr_forms/form_geometry.h"
#include "omr_forms/form_spec.h"

// Prints our own answer forms: one page, PDF for the printer or PNG at a chosen resolution.
// Needs a QGuiApplication (fonts); the offscreen platform is enough.

namespace kavrix::forms {

inline constexpr int kDefaultPrintDpi = 300;
inline constexpr int kMinPrintDpi = 72;
inline constexpr int kMaxPrintDpi = 1200;

enum class FormFileFormat { pdf, png };

struct FormPrintRequest {
    FormSpec formSpec{};
    QString title{};
    QString outputPath{};
    FormFileFormat format = FormFileFormat::pdf;
    int dpi = kDefaultPrintDpi;  // PNG only
    bool withQr = true;
};

struct FormPrintResult {
    bool ok = false;
    QString errorMessage;  // Turkish, for the operator
};

// The form on white, greyscale, dpi pixels per inch.
QImage renderFormImage(const FormGeometry& geometry, const FormPrintOptions& options, int dpi);

FormPrintResult writeFormPdf(const FormGeometry& geometry, const FormPrintOptions& options, const QString& path);
FormPrintResult writeFormPng(const FormGeometry& geometry, const FormPrintOptions& options, int dpi,
                             const QString& path);

// Lays the FormSpec out and writes the file the request names.
FormPrintResult printForm(const FormPrintRequest& request);

}  // namespace kavrix::forms
