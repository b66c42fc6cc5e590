/*
 * Runs the picking, detecting, flattening and reading of one image as coroutines on top of a
 * source port, and derives what the screen shows from the state they leave behind. Loading,
 * flattening and reading each build a step and hand it to _runGuarded, which owns the busy message
 * and turns exceptions into the error text. After an await the code checks a QPointer to the
 * controller before touching members, since it may have been destroyed meanwhile. Detection must
 * fill the corners before flattening or reading is accepted, and replacing the corners marks the
 * flat picture and any result as stale.
 */
#include "single_image_scan_controller.h"

#include "image_size_probe.h"
#include "single_image_scan_texts.h"

#include "../common/scan_result_texts.h"
#include "bootstrap/kavrix_store.h"
#include "corner_geometry.h"
#include "sources/single_image_scan_exception.h"

#include <QCoroFuture>
#include <QPointF>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace kavrix {

namespace {

const QString kPickingMessage = QStringLiteral("Görsel seçiliyor...");
const QString kDetectingMessage = QStringLiteral("Kağıt algılanıyor...");
const QString kFlatteningMessage = QStringLiteral("Düzleştiriliyor...");
const QString kReadingMessage = QStringLiteral("Okunuyor...");
const QString kCornersNotFoundNotice =
    QStringLiteral("Kağıt kenarları otomatik bulunamadı. Köşeleri elle kağıdın köşelerine sürükleyin.");

// Offered when detection failed: a margin of 6 % inside the image.
const CornerList kFallbackQuad{{0.06, 0.06}, {0.94, 0.06}, {0.94, 0.94}, {0.06, 0.94}};
// "Tüm Kare": a margin of 2 % inside the image.
const CornerList kFullFrameQuad{{0.02, 0.02}, {0.98, 0.02}, {0.98, 0.98}, {0.02, 0.98}};
// Assumed when the picked image's size cannot be read: a portrait sheet of ratio 1 : 1.414.
constexpr QSize kAssumedPreviewSize{1000, 1414};
// Fallback student numbers count on from here: the first result of an empty store gets 10001.
constexpr int kFallbackStudentNumberBase = 10001;

const char* kUnknownFailureText = "bilinmeyen hata";

// A scan exception gives its own message, any other one its what() text. Neither gets the
// "Beklenmeyen hata" prefix here, because the text is placed inside the fallback detection's
// longer message.
QString failureText(const std::exception& failure) {
    if (const auto* scan = dynamic_cast<const SingleImageScanException*>(&failure))
        return QString::fromStdString(scan->message());
    return QString::fromUtf8(failure.what());
}

QString unexpectedFailureText(const QString& error) { return QStringLiteral("Beklenmeyen hata: %1").arg(error); }

// Each call creates a new pointer, and cornersEdited compares pointers. A list that should count
// as unedited must therefore be shared once and stored in both corner fields.
SharedCorners shareCorners(CornerList corners) { return std::make_shared<const CornerList>(std::move(corners)); }

std::optional<CornerList> cornersValue(const SharedCorners& corners) {
    return corners ? std::optional<CornerList>(*corners) : std::nullopt;
}

}  // namespace

// Starts without a store, so readSheet fails with an error text until setStore has supplied one.
SingleImageScanController::SingleImageScanController(QObject* parent)
    : SingleImageScanController(nullptr, makeSingleImageScanSourcePort(), parent) {}

SingleImageScanController::SingleImageScanController(KavrixStore* store, std::shared_ptr<SingleImageScanPort> source,
                                                     QObject* parent)
    : QObject(parent), _source(std::move(source)) {
    // Forwarding the signal lets one _notify refresh all properties that are bound to
    // presentationChanged.
    connect(this, &SingleImageScanController::changed, this, &SingleImageScanController::presentationChanged);
    setStore(store);
}

SingleImageScanController::~SingleImageScanController() = default;

void SingleImageScanController::setStore(KavrixStore* store) {
    if (_store == store) return;
    // Without this, a replaced store would go on triggering refreshes of this screen.
    if (_store) disconnect(_store, nullptr, this, nullptr);
    _store = store;
    if (_store) connect(_store, &KavrixStore::changed, this, &SingleImageScanController::presentationChanged);
    emit storeChanged();
    emit presentationChanged();
}

void SingleImageScanController::_notify() { emit changed(); }

