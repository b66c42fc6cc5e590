#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QRectF>

#include <vector>

namespace kavrix {

// What the quad overlay draws: the corners in view pixels, the image rectangle, the state and
// the look. The corner adjust screen draws everything; the single-image paper editor draws its
// handles as items of their own and shows the quad only (lighter shade, thinner line, no grid).
struct CornerQuadScene {
    std::vector<QPointF> points;
    QRectF imageRect;
    int selectedIndex = 0;
    int dragIndex = -1;
    bool valid = true;
    QColor accent;
    QColor warning;
    // Over everything outside the quad: black at 60 % unless told.
    double shadeOpacity = 0.6;
    double outlineWidth = 2.5;
    bool showsGrid = true;
    bool showsHandles = true;
};

// The red of a quad that is not convex: outline, grid and the footer's warning.
inline const QColor kInvalidQuadColor{0xEF, 0x44, 0x44};

// The outside of the quad dimmed, the quad with a 4 × 4 perspective grid, and the corner
// handles; nothing unless there are exactly four points. Shared by the canvas overlay and the
// loupe, which paints it magnified.
void paintCornerQuad(QPainter& painter, const CornerQuadScene& scene);

// The overlay item over the whole canvas.
class CornerQuadPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QPointF> points READ points WRITE setPoints NOTIFY sceneChanged)
    Q_PROPERTY(QRectF imageRect READ imageRect WRITE setImageRect NOTIFY sceneChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY sceneChanged)
    Q_PROPERTY(int dragIndex READ dragIndex WRITE setDragIndex NOTIFY sceneChanged)
    Q_PROPERTY(bool valid READ valid WRITE setValid NOTIFY sceneChanged)
    Q_PROPERTY(QColor accentColor READ accentColor WRITE setAccentColor NOTIFY sceneChanged)
    Q_PROPERTY(QColor warningColor READ warningColor WRITE setWarningColor NOTIFY sceneChanged)
    Q_PROPERTY(double shadeOpacity READ shadeOpacity WRITE setShadeOpacity NOTIFY sceneChanged)
    Q_PROPERTY(double outlineWidth READ outlineWidth WRITE setOutlineWidth NOTIFY sceneChanged)
    Q_PROPERTY(bool showsGrid READ showsGrid WRITE setShowsGrid NOTIFY sceneChanged)
    Q_PROPERTY(bool showsHandles READ showsHandles WRITE setShowsHandles NOTIFY sceneChanged)

public:
    explicit CornerQuadPainter(QQuickItem* parent = nullptr);

    QList<QPointF> points() const { return {_scene.points.begin(), _scene.points.end()}; }
    void setPoints(const QList<QPointF>& points);
    QRectF imageRect() const { return _scene.imageRect; }
    void setImageRect(const QRectF& rect);
    int selectedIndex() const { return _scene.selectedIndex; }
    void setSelectedIndex(int index);
    int dragIndex() const { return _scene.dragIndex; }
    void setDragIndex(int index);
    bool valid() const { return _scene.valid; }
    void setValid(bool valid);
    QColor accentColor() const { return _scene.accent; }
    void setAccentColor(const QColor& color);
    QColor warningColor() const { return _scene.warning; }
    void setWarningColor(const QColor& color);
    double shadeOpacity() const { return _scene.shadeOpacity; }
    void setShadeOpacity(double opacity);
    double outlineWidth() const { return _scene.outlineWidth; }
    void setOutlineWidth(double width);
    bool showsGrid() const { return _scene.showsGrid; }
    void setShowsGrid(bool shows);
    bool showsHandles() const { return _scene.showsHandles; }
    void setShowsHandles(bool shows);
    const CornerQuadScene& scene() const { return _scene; }

    void paint(QPainter* painter) override;

signals:
    void sceneChanged();

private:
    template <typename T>
    void _set(T& field, const T& value);

    CornerQuadScene _scene;
};

}  // namespace kavrix
