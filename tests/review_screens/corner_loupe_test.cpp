/*
 * Paints the loupe into an image without any window and checks single pixels of it. A picture, a
 * quad that supplies the image rectangle and a focal point are handed to the loupe, which is then
 * painted for each of the two looks. The samples cover the cross, the rim, the magnified picture
 * and the background beyond the picture.
 */
#include "corner_loupe.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>

#include <gtest/gtest.h>

namespace kavrix {
namespace {

const QColor kWarning{0xF5, 0x9E, 0x0B};
const QColor kPaper{0x10, 0xC0, 0x40};
const QColor kCanvasBackground{0x05, 0x08, 0x0F};

// Within the rounding of an antialiased edge.
bool near(const QColor& seen, const QColor& expected) {
    // Allowed per colour channel, not as a sum.
    constexpr int kTolerance = 40;
    return std::abs(seen.red() - expected.red()) <= kTolerance &&
           std::abs(seen.green() - expected.green()) <= kTolerance &&
           std::abs(seen.blue() - expected.blue()) <= kTolerance;
}

// Each screen's loupe over a picture that fills the left half of the canvas being magnified
// around a point on the picture's right edge: the lens must show the picture left of its centre.
TEST(CornerLoupe, EachScreenPaintsItsOwnLookAroundTheFocalPoint) {
    struct Case {
        CornerLoupe::Look look;
        double lensSide;
        double magnification;
        double shadowMargin;
        QColor rim;
        QColor cross;
    };
    const Case cases[] = {
        {CornerLoupe::Look::PaperEditor, 116, 2.5, 0, kWarning, kWarning},
        {CornerLoupe::Look::CornerAdjust, 150, 3, 12, QColor(0x22, 0xD3, 0xEE), QColor(0xF5, 0x9E, 0x0B)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.look));
        QImage source(200, 400, QImage::Format_RGB32);
        source.fill(kPaper);
        CornerPicture picture;
        // The picture and the quad are declared before the loupe, which is given their addresses,
        // so they outlive it.
        picture.setImage(source);
        CornerQuadPainter quad;
        // The rectangle has the size of the source, so one canvas pixel is one picture pixel.
        quad.setImageRect(QRectF(0, 0, 200, 400));
        CornerLoupe loupe;
        loupe.setLook(c.look);
        loupe.setWarningColor(kWarning);
        loupe.setPicture(&picture);
        loupe.setQuad(&quad);
        loupe.setFocalPoint(QPointF(200, 200));
        EXPECT_EQ(loupe.magnification(), c.magnification);
        ASSERT_EQ(loupe.shadowMargin(), c.shadowMargin);

        // The shadow needs room on both sides: 150 + 2 × 12 = 174, while the look without a shadow
        // stays at 116.
        const int side = static_cast<int>(c.lensSide + 2 * c.shadowMargin);
        loupe.setSize(QSizeF(side, side));
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        loupe.paint(&painter);
        // Painting must be finished before the pixels are read.
        painter.end();

        const int centre = side / 2;
        const int lensLeft = static_cast<int>(c.shadowMargin);
        EXPECT_TRUE(near(image.pixelColor(centre, centre), c.cross))
            << image.pixelColor(centre, centre).name().toStdString();
        // One pixel inside the lens edge, since the edge itself is antialiased.
        EXPECT_TRUE(near(image.pixelColor(lensLeft + 1, centre), c.rim));
        // The sample sits off the arms of the cross. At magnification 2.5 a distance of 25 pixels
        // is 10 canvas pixels, so it shows x = 190, inside the picture; the sample on the other
        // side shows x = 210, beyond it. Both areas are flat, so the colours are compared exactly.
        EXPECT_EQ(image.pixelColor(centre - 25, centre - 20).rgb(), kPaper.rgb());
        EXPECT_EQ(image.pixelColor(centre + 25, centre - 20).rgb(), kCanvasBackground.rgb());
    }
}

}  // namespace
}  // namespace kavrix
