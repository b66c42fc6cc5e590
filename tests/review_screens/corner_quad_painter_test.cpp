#include "corner_quad_painter.h"
#include "corner_picture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kavrix {
namespace {

constexpr int kSide = 200;
const QColor kAccent{0x22, 0xD3, 0xEE};
const QColor kWarning{0xF5, 0x9E, 0x0B};

// A white canvas of kSide × kSide with the scene painted over it.
QImage painted(const CornerQuadScene& scene) {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintCornerQuad(painter, scene);
    return image;
}

CornerQuadScene sceneWith(std::vector<QPointF> points) {
    CornerQuadScene scene;
    scene.points = std::move(points);
    scene.imageRect = QRectF(0, 0, kSide, kSide);
    scene.accent = kAccent;
    scene.warning = kWarning;
    return scene;
}

const std::vector<QPointF> kQuad{{40, 40}, {160, 40}, {160, 160}, {40, 160}};

TEST(CornerQuadPainter, OnlyAQuadOfFourPointsIsDrawn) {
    const std::vector<QPointF> lists[] = {
        {}, {{40, 40}, {160, 40}, {160, 160}}, {{40, 40}, {160, 40}, {160, 160}, {40, 160}, {100, 190}}};
    for (const auto& points : lists) {
        const QImage image = painted(sceneWith(points));
        EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white)) << points.size() << " points: no dimming";
        EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::white)) << points.size() << " points";
    }
}

TEST(CornerQuadPainter, EachEditorsLookShadesTheOutsideAndKeepsThePaper) {
    struct Case {
        const char* name;
        double shadeOpacity;
        bool gridAndHandles;
    };
    const Case cases[] = {{"corner adjust", 0.6, true}, {"single-image paper editor", 0.45, false}};
    for (const Case& c : cases) {
        CornerQuadScene scene = sceneWith(kQuad);
        scene.shadeOpacity = c.shadeOpacity;
        scene.showsGrid = c.gridAndHandles;
        scene.showsHandles = c.gridAndHandles;
        const QImage image = painted(scene);
        EXPECT_NEAR(image.pixelColor(5, 5).red(), 255 * (1 - c.shadeOpacity), 2) << c.name;
        // Between the grid lines (at 70, 100 and 130) the paper stays as it is.
        EXPECT_EQ(image.pixelColor(85, 85), QColor(Qt::white)) << c.name;
        // The grid's middle line and the ring of the selected corner (radius 11, in the warning colour).
        EXPECT_EQ(image.pixelColor(100, 85) != QColor(Qt::white), c.gridAndHandles) << c.name;
        EXPECT_EQ(image.pixelColor(51, 40).red() > 200 && image.pixelColor(51, 40).blue() < 100, c.gridAndHandles)
            << c.name;
    }
}

// Decodes on a worker; an answer for a file that was replaced meanwhile never shows.
TEST(CornerPicture, ShowsTheLastSourceOnly) {
    QTemporaryDir directory;
    const QString first = directory.filePath("first.png");
    const QString second = directory.filePath("second.png");
    QImage(64, 48, QImage::Format_RGB32).save(first, "PNG");
    QImage(30, 40, QImage::Format_RGB32).save(second, "PNG");

    CornerPicture picture;
    picture.setSource(first);
    picture.setSource(second);
    const QDeadlineTimer deadline(10000);
    while (picture.image().isNull() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(picture.image().isNull());
    EXPECT_EQ(picture.image().size(), QSize(30, 40));
    // Give the first file's answer every chance to arrive late.
    const QDeadlineTimer grace(300);
    while (!grace.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(picture.image().size(), QSize(30, 40));

    picture.setSource(directory.filePath("gone.png"));
    EXPECT_TRUE(picture.image().isNull()) << "a new source clears the old picture at once";
}

}  // namespace
}  // namespace kavrix
