#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>
#include <QString>

namespace kavrix {

// Paints one of our icons (KavrixIcons) over the whole item in a colour, with the raster painter
// on every scene graph. A Qt Quick Shape would be triangulated on the GPU, which fills part of
// the holes of nested outlines (a ring comes out as a disc with a notch) under OpenGL.
class KavrixIconPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit KavrixIconPainter(QQuickItem* parent = nullptr);

    QString name() const { return _name; }
    void setName(const QString& name);
    QColor color() const { return _color; }
    void setColor(const QColor& color);

    // The icon as an SVG document on the 24 × 24 grid, odd-even filled in the colour; empty for an
    // unknown name.
    static QByteArray svgDocument(const QString& name, const QColor& color);

    void paint(QPainter* painter) override;

signals:
    void nameChanged();
    void colorChanged();

private:
    QString _name;
    QColor _color;
};

}  // namespace kavrix
