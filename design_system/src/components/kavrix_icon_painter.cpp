/*
 * Turns an icon name and a colour into a small SVG document and draws it with QSvgRenderer. The
 * setters store the value, signal and ask for a repaint only on a real change; paint() then
 * rebuilds the document, and an unknown name leaves the item blank.
 */
#include "kavrix_icon_painter.h"

#include "kavrix_icons.h"

#include <QPainter>
#include <QSvgRenderer>

namespace kavrix {

KavrixIconPainter::KavrixIconPainter(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void KavrixIconPainter::setName(const QString& name) {
    if (name == _name) return;
    _name = name;
    emit nameChanged();
    update();
}

void KavrixIconPainter::setColor(const QColor& color) {
    if (color == _color) return;
    _color = color;
    emit colorChanged();
    update();
}

QByteArray KavrixIconPainter::svgDocument(const QString& name, const QColor& color) {
    const QString data = KavrixIcons::path(name);
    if (data.isEmpty()) return {};
    const QString grid = QString::number(KavrixIcons::kGridSize);
    // HexRgb drops the alpha, so it travels apart as fill-opacity: red at alpha 128 gives #ff0000
    // and about 0.502.
    return QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %1 %1">)"
                          R"(<path d="%2" fill="%3" fill-opacity="%4" fill-rule="evenodd"/></svg>)")
        .arg(grid, data, color.name(QColor::HexRgb), QString::number(color.alphaF()))
        .toUtf8();
}

void KavrixIconPainter::paint(QPainter* painter) {
    const QByteArray document = svgDocument(_name, _color);
    if (document.isEmpty()) return;
    QSvgRenderer renderer(document);
    painter->setRenderHint(QPainter::Antialiasing);
    renderer.render(painter, boundingRect());
}

}  // namespace kavrix
