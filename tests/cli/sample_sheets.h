#pragma once

#include <QString>
#include <QStringList>

namespace kavrix::testing {

inline constexpr auto kSheetTemplateId = "fizik-ktt04";
inline constexpr int kSheetCount = 3;

// Filled-in scans of the default template, made by the corpus maker once per test binary with a
// fixed seed; paths of the images (their truth files are left out).
const QStringList& sampleSheets();

// Copies the sheets into `folder` and returns the copies' paths.
QStringList copySheetsInto(const QString& folder);

}  // namespace kavrix::testing
