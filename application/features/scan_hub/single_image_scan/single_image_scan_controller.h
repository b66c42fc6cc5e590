#pragma once

#include "kavrix_option.h"
#include "live_result_card.h"
#include "scan_stage_mode.h"
#include "single_image_scan_port.h"
#include "single_image_scan_texts.h"

#include "bootstrap/kavrix_store.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

namespace kavrix {

// A corner list shared by reference: whether `corners` is the very list of `detectedCorners`
// tells the operator if the corners were edited, whatever their values.
using SharedCorners = std::shared_ptr<const CornerList>;

// Drives the interactive reading of one image: pick, detect (or a fallback quad), correct the
// corners, flatten, read; the result goes to the store at once. Notifies `changed` once after each
// change of its state. A step still running when the controller is destroyed finishes without it:
// a read still reaches the store.
class SingleImageScanController : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(kavrix::KavrixStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY presentationChanged)
    Q_PROPERTY(QString imagePath READ imagePathText NOTIFY presentationChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY presentationChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY presentationChanged)
    // Until the screen's first picker was asked for (requestPickOnOpen).
    Q_PROPERTY(bool pickOnOpenPending READ pickOnOpenPending NOTIFY presentationChanged)
    // "Düzleştir" and "Oku": one step at a time, and only on corners.
    Q_PROPERTY(bool canStep READ canStep NOTIFY presentationChanged)
    // Dragging a corner and "Tüm Kare"; "Otomatik" also needs corners that were detected.
    Q_PROPERTY(bool canEditCorners READ canEditCorners NOTIFY presentationChanged)
    Q_PROPERTY(bool canResetCorners READ canResetCorners NOTIFY presentationChanged)
    Q_PROPERTY(QString busyMessage READ busyMessageText NOTIFY presentationChanged)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY presentationChanged)
    Q_PROPERTY(bool hasDetection READ hasDetection NOTIFY presentationChanged)
    Q_PROPERTY(QString previewPath READ previewPath NOTIFY presentationChanged)
    Q_PROPERTY(double previewAspectRatio READ previewAspectRatio NOTIFY presentationChanged)
    Q_PROPERTY(kavrix::StatusPill cornersSourcePill READ cornersSourcePill NOTIFY presentationChanged)
    Q_PROPERTY(bool hasCorners READ hasCorners NOTIFY presentationChanged)
    Q_PROPERTY(QList<QPointF> cornerPoints READ cornerPoints NOTIFY presentationChanged)
    Q_PROPERTY(bool cornersEdited READ cornersEdited NOTIFY presentationChanged)
    Q_PROPERTY(bool hasDetectedCorners READ hasDetectedCorners NOTIFY presentationChanged)
    Q_PROPERTY(QString flatImagePath READ flatImagePathText NOTIFY presentationChanged)
    Q_PROPERTY(bool flatStale READ flatStale NOTIFY presentationChanged)
    Q_PROPERTY(bool resultStale READ resultStale NOTIFY presentationChanged)
    Q_PROPERTY(QString view READ viewName NOTIFY presentationChanged)
    // The view switcher: "Düz" and "Okuma" are offered once their picture exists.
    Q_PROPERTY(QList<kavrix::KavrixOption> viewSegments READ viewSegments NOTIFY presentationChanged)
    Q_PROPERTY(StagePicture stagePicture READ stagePicture NOTIFY presentationChanged)
    Q_PROPERTY(QString overlayImagePath READ overlayImagePath NOTIFY presentationChanged)
    Q_PROPERTY(kavrix::StageHint stageHint READ stageHintValue NOTIFY presentationChanged)
    Q_PROPERTY(QString templateTitle READ templateTitle NOTIFY presentationChanged)
    Q_PROPERTY(kavrix::LiveResultCard liveResultCard READ liveResultCard NOTIFY presentationChanged)
    Q_PROPERTY(kavrix::StatusPill dockStatusPill READ dockStatusPill NOTIFY presentationChanged)

