#pragma once

#include <QString>
#include <QStringList>

namespace kavrix::testing {

inline constexpr auto kSheetTemplateId = "fizik-ktt04";
inline constexpr int kSheetCount = 3;

// Filled-in scans of the default template, made by the corpus maker once per test binary with a
// fixed seed; paths of the images (their truth files are left out).
const QStringList& sampleSheets();

// `count` filled-in scans of the default template made into `folder` with `seed`; paths of the
// images in name order (each has its truth file beside it, same name with ".json").
QStringList makeCorpusSheets(const QString& folder, int count, const QString& seed);

// Copies the sheets into `folder` and returns the copies' paths.
QStringList copySheetsInto(const QString& folder);

}  // namespace kavrix::testing
