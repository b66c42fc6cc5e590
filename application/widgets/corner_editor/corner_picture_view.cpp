/*
 * Paints a shared picture over the whole item and repaints whenever that picture's image changes.
 */
#include "corner_picture_view.h"

#include <QPainter>

namespace kavrix {

CornerPictureView::CornerPictureView(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void CornerPictureView::setPicture(CornerPicture* picture) {
    if (picture == _picture) return;
    if (_picture) disconnect(_picture, nullptr, this, nullptr);
    _picture = picture;
    if (_picture) connect(_picture, &CornerPicture::imageChanged, this, [this] { update(); });
    emit pictureChanged();
    update();
}

void CornerPictureView::paint(QPainter* painter) {
    // The image is null while a decode is pending or after it failed; the item then stays
    // transparent.
    if (!_picture || _picture->image().isNull()) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), _picture->image());
}

}  // namespace kavrix
