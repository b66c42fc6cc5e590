#include "scan_demo_pictures.h"

#include "demo_results.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

namespace kavrix {

namespace {

constexpr int kPhotoWidth = 900;
constexpr int kPhotoHeight = 1200;
constexpr int kFlatWidth = 700;
constexpr int kFlatHeight = 990;
constexpr int kQuestions = 30;
constexpr int kChoices = 5;
constexpr int kColumns = 2;
const QColor kTable(0x3A, 0x33, 0x2C);
const QColor kInk(0x1F, 0x2A, 0x44);
const QColor kRead(0x10, 0xB9, 0x81);

// The bubble grid of the demo form in flat sheet coordinates; marked bubbles are filled.
void drawForm(QPainter& painter, bool overlay)
{
    painter.fillRect(QRectF(0, 0, kFlatWidth, kFlatHeight), Qt::white);
    painter.setPen(QPen(kInk, 3));
    painter.drawRect(QRectF(30, 30, kFlatWidth - 60, 90));
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 20, QFont::Bold));
    painter.drawText(QRectF(30, 30, kFlatWidth - 60, 90), Qt::AlignCenter, QStringLiteral("CEVAP KAĞIDI"));
    for (const QPointF& mark : {QPointF(30, 150), QPointF(kFlatWidth - 50, 150), QPointF(30, kFlatHeight - 50),
                                QPointF(kFlatWidth - 50, kFlatHeight - 50)})
        painter.fillRect(QRectF(mark, QSizeF(20, 20)), kInk);
    const int rows = kQuestions / kColumns;
    for (int q = 0; q < kQuestions; ++q) {
        const double left = 90 + (q / rows) * 310.0;
        const double top = 200 + (q % rows) * 50.0;
        painter.setPen(kInk);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
        painter.drawText(QRectF(left - 55, top - 12, 40, 24), Qt::AlignRight | Qt::AlignVCenter, QString::number(q + 1));
        const int marked = (2 * q + 1 + (q % 7 == 3 ? 1 : 0)) % kChoices;
        for (int c = 0; c < kChoices; ++c) {
            const QRectF bubble(left + c * 44.0, top - 13, 26, 26);
            painter.setPen(QPen(kInk, 1.6));
            painter.setBrush(c == marked && q % 9 != 4 ? QBrush(kInk) : Qt::NoBrush);
            painter.drawEllipse(bubble);
            if (overlay && c == marked && q % 9 != 4) {
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(q % 7 == 3 ? QColor(0xEF, 0x44, 0x44) : kRead, 3));
                painter.drawEllipse(bubble.adjusted(-5, -5, 5, 5));
            }
        }
    }
}

ScanDemoPictures drawPictures()
{
    ScanDemoPictures pictures;
    const QDir dir(demoScratchFolder(QStringLiteral("kavrix_scan_demo")));
    pictures.photoPath = dir.filePath(QStringLiteral("demo_photo.jpg"));
    pictures.flatPath = dir.filePath(QStringLiteral("demo_flat.jpg"));
    pictures.overlayPath = dir.filePath(QStringLiteral("demo_overlay.jpg"));
    pictures.photoWidth = kPhotoWidth;
    pictures.photoHeight = kPhotoHeight;
    pictures.sheetCorners = {{0.13, 0.09}, {0.86, 0.12}, {0.90, 0.90}, {0.09, 0.87}};

    QImage flat(kFlatWidth, kFlatHeight, QImage::Format_RGB32);
    {
        QPainter painter(&flat);
        painter.setRenderHint(QPainter::Antialiasing);
        drawForm(painter, false);
    }
    flat.save(pictures.flatPath, "JPG", 90);

    QImage overlay(kFlatWidth, kFlatHeight, QImage::Format_RGB32);
    {
        QPainter painter(&overlay);
        painter.setRenderHint(QPainter::Antialiasing);
        drawForm(painter, true);
    }
    overlay.save(pictures.overlayPath, "JPG", 90);

    QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    {
        QPainter painter(&photo);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QLinearGradient table(0, 0, kPhotoWidth, kPhotoHeight);
        table.setColorAt(0, kTable.lighter(120));
        table.setColorAt(1, kTable.darker(130));
        painter.fillRect(photo.rect(), table);
        QPolygonF quad;
        for (const PaperCorner& corner : pictures.sheetCorners)
            quad << QPointF(corner.x * kPhotoWidth, corner.y * kPhotoHeight);
        QTransform toPhoto;
        const QPolygonF sheet{QPointF(0, 0), QPointF(kFlatWidth, 0), QPointF(kFlatWidth, kFlatHeight),
                              QPointF(0, kFlatHeight)};
        QTransform::quadToQuad(sheet, quad, toPhoto);
        painter.setTransform(toPhoto);
        painter.drawImage(QPointF(0, 0), flat);
    }
    photo.save(pictures.photoPath, "JPG", 88);
    return pictures;
}

} // namespace

const ScanDemoPictures& scanDemoPictures()
{
    static const ScanDemoPictures pictures = drawPictures();
    return pictures;
}

} // namespace kavrix
