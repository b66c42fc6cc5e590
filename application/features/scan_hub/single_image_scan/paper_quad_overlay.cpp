/*
 * Shows the paper quad over the whole item. The setters ignore equal values, otherwise signal and
 * request a repaint, and paint leaves the drawing to paintPaperQuad.
 */
#include "paper_quad_overlay.h"

#include "paper_quad_painter.h"

namespace kavrix {

namespace {

constexpr double kOutlineWidth = 2.0;

} // namespace

PaperQuadOverlay::PaperQuadOverlay(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void PaperQuadOverlay::setPoints(const QVariantList& points)
{
    if (points == m_points)
        return;
    m_points = points;
    emit pointsChanged();
    update();
}

void PaperQuadOverlay::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void PaperQuadOverlay::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // The box is the item itself, so the dimming reaches its edges.
    paintPaperQuad(*painter, QRectF(0, 0, width(), height()), pointsOf(m_points), m_color, kOutlineWidth);
}

} // namespace kavrix
