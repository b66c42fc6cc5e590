/*
 * Draws a synthetic photo of a slanted answer sheet and offers it with matching corner lists.
 * kSheet is the single source of the sheet's position: the drawing maps every sheet coordinate
 * through it, and paperCorners() returns it, so the corners fit the picture exactly. The image is
 * drawn on the first request for its path, and later requests return the same path.
 */
#include "corner_adjust_demo.h"

#include "demo_results.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <utility>

namespace kavrix {

namespace {

constexpr int kPhotoWidth = 1240;
constexpr int kPhotoHeight = 1650;
constexpr int kRows = 20;
constexpr int kChoices = 5;
// Where the sheet lies in the photo, normalised, in corner order.
const QList<QPointF> kSheet{{0.12, 0.08}, {0.86, 0.11}, {0.90, 0.93}, {0.09, 0.90}};

// Maps sheet coordinates from 0 to 1 to photo pixels: it finds the point at u on the top and
// bottom edges, then goes v of the way between them. For example (1, 0) is the top right corner,
// 0.86 * 1240 = 1066.4 and 0.11 * 1650 = 181.5.
QPointF sheetPoint(double u, double v) {
    const QPointF tl = kSheet[0], tr = kSheet[1], br = kSheet[2], bl = kSheet[3];
    const QPointF top = tl + (tr - tl) * u;
    const QPointF bottom = bl + (br - bl) * u;
    const QPointF p = top + (bottom - top) * v;
    return {p.x() * kPhotoWidth, p.y() * kPhotoHeight};
}

void drawSheet(QPainter& painter) {
    painter.fillRect(0, 0, kPhotoWidth, kPhotoHeight, QColor(0x5B, 0x4A, 0x3C));
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygonF paper{sheetPoint(0, 0), sheetPoint(1, 0), sheetPoint(1, 1), sheetPoint(0, 1)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF4, 0xF1, 0xEA));
    painter.drawPolygon(paper);
    painter.setBrush(QColor(0x22, 0x22, 0x22));
    for (const auto& [u, v] : {std::pair{0.05, 0.04}, {0.95, 0.04}, {0.95, 0.96}, {0.05, 0.96}})
        painter.drawEllipse(sheetPoint(u, v), 14, 14);
    for (int row = 0; row < kRows; ++row) {
        for (int choice = 0; choice < kChoices; ++choice) {
            for (int block = 0; block < 2; ++block) {
                // The second block starts at 0.60 and its last choice lies at 0.88; the last row
                // lies at 0.2 + 19 * 0.036 = 0.884, so the bubbles stay inside the four corner
                // dots.
                const double u = 0.15 + block * 0.45 + choice * 0.07;
                const double v = 0.2 + row * 0.036;
                // Exactly one choice is filled per row and block: row 1 fills choice 3 in the
                // first block and 4 in the second.
                const bool marked = (row * 3 + block) % kChoices == choice;
                painter.setPen(QPen(QColor(0xC2, 0x41, 0x0C), 2));
                painter.setBrush(marked ? QBrush(QColor(0x1F, 0x1F, 0x1F)) : QBrush(Qt::NoBrush));
                painter.drawEllipse(sheetPoint(u, v), 11, 11);
            }
        }
    }
}

}  // namespace

QString CornerAdjustDemo::imagePath() {
    // The initialiser of a static local runs once, so the drawing and the file write are not
    // repeated.
    static const QString path = [] {
        const QString directory = demoScratchFolder(QStringLiteral("kavrix_corner_demo"));
        const QString file = QDir(directory).filePath(QStringLiteral("sheet_photo.png"));
        QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
        QPainter painter(&photo);
        drawSheet(painter);
        // Painting must end before the image is saved.
        painter.end();
        photo.save(file);
        return file;
    }();
    return path;
}

QList<QPointF> CornerAdjustDemo::paperCorners() { return kSheet; }

QList<QPointF> CornerAdjustDemo::crossedCorners() {
    QList<QPointF> crossed = kSheet;
    // The order becomes top left, top right, bottom left, bottom right, so the sides joining top
    // to bottom cross.
    crossed.swapItemsAt(2, 3);
    return crossed;
}

}  // namespace kavrix
