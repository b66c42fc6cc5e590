#pragma once

#include "corner_picture.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickPaintedItem>

namespace kavrix {

// The decoded source image stretched exactly onto this item (placed on the image rectangle).
class CornerPictureView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kavrix::CornerPicture* picture READ picture WRITE setPicture NOTIFY pictureChanged)

public:
    explicit CornerPictureView(QQuickItem* parent = nullptr);

    CornerPicture* picture() const { return _picture; }
    void setPicture(CornerPicture* picture);

    void paint(QPainter* painter) override;

signals:
    void pictureChanged();

private:
    QPointer<CornerPicture> _picture;
};

}  // namespace kavrix
