#include <gtest/gtest.h>

#include "kavrix_icon_painter.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace kavrix {
namespace {

// The icon painted ten times larger than its 24-unit grid on a transparent image.
QImage paintedLarge(const QString& name) {
    constexpr int kScale = 10;
    QImage image(24 * kScale, 24 * kScale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(KavrixIconPainter::svgDocument(name, QColor(0x10, 0xB9, 0x81)));
    QPainter painter(&image);
    renderer.render(&painter, QRectF(image.rect()));
    return image;
}

// Nested outlines cut holes and fill again inside them (odd-even rule), at points given on the
// icon's 24-unit grid.
TEST(KavrixIconPainter, NestedOutlinesCutHoles) {
    struct Case {
        const char* icon;
        QPointF point;
        bool filled;
    };
    const Case cases[] = {
        {"radioChecked", {12, 12}, true},     // the inner disc
        {"radioChecked", {18.4, 12}, false},  // between the disc and the ring
        {"radioChecked", {21, 12}, true},     // the ring
        {"radioChecked", {12, 3}, true},     {"radioChecked", {12, 5.6}, false},
        {"settings", {12, 12}, false},                                      // the gear's round hole
        {"settings", {12, 16.5}, true},      {"camera", {12, 13.2}, true},  // the lens inside its ring-shaped hole
        {"camera", {15.6, 13.2}, false},     {"camera", {4, 18}, true},
    };
    for (const Case& c : cases) {
        const QImage image = paintedLarge(QString::fromLatin1(c.icon));
        const QColor pixel = image.pixelColor((c.point * 10).toPoint());
        EXPECT_EQ(pixel.alpha() == 255, c.filled) << c.icon << " at " << c.point.x() << "," << c.point.y();
        if (c.filled) {
            EXPECT_EQ(pixel.rgb(), QColor(0x10, 0xB9, 0x81).rgb()) << c.icon;
        }
    }
}

TEST(KavrixIconPainter, AnUnknownNameDrawsNothing) {
    EXPECT_TRUE(KavrixIconPainter::svgDocument(QStringLiteral("noSuchIcon"), Qt::black).isEmpty());
    EXPECT_FALSE(KavrixIconPainter::svgDocument(QStringLiteral("check"), Qt::black).isEmpty());
}

}  // namespace
}  // namespace kavrix