// Wraps one step: shows the busy message, awaits the step, then clears the message and publishes
// the outcome. The step is taken by value because its captures live in the function object, which
// must outlast the suspended coroutine; here it stays in this coroutine's frame. Errors end up in
// _errorMessage and do not reach the caller, so callers have to detect failure by other means.
QCoro::Task<> SingleImageScanController::_runGuarded(QString message, std::function<QCoro::Task<>()> step) {
    QPointer<SingleImageScanController> self(this);
    _busyMessage = message;
    // Cleared before the step runs, so a text the step sets itself is kept.
    _errorMessage.reset();
    _notify();
    std::optional<QString> error;
    try {
        QCoro::Task<> running = step();
        co_await running;
    } catch (const SingleImageScanException& failure) {
        error = QString::fromStdString(failure.message());
    } catch (const std::exception& failure) {
        error = unexpectedFailureText(QString::fromUtf8(failure.what()));
    } catch (...) {
        error = unexpectedFailureText(QString::fromUtf8(kUnknownFailureText));
    }
    // From here on members are touched, which is only possible while the controller exists.
    if (!self) co_return;
    // Assigned only on an exception. A step that ends normally may have left its own notice, such
    // as the one for corners that were not found, and that must stay visible.
    if (error) _errorMessage = error;
    _busyMessage.reset();
    _notify();
}

// Handles the busy message itself instead of using _runGuarded, because a failure of the picker is
// passed on to the caller. A cancelled picker gives no path and leaves the current image, corners
// and result as they were.
QCoro::Task<> SingleImageScanController::pickImage() {
    if (_busyMessage) co_return;
    QPointer<SingleImageScanController> self(this);
    const std::shared_ptr<SingleImageScanPort> source = _source;
    _busyMessage = kPickingMessage;
    _notify();
    std::optional<QString> path;
    try {
        QCoro::Task<std::optional<QString>> picking = source->pickImageFileNative();
        path = co_await picking;
    } catch (...) {
        if (self) {
            // The message must go before rethrowing; canStep and canEditCorners would otherwise
            // stay false and the next pick would be refused.
            _busyMessage.reset();
            _notify();
        }
        throw;
    }
    if (!self) co_return;
    // The picking phase ends here; loadImage sets its own message through _runGuarded.
    _busyMessage.reset();
    _notify();
    if (path) {
        QCoro::Task<> loading = loadImage(*path);
        co_await loading;
    }
}

// Drops what belonged to the previous image, then detects the paper in the new one. A failed
// detection is not a failed step: it ends in a fallback quad that the operator can correct.
QCoro::Task<> SingleImageScanController::loadImage(QString path) {
    _imagePath = path;
    _detection.reset();
    _corners.reset();
    _detectedCorners.reset();
    _flatImagePath.reset();
    _lastResult.reset();
    _errorMessage.reset();
    _view = ScanStageMode::corners;
    _notify();

    QPointer<SingleImageScanController> self(this);
    const std::shared_ptr<SingleImageScanPort> source = _source;
    // The step holds the source by shared pointer and the path by value, so it can finish after
    // the source was replaced or the controller destroyed.
    std::function<QCoro::Task<>()> step = [self, source, path]() -> QCoro::Task<> {
        // The failure is carried out of the try block as text because C++ does not allow co_await
        // inside a catch handler, and the fallback has to await the image size.
        std::optional<QString> failure;
        try {
            QCoro::Task<PaperDetection> detecting = source->detectPaper(path, std::nullopt);
            PaperDetection detection = co_await detecting;
            if (!self) co_return;
            const SharedCorners corners = shareCorners(detection.corners);
            self->_corners = corners;
            // The same pointer goes into both fields, which makes cornersEdited false until the
            // corners are replaced.
            self->_detectedCorners = corners;
            self->_flatImagePath = detection.flatImagePath.empty()
                                       ? std::nullopt
                                       : std::optional<QString>(QString::fromStdString(detection.flatImagePath));
            self->_flatStale = false;
            if (cornersSourceOf(detection.cornersSource) == CornersSource::notFound)
                self->_errorMessage = kCornersNotFoundNotice;
            // Moved last, since the lines above still read from the local detection.
            self->_detection = std::move(detection);
        } catch (const std::exception& error) {
            failure = failureText(error);
        } catch (...) {
            failure = QString::fromUtf8(kUnknownFailureText);
        }
        // Only a failed detection goes on from here, and only while there is a controller to
        // receive the fallback.
        if (!failure || !self) co_return;
        QCoro::Task<QSize> probe = _probeImageSize(path);
        const QSize size = co_await probe;
        if (self) self->_useFallbackDetection(size, *failure);
    };
    QCoro::Task<> guarded = _runGuarded(kDetectingMessage, std::move(step));
    co_await guarded;
}