public:
    // What the stage shows for the chosen view: the corner editor once the preview has corners
    // (the source image until then), else the flat or overlay picture when it exists.
    enum class StagePicture { CornerEditor, SourceImage, FlatImage, OverlayImage, Nothing };
    Q_ENUM(StagePicture)

    // The screen's form: the real source and the header probe; the store is set as a property.
    explicit SingleImageScanController(QObject* parent = nullptr);
    SingleImageScanController(KavrixStore* store, std::shared_ptr<SingleImageScanPort> source,
                              QObject* parent = nullptr);
    ~SingleImageScanController() override;

    KavrixStore* store() const { return _store; }
    void setStore(KavrixStore* store);

    // The flow's operations; see the class comment for what survives the controller. A step asked
    // for while another runs is refused, so that two reads never add two results.
    QCoro::Task<> pickImage();
    QCoro::Task<> loadImage(QString path);
    QCoro::Task<> flatten();
    QCoro::Task<SheetResultPtr> readSheet();
    void setFullFrameCorners();
    void resetCorners();
    void updateCorners(SharedCorners corners);
    void setView(ScanStageMode mode);
    // The store's current version of the last read, or the last read itself when the store lost it.
    SheetResultPtr liveResult() const;

    // For the screen: start a step and return at once.
    Q_INVOKABLE void requestPickImage();
    // The picker the screen opens once it is first on screen: once per controller, and never
    // over an image that is already there.
    Q_INVOKABLE void requestPickOnOpen();
    bool pickOnOpenPending() const { return !_pickedOnOpen && !hasImage(); }
    Q_INVOKABLE void requestFlatten();
    // Emits readFinished with the snack bar text when a result came back.
    Q_INVOKABLE void requestRead();
    Q_INVOKABLE void requestFullFrameCorners() { setFullFrameCorners(); }
    Q_INVOKABLE void requestResetCorners() { resetCorners(); }
    // Normalised, in corner order.
    Q_INVOKABLE void updateCornerPoints(const QList<QPointF>& points);
    // A view whose picture does not exist yet is refused.
    Q_INVOKABLE void selectView(const QString& mode);
    bool hasPictureFor(ScanStageMode mode) const;
    KavrixOptions viewSegments() const;
    StagePicture stagePicture() const;

    // The pictures of the interface read drawn images instead of the real source.
    void setSource(std::shared_ptr<SingleImageScanPort> source) { _source = std::move(source); }

    const std::optional<QString>& imagePath() const { return _imagePath; }
    const std::optional<PaperDetection>& detection() const { return _detection; }
    const SharedCorners& corners() const { return _corners; }
    const SharedCorners& detectedCorners() const { return _detectedCorners; }
    const std::optional<QString>& flatImagePath() const { return _flatImagePath; }
    bool flatStale() const { return _flatStale; }
    const SheetResultPtr& lastResult() const { return _lastResult; }
    bool resultStale() const { return _resultStale; }
    ScanStageMode view() const { return _view; }
    const std::optional<QString>& busyMessage() const { return _busyMessage; }
    const std::optional<QString>& errorMessage() const { return _errorMessage; }
    bool canStep() const { return !busy() && hasImage() && hasCorners(); }
    bool canEditCorners() const { return !busy() && hasImage(); }
    bool canResetCorners() const { return canEditCorners() && hasDetectedCorners(); }

signals:
    // The controller's own state changed.
    void changed();
    // Anything the screen shows changed: the controller's state or the store.
    void presentationChanged();
    void storeChanged();
    void readFinished(const QString& message);

private:
    QCoro::Task<> _runGuarded(QString message, std::function<QCoro::Task<>()> step);
    static QCoro::Task<QSize> _probeImageSize(QString path);
    void _useFallbackDetection(const QSize& previewSize, const QString& reason);
    void _replaceCorners(SharedCorners corners);
    void _notify();

    bool hasImage() const { return _imagePath.has_value(); }
    QString imagePathText() const { return _imagePath.value_or(QString()); }
    QString fileName() const;
    bool busy() const { return _busyMessage.has_value(); }
    QString busyMessageText() const { return _busyMessage.value_or(QString()); }
    QString errorMessageText() const { return _errorMessage.value_or(QString()); }
    bool hasDetection() const { return _detection.has_value(); }
    QString previewPath() const;
    double previewAspectRatio() const;
    StatusPill cornersSourcePill() const;
    bool hasCorners() const { return _corners != nullptr; }
    QList<QPointF> cornerPoints() const;
    bool cornersEdited() const;
    bool hasDetectedCorners() const { return _detectedCorners != nullptr; }
    QString flatImagePathText() const { return _flatImagePath.value_or(QString()); }
    QString viewName() const { return scanStageModeName(_view); }
    QString overlayImagePath() const;
    StageHint stageHintValue() const;
    QString templateTitle() const;
    LiveResultCard liveResultCard() const;
    StatusPill dockStatusPill() const;

    QPointer<KavrixStore> _store;
    std::shared_ptr<SingleImageScanPort> _source;
    std::optional<QString> _imagePath;
    std::optional<PaperDetection> _detection;
    SharedCorners _corners;
    SharedCorners _detectedCorners;
    std::optional<QString> _flatImagePath;
    bool _flatStale = false;
    SheetResultPtr _lastResult;
    bool _resultStale = false;
    ScanStageMode _view = ScanStageMode::corners;
    bool _pickedOnOpen = false;
    std::optional<QString> _busyMessage;
    std::optional<QString> _errorMessage;
};

}  // namespace kavrix
