/*
 * Runs the corner adjustment screen: it decodes the picture in the background, lets pointer and
 * keyboard move four corners, and reports one outcome. Corners are stored normalised to the image;
 * imageRect() links them to view positions, so a resized canvas moves the drawn points without
 * touching the stored ones. Pointer events pass through pressPointer(), movePointer() and
 * releasePointer(), which turn them into a selection or a drag. Apply, automatic detection and
 * leaving all end in _finish(), which lets only the first outcome through.
 */
#include "corner_adjust_model.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrent>

#include <qcoro/qcorofuture.h>

#include <cmath>

namespace kavrix {

namespace {

const QString kCrossingMessage = QStringLiteral("Köşeler kesişiyor. Lütfen dörtgeni düzeltin.");
// In corner order, clockwise from the top left; the index is the same as in _corners.
const char* const kCornerLabels[CornerGeometry::kCornerCount] = {"Sol Üst", "Sağ Üst", "Sağ Alt", "Sol Alt"};

}  // namespace

CornerAdjustModel::CornerAdjustModel(QObject* parent) : QObject(parent) {}

// The decode starts here, once QML has set the initial properties, because setImagePath() only
// stores the path. The task runs on after its handle is dropped; the handle is named only to mark
// it as deliberately unused.
void CornerAdjustModel::componentComplete() {
    QCoro::Task<> resolving = resolveImageSize();
    Q_UNUSED(resolving);
}

void CornerAdjustModel::setImagePath(const QString& path) {
    if (path == _imagePath) return;
    _imagePath = path;
    emit inputChanged();
}

// A list of any length other than four is replaced by the default quad.
void CornerAdjustModel::setPaperCorners(const QList<QPointF>& points) {
    _setInitial(points.size() == CornerGeometry::kCornerCount ? CornerGeometry::fromPoints(points)
                                                              : CornerGeometry::defaultQuad());
}

void CornerAdjustModel::setInitialCorners(const std::optional<CornerGeometry::FlatCornerList>& flat) {
    _setInitial(CornerGeometry::fromFlatList(flat));
}

// Keeps the starting corners apart from the edited ones, so undo() has something to return to.
void CornerAdjustModel::_setInitial(CornerList corners) {
    _initial = std::move(corners);
    _corners = _initial;
    emit inputChanged();
    emit changed();
}

void CornerAdjustModel::setReply(CornerAdjustReply* reply) {
    _reply = reply;
    emit inputChanged();
}

void CornerAdjustModel::setCanvasSize(const QSizeF& size) {
    if (size == _canvasSize) return;
    _canvasSize = size;
    emit changed();
}

// An absent size records a failed decode; it also keeps the keyboard and apply() inactive.
void CornerAdjustModel::setImageSize(std::optional<QSize> size) {
    _imageSize = size;
    _decodeFailed = !size;
    emit changed();
}

QRectF CornerAdjustModel::imageRect() const {
    if (!_imageSize) return {};
    return CornerGeometry::fittedImageRect(QSizeF(*_imageSize), _canvasSize);
}

QList<QPointF> CornerAdjustModel::viewPoints() const {
    const QRectF rect = imageRect();
    QList<QPointF> points;
    for (const PaperCorner& corner : _corners) points.append(CornerGeometry::toView(corner, rect));
    return points;
}

void CornerAdjustModel::setSelectedIndex(int index) {
    if (index < 0 || index >= CornerGeometry::kCornerCount || index == _selectedIndex) return;
    _selectedIndex = index;
    emit changed();
}

// Taken from the stored corner, not from the pointer, so the loupe is centred on what will be
// applied.
QPointF CornerAdjustModel::loupeFocus() const {
    if (!_dragIndex) return {};
    return CornerGeometry::toView(_corners[*_dragIndex], imageRect());
}

QRectF CornerAdjustModel::loupeRect() const {
    return CornerGeometry::loupeRect(loupeFocus(), _canvasSize.width(), CornerGeometry::kCornerAdjustLoupeLayout);
}

// Until the size is known the coordinates stay empty and the chips show the label alone.
QList<CornerChipItem> CornerAdjustModel::cornerChips() const {
    QList<CornerChipItem> chips;
    for (int i = 0; i < CornerGeometry::kCornerCount; ++i) {
        const QString label = QString::fromUtf8(kCornerLabels[i]);
        QString coordinates;
        if (_imageSize) {
            // lround: halves away from zero, so 0.5 of 1241 pixels reads 621.
            coordinates = QStringLiteral("%1, %2")
                              .arg(std::lround(_corners[i].x * _imageSize->width()))
                              .arg(std::lround(_corners[i].y * _imageSize->height()));
        }
        chips.append({.label = label,
                      .wideText = label + QStringLiteral("  ") + coordinates,
                      .narrowText = label + QLatin1Char(' ') + coordinates,
                      .selected = i == _selectedIndex});
    }
    return chips;
}

// Decodes on a worker thread and continues here when it is done. The lambda holds its own copy of
// the path and does not touch the model, which may be destroyed during the wait; the QPointer
// detects that before any member is used.
QCoro::Task<> CornerAdjustModel::resolveImageSize() {
    QPointer<CornerAdjustModel> self(this);
    const QString path = _imagePath;
    QFuture<std::optional<DecodedCornerPicture>> decoding =
        QtConcurrent::run([path] { return decodeCornerPicture(path); });
    const std::optional<DecodedCornerPicture> decoded = co_await decoding;
    if (!self) co_return;
    // The picture is set before the size, because setImageSize() emits changed and views then look
    // for the image.
    if (decoded) self->_picture.setImage(decoded->display);
    self->setImageSize(decoded ? std::optional<QSize>(decoded->fullSize) : std::nullopt);
}

void CornerAdjustModel::tapDown(QPointF position) {
    const auto hit = CornerGeometry::hitTestCorner(_corners, position, imageRect());
    if (hit) setSelectedIndex(*hit);
}

void CornerAdjustModel::dragStart(QPointF position) {
    const auto hit = CornerGeometry::hitTestCorner(_corners, position, imageRect());
    if (!hit) return;
    _dragIndex = hit;
    // Set directly rather than through setSelectedIndex(), so the start of a drag emits changed
    // once.
    _selectedIndex = *hit;
    _dragPosition = position;
    emit changed();
}

void CornerAdjustModel::dragUpdate(QPointF position) {
    if (!_dragIndex) return;
    _dragPosition = position;
    _corners[*_dragIndex] = CornerGeometry::toNormalized(position, imageRect());
    emit changed();
}

// Ends a drag at most once; without one it returns and emits nothing.
void CornerAdjustModel::dragEnd() {
    if (!_dragIndex && !_dragPosition) return;
    _dragIndex.reset();
    _dragPosition.reset();
    emit changed();
}

void CornerAdjustModel::pressPointer(QPointF position) {
    _pressPosition = position;
    _dragging = false;
    tapDown(position);
}

// A press becomes a drag only after the pointer has moved kDragThresholdPx in a straight line from
// where it went down, so a slightly shaky tap does not shift a corner.
void CornerAdjustModel::movePointer(QPointF position) {
    if (!_pressPosition) return;
    if (!_dragging) {
        const QPointF moved = position - *_pressPosition;
        if (std::hypot(moved.x(), moved.y()) < kDragThresholdPx) return;
        _dragging = true;
        // The hit test uses the press position, since the pointer may already have left the
        // corner. If no corner was there, _dragIndex stays empty and dragUpdate() ignores the rest
        // of the gesture.
        dragStart(*_pressPosition);
    }
    dragUpdate(position);
}

void CornerAdjustModel::releasePointer() {
    if (_dragging) dragEnd();
    _pressPosition.reset();
    _dragging = false;
}

// Returns true for a key it has used and false for one the caller may pass on.
bool CornerAdjustModel::handleKey(int key, int modifiers) {
    // The keyboard acts on the image, which is there only once decoded.
    if (!_imageSize) return false;
    const double step = (modifiers & Qt::ShiftModifier) ? kLargeStepPx : kSmallStepPx;
    switch (key) {
        case Qt::Key_Left:
            nudge(-step, 0);
            return true;
        case Qt::Key_Right:
            nudge(step, 0);
            return true;
        case Qt::Key_Up:
            nudge(0, -step);
            return true;
        case Qt::Key_Down:
            nudge(0, step);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:  // Shift+Tab arrives as its own key
            // The modulo wraps from the last corner, 3, back to 0.
            setSelectedIndex((_selectedIndex + 1) % CornerGeometry::kCornerCount);
            return true;
        case Qt::Key_Return:  // the main Enter; the keypad's Enter is Qt::Key_Enter and passes on
            apply();
            return true;
        default:
            return false;
    }
}

// The step is measured against the image size, not the canvas, so it does not depend on how large
// the picture is shown.
void CornerAdjustModel::nudge(double dxPx, double dyPx) {
    if (!_imageSize) return;
    _corners[_selectedIndex] =
        CornerGeometry::nudgeCorner(_corners[_selectedIndex], QPointF(dxPx, dyPx), QSizeF(*_imageSize));
    emit changed();
}

void CornerAdjustModel::_setCorners(CornerList corners) {
    _corners = std::move(corners);
    emit changed();
}

// Returns to the starting corners in one go; single steps are not recorded.
void CornerAdjustModel::undo() { _setCorners(_initial); }

void CornerAdjustModel::fullPage() { _setCorners(CornerGeometry::fullPageQuad()); }

// Crossed corners give a message and leave the screen open for correction; the outcome is not used
// up.
void CornerAdjustModel::apply() {
    if (!_imageSize || _finished) return;
    if (!isValid()) {
        emit messageRequested(kCrossingMessage, kMessageDurationMs);
        return;
    }
    _finish(CornerAdjustResult{CornerGeometry::toFlatList(_corners)});
}

// A result without corners stands for automatic detection. No image size is needed, so this also
// works after a failed decode.
void CornerAdjustModel::detectAutomatically() { _finish(CornerAdjustResult{}); }

void CornerAdjustModel::leave() { _finish(std::nullopt); }

// No outcome means cancelled, an outcome with corners means apply, and one without them means
// detect automatically. The flag is set before the reply is called, so a call coming back from
// there ends at the first check. closeRequested is emitted last, after the reply has its answer,
// and also when there is no reply.
void CornerAdjustModel::_finish(std::optional<CornerAdjustResult> outcome) {
    if (_finished) return;
    _finished = true;
    _outcome = outcome;
    if (_reply) {
        if (!outcome) {
            _reply->cancel();
        } else if (outcome->corners) {
            _reply->apply(CornerGeometry::toPoints(CornerGeometry::fromFlatList(outcome->corners)));
        } else {
            _reply->detectAutomatically();
        }
    }
    emit closeRequested();
}

}  // namespace kavrix