// Builds a detection by hand, so the corner editor has a picture, a size and corners just as after
// a successful one. The picked image serves as its own preview. There is no flat picture yet, so
// that path is cleared and marked stale. The message set here survives the end of _runGuarded
// because the step throws nothing.
void SingleImageScanController::_useFallbackDetection(const QSize& previewSize, const QString& reason) {
    PaperDetection fallback;
    fallback.sourcePreviewPath = _imagePath.value_or(QString()).toStdString();
    fallback.flatImagePath = std::string();
    fallback.corners = kFallbackQuad;
    fallback.cornersSource = "none";
    fallback.previewWidth = previewSize.width();
    fallback.previewHeight = previewSize.height();
    _detection = std::move(fallback);
    const SharedCorners corners = shareCorners(kFallbackQuad);
    _corners = corners;
    _detectedCorners = corners;
    _flatImagePath.reset();
    _flatStale = true;
    _errorMessage = QStringLiteral(
                        "Otomatik algılama yapılamadı (%1). Köşeleri elle yerleştirip Düzleştir veya "
                        "Oku'ya basabilirsiniz.")
                        .arg(reason);
}

QCoro::Task<QSize> SingleImageScanController::_probeImageSize(QString path) {
    // The whole file is read for the header; keep that off the interface thread.
    QFuture<std::optional<QSize>> probing = QtConcurrent::run([path] { return probeImageFileSize(path); });
    const std::optional<QSize> size = co_await probing;
    // An unreadable size and one with a zero side are treated alike, so the caller gets positive
    // dimensions.
    if (size && size->width() > 0 && size->height() > 0) co_return *size;
    co_return kAssumedPreviewSize;
}

QCoro::Task<> SingleImageScanController::flatten() {
    // Also guarantees that the image path and corners dereferenced below are set.
    if (!canStep()) co_return;
    QPointer<SingleImageScanController> self(this);
    const std::shared_ptr<SingleImageScanPort> source = _source;
    const QString path = *_imagePath;
    const CornerList corners = *_corners;
    std::function<QCoro::Task<>()> step = [self, source, path, corners]() -> QCoro::Task<> {
        // Passing the corners is what sets this call apart from the one in loadImage, which passes
        // none.
        QCoro::Task<PaperDetection> detecting = source->detectPaper(path, corners);
        const PaperDetection detection = co_await detecting;
        if (!self) co_return;
        // Assigned only after the await succeeded: if it throws, the earlier flat picture, its
        // stale flag and the view remain.
        self->_flatImagePath = QString::fromStdString(detection.flatImagePath);
        self->_flatStale = false;
        self->_view = ScanStageMode::flat;
    };
    QCoro::Task<> guarded = _runGuarded(kFlatteningMessage, std::move(step));
    co_await guarded;
}

// Reads the sheet with the current corners and returns the result, or null when the step was
// refused or failed. The failure text itself is in _errorMessage.
QCoro::Task<SheetResultPtr> SingleImageScanController::readSheet() {
    if (!canStep()) co_return SheetResultPtr{};
    QPointer<SingleImageScanController> self(this);
    QPointer<KavrixStore> store = _store;
    const std::shared_ptr<SingleImageScanPort> source = _source;
    const QString path = *_imagePath;
    const std::optional<CornerList> corners = cornersValue(_corners);
    // Carries the result out of the step, which returns nothing. It stays null if the step throws
    // before filling it.
    auto read = std::make_shared<SheetResultPtr>();
    std::function<QCoro::Task<>()> step = [self, store, source, path, corners, read]() -> QCoro::Task<> {
        // _runGuarded shows this as "Beklenmeyen hata: sonuç deposu yok".
        if (!store) throw std::runtime_error("sonuç deposu yok");
        const ExamTemplate exam = store->activeTemplate();
        // With three results in the store the number is 3 + 10001 = 10004.
        const QString fallbackNumber =
            QString::number(static_cast<qsizetype>(store->results().size()) + kFallbackStudentNumberBase);
        QCoro::Task<SheetResultPtr> reading =
            source->readSheet(corners, path, fallbackNumber, exam, store->templates());
        const SheetResultPtr result = co_await reading;
        // The result belongs to the store even when the screen has gone meanwhile.
        if (store) store->addResult(*result);
        *read = result;
        // Placed after the store and `read` have received the result, so only the screen state
        // below depends on the controller.
        if (!self) co_return;
        self->_lastResult = result;
        self->_resultStale = false;
        // A result without a flat picture leaves the earlier one and its stale flag alone.
        if (result->flatImagePath) {
            self->_flatImagePath = QString::fromStdString(*result->flatImagePath);
            self->_flatStale = false;
        }
        self->_view = ScanStageMode::overlay;
    };
    QCoro::Task<> guarded = _runGuarded(kReadingMessage, std::move(step));
    co_await guarded;
    // Uses only the local pointer, so it works even when the controller was destroyed during the
    // read.
    co_return *read;
}

