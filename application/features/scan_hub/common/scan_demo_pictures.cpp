/*
 * Reads the picture paths, photo size and sheet corners of one demonstration sheet from its JSON
 * file. The first call reads them and later calls share the same object, even when the file could
 * not be opened and the paths are empty.
 */
#include "scan_demo_pictures.h"

#include "demo_results.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kavrix {

namespace {

// The drawn sheet that was also photographed; its result is the demonstration result of the
// same index.
constexpr auto kPhotographedSheetFile = "demo-sheet-2.json";

ScanDemoPictures readPictures() {
    ScanDemoPictures pictures;
    const QDir folder(demoSheetFolder());
    QFile file(folder.filePath(QString::fromLatin1(kPhotographedSheetFile)));
    if (!file.open(QIODevice::ReadOnly)) return pictures;
    // Text that is not valid JSON gives an empty object, hence a 0 x 0 size and no corners.
    const QJsonObject truth = QJsonDocument::fromJson(file.readAll()).object();
    const auto path = [&](const char* key) { return folder.filePath(truth.value(QLatin1String(key)).toString()); };
    pictures.photoPath = path("photoFile");
    pictures.flatPath = path("flatImageFile");
    pictures.overlayPath = path("overlayImageFile");
    const QJsonArray size = truth.value(QLatin1String("photoSize")).toArray();
    pictures.photoWidth = size.at(0).toInt();
    pictures.photoHeight = size.at(1).toInt();
    for (const QJsonValue& point : truth.value(QLatin1String("photoCorners")).toArray()) {
        // Pixels become fractions of the photo: x 500 in a width of 2000 gives 0.25. A missing
        // size reads as 0, and max then keeps the divisor at 1.
        pictures.sheetCorners.push_back({point.toArray().at(0).toDouble() / std::max(1, pictures.photoWidth),
                                         point.toArray().at(1).toDouble() / std::max(1, pictures.photoHeight)});
    }
    return pictures;
}

}  // namespace

const ScanDemoPictures& scanDemoPictures() {
    static const ScanDemoPictures pictures = readPictures();
    return pictures;
}

}  // namespace kavrix
