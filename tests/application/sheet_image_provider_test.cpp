#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <opencv2/core.hpp>

#include "local_file.h"
#include "omr_imaging/image_encoder.h"
#include "sheet_image_provider.h"
#include "test_image_writers.h"

namespace kavrix {
namespace {

struct OrientationCase {
    int orientation;
    QSize size;
    bool topLeftRed;  // else blue
};

// A 40 × 20 photo, red on its left half and blue on its right, stored with an EXIF orientation:
// the picture is drawn upright, the way the readers see it.
TEST(SheetImageProvider, PhotosAreDrawnInTheirExifOrientation) {
    QTemporaryDir dir;
    cv::Mat photo(20, 40, CV_8UC3, cv::Scalar(255, 0, 0));
    photo(cv::Rect(0, 0, 20, 20)).setTo(cv::Scalar(0, 0, 255));
    const std::vector<uint8_t> jpeg = imaging::encodeJpeg(photo, 95);

    SheetImageProvider provider;
    LocalFile::setDecodingProvider(QString::fromLatin1(SheetImageProvider::kName));
    const OrientationCase cases[] = {
        {1, {40, 20}, true}, {3, {40, 20}, false}, {6, {20, 40}, true}, {8, {20, 40}, false}};
    for (const OrientationCase& c : cases) {
        // A name with characters that a URL would otherwise take as a fragment.
        const QString path = dir.filePath(QStringLiteral("foto #%1.jpg").arg(c.orientation));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::vector<uint8_t> bytes = imaging::testing::withExifOrientation(jpeg, c.orientation, false);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        file.close();

        const QUrl url = LocalFile::imageUrl(path);
        ASSERT_EQ(url.scheme(), QStringLiteral("image")) << c.orientation;
        QSize size;
        const QImage image = provider.requestImage(url.toString().section(QLatin1Char('/'), 3), &size, {});
        EXPECT_EQ(image.size(), c.size) << c.orientation;
        EXPECT_EQ(size, c.size) << c.orientation;
        const QColor topLeft = image.pixelColor(2, 2);
        EXPECT_EQ(topLeft.red() > topLeft.blue(), c.topLeftRed) << c.orientation;
    }
    LocalFile::setDecodingProvider(QString());
}

TEST(SheetImageProvider, AFileThatCannotBeDecodedGivesNoPicture) {
    SheetImageProvider provider;
    QSize size;
    EXPECT_TRUE(provider.requestImage(QStringLiteral("%2Fnonexistent%2Fa.jpg"), &size, {}).isNull());
}

}  // namespace
}  // namespace kavrix