// Marks what was computed from the old corners as outdated; a result can only be stale if there is
// one. It does not notify, so callers can change the view as well and then notify once.
void SingleImageScanController::_replaceCorners(SharedCorners corners) {
    _corners = std::move(corners);
    _flatStale = true;
    _resultStale = _lastResult != nullptr;
}

void SingleImageScanController::setFullFrameCorners() {
    if (!canEditCorners()) return;
    _replaceCorners(shareCorners(kFullFrameQuad));
    _view = ScanStageMode::corners;
    _notify();
}

void SingleImageScanController::resetCorners() {
    if (!canResetCorners()) return;
    // Puts back the detected pointer itself, not a copy, so cornersEdited becomes false again.
    _replaceCorners(_detectedCorners);
    _view = ScanStageMode::corners;
    _notify();
}

// Unlike the full frame and reset operations this keeps the current view. Corners dragged back to
// their old values still count as edited, because the list is a new one.
void SingleImageScanController::updateCorners(SharedCorners corners) {
    if (!canEditCorners()) return;
    _replaceCorners(std::move(corners));
    _notify();
}

// Does not check that the mode has a picture; selectView does that for names coming from the
// screen.
void SingleImageScanController::setView(ScanStageMode mode) {
    if (mode == _view) return;
    _view = mode;
    _notify();
}

// Searches the store by id, so a version replaced there under the same id is shown instead of the
// one kept from the read. Null until a read has succeeded.
SheetResultPtr SingleImageScanController::liveResult() const {
    if (!_lastResult) return nullptr;
    if (_store) {
        for (const SheetResultPtr& result : _store->results()) {
            if (result->id == _lastResult->id) return result;
        }
    }
    return _lastResult;
}

void SingleImageScanController::requestPickImage() {
    // The controller is a parameter, not a capture: parameters are copied into the coroutine
    // frame, while captures would vanish with this temporary lambda at the first suspension.
    [](QPointer<SingleImageScanController> self) -> QCoro::Task<> {
        try {
            QCoro::Task<> picking = self->pickImage();
            co_await picking;
        } catch (const std::exception& failure) {
            // The picker could not be shown at all; say so where the operator looks.
            if (self) {
                self->_errorMessage = unexpectedFailureText(QString::fromUtf8(failure.what()));
                self->_notify();
            }
        }
    }(this);
}

void SingleImageScanController::requestPickOnOpen() {
    if (!pickOnOpenPending()) return;
    // Set before the picker opens, so cancelling it does not make it pending again.
    _pickedOnOpen = true;
    _notify();
    requestPickImage();
}

// The returned task can be dropped, because _runGuarded already reports a failure through
// _errorMessage.
void SingleImageScanController::requestFlatten() { flatten(); }

void SingleImageScanController::requestRead() {
    [](QPointer<SingleImageScanController> self) -> QCoro::Task<> {
        QCoro::Task<SheetResultPtr> reading = self->readSheet();
        const SheetResultPtr result = co_await reading;
        // A refused or failed read gives null and emits nothing.
        if (self && result) emit self->readFinished(single_image_texts::readFinishedText(*result));
    }(this);
}

void SingleImageScanController::updateCornerPoints(const QList<QPointF>& points) {
    updateCorners(shareCorners(CornerGeometry::fromPoints(points)));
}

void SingleImageScanController::selectView(const QString& mode) {
    // An unknown name and a view without a picture are both ignored.
    const auto parsed = scanStageModeFromName(mode);
    if (parsed && hasPictureFor(*parsed)) setView(*parsed);
}

bool SingleImageScanController::hasPictureFor(ScanStageMode mode) const {
    switch (mode) {
        case ScanStageMode::corners:
            // The corners view can be chosen at any time, as stagePicture falls back to the source
            // image.
            return true;
        case ScanStageMode::flat:
            // A missing path and an empty one both count as no picture.
            return !flatImagePathText().isEmpty();
        case ScanStageMode::overlay:
            return !overlayImagePath().isEmpty();
    }
    return false;
}

