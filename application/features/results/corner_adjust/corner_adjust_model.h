#pragma once

#include "corner_adjust_request.h"
#include "corner_chip_item.h"
#include "corner_geometry.h"
#include "corner_picture.h"
#include "corner_quad_painter.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlParserStatus>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kavrix {

// The rules of the corner adjust screen. It edits a working copy of the paper corners of one
// sheet on its source image and ends with one of three outcomes, handed to the route's
// CornerAdjustReply (see corner_adjust_request.h, the "cornerAdjust" route):
//   apply with a convex quad  -> reply.apply(the four normalised corners)
//   "Otomatik Algıla"         -> reply.detectAutomatically()
//   back or close             -> reply.cancel()
// after which closeRequested() asks the page to leave. The screen changes no result itself.
class CornerAdjustModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(QString imagePath READ imagePath WRITE setImagePath NOTIFY inputChanged)
    // The stored corners, normalised, in corner order; anything but four opens the default quad.
    Q_PROPERTY(QList<QPointF> paperCorners READ paperCorners WRITE setPaperCorners NOTIFY inputChanged)
    Q_PROPERTY(kavrix::CornerAdjustReply* reply READ reply WRITE setReply NOTIFY inputChanged)
    // The drawing surface's size in view pixels; the image is fitted into it.
    Q_PROPERTY(QSizeF canvasSize READ canvasSize WRITE setCanvasSize NOTIFY changed)

    Q_PROPERTY(bool hasImageSize READ hasImageSize NOTIFY changed)
    Q_PROPERTY(bool decodeFailed READ decodeFailed NOTIFY changed)
    Q_PROPERTY(kavrix::CornerPicture* picture READ picture CONSTANT)
    Q_PROPERTY(QRectF imageRect READ imageRect NOTIFY changed)
    // The working corners in view pixels of the canvas.
    Q_PROPERTY(QList<QPointF> viewPoints READ viewPoints NOTIFY changed)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY changed)
    // -1 while no corner is dragged.
    Q_PROPERTY(int dragIndex READ dragIndex NOTIFY changed)
    Q_PROPERTY(bool isValid READ isValid NOTIFY changed)
    Q_PROPERTY(bool canApply READ hasImageSize NOTIFY changed)
    Q_PROPERTY(bool loupeVisible READ loupeVisible NOTIFY changed)
    // The loupe's box in canvas pixels and the magnified point (the dragged corner).
    Q_PROPERTY(QRectF loupeRect READ loupeRect NOTIFY changed)
    Q_PROPERTY(QPointF loupeFocus READ loupeFocus NOTIFY changed)
    Q_PROPERTY(QList<CornerChipItem> cornerChips READ cornerChips NOTIFY changed)
    // The red of a crossing quad, shared by the outline and the footer warning.
    Q_PROPERTY(QColor invalidColor READ invalidColor CONSTANT)

public:
    static constexpr double kSmallStepPx = 2;
    static constexpr double kLargeStepPx = 10;
    static constexpr int kMessageDurationMs = 4000;
    // A press becomes a drag once the pointer moved this far, in view pixels.
    static constexpr double kDragThresholdPx = 4;

    explicit CornerAdjustModel(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QString imagePath() const { return _imagePath; }
    void setImagePath(const QString& path);
    QList<QPointF> paperCorners() const { return CornerGeometry::toPoints(_initial); }
    void setPaperCorners(const QList<QPointF>& points);
    void setInitialCorners(const std::optional<CornerGeometry::FlatCornerList>& flat);
    CornerAdjustReply* reply() const { return _reply; }
    void setReply(CornerAdjustReply* reply);
    QSizeF canvasSize() const { return _canvasSize; }
    void setCanvasSize(const QSizeF& size);

    bool hasImageSize() const { return _imageSize.has_value(); }
    std::optional<QSize> imageSize() const { return _imageSize; }
    void setImageSize(std::optional<QSize> size);
    bool decodeFailed() const { return _decodeFailed; }
    CornerPicture* picture() { return &_picture; }
    QRectF imageRect() const;
    const CornerList& corners() const { return _corners; }
    QList<QPointF> viewPoints() const;
    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);
    int dragIndex() const { return _dragIndex.value_or(-1); }
    bool isValid() const { return CornerGeometry::isConvexQuad(_corners); }
    bool loupeVisible() const { return _dragIndex && _dragPosition; }
    QRectF loupeRect() const;
    QPointF loupeFocus() const;
    QList<CornerChipItem> cornerChips() const;
    QColor invalidColor() const { return kInvalidQuadColor; }

    // Decodes the image on a worker; sets the image size when it arrives and the model still exists.
    QCoro::Task<> resolveImageSize();

    // The canvas gestures, in canvas pixels.
    Q_INVOKABLE void tapDown(QPointF position);
    Q_INVOKABLE void dragStart(QPointF position);
    Q_INVOKABLE void dragUpdate(QPointF position);
    Q_INVOKABLE void dragEnd();
    // The pointer as the canvas sees it: a press is a tap down, and becomes a drag that starts at
    // the press position once it moved past kDragThresholdPx.
    Q_INVOKABLE void pressPointer(QPointF position);
    Q_INVOKABLE void movePointer(QPointF position);
    Q_INVOKABLE void releasePointer();

    // Key-down and key-repeat events; true when handled, false to pass the key on.
    Q_INVOKABLE bool handleKey(int key, int modifiers);
    Q_INVOKABLE void nudge(double dxPx, double dyPx);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void fullPage();
    Q_INVOKABLE void apply();
    Q_INVOKABLE void detectAutomatically();
    Q_INVOKABLE void leave();

    bool isFinished() const { return _finished; }
    // Absent after leaving.
    const std::optional<CornerAdjustResult>& outcome() const { return _outcome; }

signals:
    void inputChanged();
    void changed();
    void messageRequested(const QString& text, int durationMs);
    void closeRequested();

private:
    void _finish(std::optional<CornerAdjustResult> outcome);
    void _setInitial(CornerList corners);
    void _setCorners(CornerList corners);

    QString _imagePath;
    QPointer<CornerAdjustReply> _reply;
    CornerList _initial = CornerGeometry::defaultQuad();
    CornerList _corners = _initial;
    std::optional<QSize> _imageSize;
    bool _decodeFailed = false;
    CornerPicture _picture;
    QSizeF _canvasSize;
    int _selectedIndex = 0;
    std::optional<int> _dragIndex;
    std::optional<QPointF> _dragPosition;
    std::optional<QPointF> _pressPosition;
    bool _dragging = false;
    bool _finished = false;
    std::optional<CornerAdjustResult> _outcome;
};

}  // namespace kavrix
