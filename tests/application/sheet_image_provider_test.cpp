/*
 * Checks that photos are shown upright according to their EXIF orientation, first by calling the
 * image provider directly and then through the sheet detail page in the app's window. Each photo
 * is encoded in memory, tagged with an orientation and written to a temporary folder. The direct
 * test turns the path into an image URL, takes the provider's id from it and inspects size and
 * colour; the page test waits for the picture to load and reads its size.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <opencv2/core.hpp>

#include "app_root.h"
#include "local_file.h"
#include "navigator.h"
#include "omr_imaging/image_encoder.h"
#include "result_builder.h"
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
    // OpenCV takes rows before columns and stores blue first, so this is 40 wide, 20 high and
    // blue; the next line paints the left half red.
    cv::Mat photo(20, 40, CV_8UC3, cv::Scalar(255, 0, 0));
    photo(cv::Rect(0, 0, 20, 20)).setTo(cv::Scalar(0, 0, 255));
    const std::vector<uint8_t> jpeg = imaging::encodeJpeg(photo, 95);

    SheetImageProvider provider;
    // This setting is static and outlives the test, so it is put back to empty at the end.
    LocalFile::setDecodingProvider(QString::fromLatin1(SheetImageProvider::kName));
    // Orientation 3 is a half turn: the size stays and blue comes to the left. 6 turns clockwise,
    // which brings the red left half to the top of a 20 × 40 picture; 8 turns the other way and
    // puts blue there.
    const OrientationCase cases[] = {
        {1, {40, 20}, true}, {3, {40, 20}, false}, {6, {20, 40}, true}, {8, {20, 40}, false}};
    for (const OrientationCase& c : cases) {
        // A name with characters that a URL would otherwise take as a fragment.
        const QString path = dir.filePath(QStringLiteral("foto #%1.jpg").arg(c.orientation));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::vector<uint8_t> bytes = imaging::testing::withExifOrientation(jpeg, c.orientation, false);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        // Closing flushes the bytes to disk before the provider opens the file by its path.
        file.close();

        const QUrl url = LocalFile::imageUrl(path);
        ASSERT_EQ(url.scheme(), QStringLiteral("image")) << c.orientation;
        QSize size;
        const QImage image = provider.requestImage(url.toString().section(QLatin1Char('/'), 3), &size, {});
        EXPECT_EQ(image.size(), c.size) << c.orientation;
        EXPECT_EQ(size, c.size) << c.orientation;
        // JPEG shifts colours slightly, so the channels are compared with each other instead of
        // with exact values, at a pixel well away from the red and blue border.
        const QColor topLeft = image.pixelColor(2, 2);
        EXPECT_EQ(topLeft.red() > topLeft.blue(), c.topLeftRed) << c.orientation;
    }
    LocalFile::setDecodingProvider(QString());
}

TEST(SheetImageProvider, AFileThatCannotBeDecodedGivesNoPicture) {
    SheetImageProvider provider;
    QSize size;
    // The id is the percent-encoded path; a file that is not there must give a null image.
    EXPECT_TRUE(provider.requestImage(QStringLiteral("%2Fnonexistent%2Fa.jpg"), &size, {}).isNull());
}

// QQuickImageBase::Ready
constexpr int kImageReady = 1;

// The sheet detail of a phone photo, shown in the app's window, draws its original layer upright:
// a 40 × 20 photo tagged "turn a quarter" is a 20 × 40 picture.
TEST(SheetImageProvider, TheSheetDetailDrawsTheOriginalOfAPhotoUpright) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("telefon.jpg"));
    {
        const std::vector<uint8_t> bytes = imaging::testing::withExifOrientation(
            imaging::encodeJpeg(cv::Mat(20, 40, CV_8UC3, cv::Scalar::all(200)), 95), 6, false);
        // The enclosing block ends the file's life, which closes it before the app reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    AppRoot root;
    ASSERT_TRUE(root.showMainWindow());
    OmrSheetResult result = test::cleanSheet("foto");
    result.imagePath = path.toStdString();
    // Added before the page opens, because the route is given only the result's id.
    root.store().addResult(result);

    QSignalSpy pushed(&root.navigator(), &Navigator::pushRequested);
    root.navigator().open(QStringLiteral("sheetDetail"), {{QStringLiteral("resultId"), QStringLiteral("foto")}});
    ASSERT_EQ(pushed.count(), 1);
    auto* page = pushed.first().first().value<QQuickItem*>();
    ASSERT_NE(page, nullptr);
    QQuickItem* picture = nullptr;
    // The picture may load after the page is created, so this keeps the event loop running and
    // looks again until an image with this file as its source is ready.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QQuickItem* item : page->findChildren<QQuickItem*>()) {
            if (item->inherits("QQuickImage") &&
                item->property("source").toUrl().toString().contains(QStringLiteral("telefon.jpg")) &&
                item->property("status").toInt() == kImageReady) {
                picture = item;
                return true;
            }
        }
        return false;
    }));
    // An image's implicit size follows the loaded picture, so swapped sides show that the turn was
    // applied.
    EXPECT_EQ(picture->implicitWidth(), 20);
    EXPECT_EQ(picture->implicitHeight(), 40);
    root.navigator().back();
}

}  // namespace
}  // namespace kavrix