KavrixOptions SingleImageScanController::viewSegments() const {
    // Labels hold Turkish letters and need UTF-8 decoding; the icon names are plain ASCII.
    const auto segment = [this](ScanStageMode mode, const char* label, const char* icon) {
        KavrixOption option;
        option.value = scanStageModeName(mode);
        option.label = QString::fromUtf8(label);
        option.icon = QString::fromLatin1(icon);
        option.enabled = hasPictureFor(mode);
        return option;
    };
    return {segment(ScanStageMode::corners, "Köşeler", "centerFocus"),
            segment(ScanStageMode::flat, "Düz", "documentScanner"), segment(ScanStageMode::overlay, "Okuma", "check")};
}

SingleImageScanController::StagePicture SingleImageScanController::stagePicture() const {
    switch (_view) {
        case ScanStageMode::corners:
            return hasDetection() && hasCorners() ? StagePicture::CornerEditor : StagePicture::SourceImage;
        case ScanStageMode::flat:
            return hasPictureFor(_view) ? StagePicture::FlatImage : StagePicture::Nothing;
        case ScanStageMode::overlay:
            return hasPictureFor(_view) ? StagePicture::OverlayImage : StagePicture::Nothing;
    }
    return StagePicture::Nothing;
}

QString SingleImageScanController::fileName() const {
    return _imagePath ? single_image_texts::fileNameOf(*_imagePath) : QString();
}

QString SingleImageScanController::previewPath() const {
    return _detection ? QString::fromStdString(_detection->sourcePreviewPath) : QString();
}

double SingleImageScanController::previewAspectRatio() const {
    // 0 stands for an unknown ratio; PaperCornerGeometry::fittedBox then falls back to the image's
    // own.
    if (!_detection || _detection->previewWidth <= 0 || _detection->previewHeight <= 0) return 0.0;
    // The cast prevents integer division: 1000 x 1414 gives about 0.707 instead of 0.
    return static_cast<double>(_detection->previewWidth) / _detection->previewHeight;
}

StatusPill SingleImageScanController::cornersSourcePill() const {
    return _detection ? single_image_texts::cornersSourcePill(cornersSourceOf(_detection->cornersSource))
                      : StatusPill{};
}

QList<QPointF> SingleImageScanController::cornerPoints() const {
    return _corners ? CornerGeometry::toPoints(*_corners) : QList<QPointF>{};
}

bool SingleImageScanController::cornersEdited() const {
    // Compares the pointers, not the coordinates.
    return _corners && _detectedCorners && _corners != _detectedCorners;
}

QString SingleImageScanController::overlayImagePath() const {
    // Taken from the read itself, not from the store's version that liveResult looks up.
    return _lastResult && _lastResult->overlayImagePath ? QString::fromStdString(*_lastResult->overlayImagePath)
                                                        : QString();
}

StageHint SingleImageScanController::stageHintValue() const {
    return single_image_texts::stageHint(_view, _flatStale, _resultStale).value_or(StageHint{});
}

QString SingleImageScanController::templateTitle() const {
    return _store ? QString::fromStdString(_store->activeTemplate().templateTitle) : QString();
}

// Built from liveResult, so changes to the stored result show up on the card. Without a result the
// card is default-constructed.
LiveResultCard SingleImageScanController::liveResultCard() const {
    const SheetResultPtr result = liveResult();
    if (!result) return {};
    return {
        .id = QString::fromStdString(result->id),
        .timePill = QStringLiteral("%1 ms ✓").arg(result->processingMs),
        .markedCount = result->markedCount(),
        .emptyCount = result->emptyCount(),
        .correctCount = result->correctCount,
        .net = netScoreText(result->netScore),
        .sectionLines = single_image_texts::resultSectionLines(*result),
        .suspectLines = single_image_texts::resultSuspectLines(*result),
        .hasSections = !result->sections.empty(),
    };
}

StatusPill SingleImageScanController::dockStatusPill() const {
    const SheetResultPtr live = liveResult();
    const std::optional<CornersSource> source =
        _detection ? std::optional(cornersSourceOf(_detection->cornersSource)) : std::nullopt;
    // `live` keeps the result alive while its raw pointer, null without a read, is in use.
    return single_image_texts::dockStatusPill(_errorMessage.has_value(), live.get(), source);
}

}  // namespace kavrix
