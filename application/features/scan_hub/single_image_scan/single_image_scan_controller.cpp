#include "single_image_scan_controller.h"

#include "image_size_probe.h"
#include "single_image_scan_texts.h"

#include "bootstrap/kavrix_store.h"
#include "../common/scan_result_texts.h"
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

QString failureText(const std::exception& failure)
{
    if (const auto* scan = dynamic_cast<const SingleImageScanException*>(&failure))
        return QString::fromStdString(scan->message());
    return QString::fromUtf8(failure.what());
}

QString unexpectedFailureText(const QString& error) { return QStringLiteral("Beklenmeyen hata: %1").arg(error); }

SharedCorners shareCorners(CornerList corners) { return std::make_shared<const CornerList>(std::move(corners)); }

std::optional<CornerList> cornersValue(const SharedCorners& corners)
{
    return corners ? std::optional<CornerList>(*corners) : std::nullopt;
}


} // namespace

SingleImageScanController::SingleImageScanController(QObject* parent)
    : SingleImageScanController(nullptr, makeSingleImageScanSourcePort(), parent)
{
}

SingleImageScanController::SingleImageScanController(KavrixStore* store, std::shared_ptr<SingleImageScanPort> source,
                                                     QObject* parent)
    : QObject(parent), m_source(std::move(source))
{
    connect(this, &SingleImageScanController::changed, this, &SingleImageScanController::presentationChanged);
    setStore(store);
}

SingleImageScanController::~SingleImageScanController() = default;

void SingleImageScanController::setStore(KavrixStore* store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &KavrixStore::changed, this, &SingleImageScanController::presentationChanged);
    emit storeChanged();
    emit presentationChanged();
}

void SingleImageScanController::_notify() { emit changed(); }

QCoro::Task<> SingleImageScanController::_runGuarded(QString message, std::function<QCoro::Task<>()> step)
{
    QPointer<SingleImageScanController> self(this);
    m_busyMessage = message;
    m_errorMessage.reset();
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
    if (!self)
        co_return;
    if (error)
        m_errorMessage = error;
    m_busyMessage.reset();
    _notify();
}

QCoro::Task<> SingleImageScanController::pickImage()
{
    if (m_busyMessage)
        co_return;
    QPointer<SingleImageScanController> self(this);
    const std::shared_ptr<SingleImageScanPort> source = m_source;
    m_busyMessage = kPickingMessage;
    _notify();
    std::optional<QString> path;
    try {
        QCoro::Task<std::optional<QString>> picking = source->pickImageFileNative();
        path = co_await picking;
    } catch (...) {
        if (self) {
            m_busyMessage.reset();
            _notify();
        }
        throw;
    }
    if (!self)
        co_return;
    m_busyMessage.reset();
    _notify();
    if (path) {
        QCoro::Task<> loading = loadImage(*path);
        co_await loading;
    }
}

QCoro::Task<> SingleImageScanController::loadImage(QString path)
{
    m_imagePath = path;
    m_detection.reset();
    m_corners.reset();
    m_detectedCorners.reset();
    m_flatImagePath.reset();
    m_lastResult.reset();
    m_errorMessage.reset();
    m_view = ScanStageMode::corners;
    _notify();

    QPointer<SingleImageScanController> self(this);
    const std::shared_ptr<SingleImageScanPort> source = m_source;
    std::function<QCoro::Task<>()> step = [self, source, path]() -> QCoro::Task<> {
        std::optional<QString> failure;
        try {
            QCoro::Task<PaperDetection> detecting = source->detectPaper(path, std::nullopt);
            PaperDetection detection = co_await detecting;
            if (!self)
                co_return;
            const SharedCorners corners = shareCorners(detection.corners);
            self->m_corners = corners;
            self->m_detectedCorners = corners;
            self->m_flatImagePath = detection.flatImagePath.empty()
                                        ? std::nullopt
                                        : std::optional<QString>(QString::fromStdString(detection.flatImagePath));
            self->m_flatStale = false;
            if (cornersSourceOf(detection.cornersSource) == CornersSource::notFound)
                self->m_errorMessage = kCornersNotFoundNotice;
            self->m_detection = std::move(detection);
        } catch (const std::exception& error) {
            failure = failureText(error);
        } catch (...) {
            failure = QString::fromUtf8(kUnknownFailureText);
        }
        if (!failure || !self)
            co_return;
        QCoro::Task<QSize> probe = _probeImageSize(path);
        const QSize size = co_await probe;
        if (self)
            self->_useFallbackDetection(size, *failure);
    };
    QCoro::Task<> guarded = _runGuarded(kDetectingMessage, std::move(step));
    co_await guarded;
}

void SingleImageScanController::_useFallbackDetection(const QSize& previewSize, const QString& reason)
{
    PaperDetection fallback;
    fallback.sourcePreviewPath = m_imagePath.value_or(QString()).toStdString();
    fallback.flatImagePath = std::string();
    fallback.corners = kFallbackQuad;
    fallback.cornersSource = "none";
    fallback.previewWidth = previewSize.width();
    fallback.previewHeight = previewSize.height();
    m_detection = std::move(fallback);
    const SharedCorners corners = shareCorners(kFallbackQuad);
    m_corners = corners;
    m_detectedCorners = corners;
    m_flatImagePath.reset();
    m_flatStale = true;
    m_errorMessage = QStringLiteral("Otomatik algılama yapılamadı (%1). Köşeleri elle yerleştirip Düzleştir veya "
                                    "Oku'ya basabilirsiniz.")
                         .arg(reason);
}

QCoro::Task<QSize> SingleImageScanController::_probeImageSize(QString path)
{
    // The whole file is read for the header; keep that off the interface thread.
    QFuture<std::optional<QSize>> probing = QtConcurrent::run([path] { return probeImageFileSize(path); });
    const std::optional<QSize> size = co_await probing;
    if (size && size->width() > 0 && size->height() > 0)
        co_return *size;
    co_return kAssumedPreviewSize;
}

QCoro::Task<> SingleImageScanController::flatten()
{
    if (!canStep())
        co_return;
    QPointer<SingleImageScanController> self(this);
    const std::shared_ptr<SingleImageScanPort> source = m_source;
    const QString path = *m_imagePath;
    const CornerList corners = *m_corners;
    std::function<QCoro::Task<>()> step = [self, source, path, corners]() -> QCoro::Task<> {
        QCoro::Task<PaperDetection> detecting = source->detectPaper(path, corners);
        const PaperDetection detection = co_await detecting;
        if (!self)
            co_return;
        self->m_flatImagePath = QString::fromStdString(detection.flatImagePath);
        self->m_flatStale = false;
        self->m_view = ScanStageMode::flat;
    };
    QCoro::Task<> guarded = _runGuarded(kFlatteningMessage, std::move(step));
    co_await guarded;
}

QCoro::Task<SheetResultPtr> SingleImageScanController::readSheet()
{
    if (!canStep())
        co_return SheetResultPtr{};
    QPointer<SingleImageScanController> self(this);
    QPointer<KavrixStore> store = m_store;
    const std::shared_ptr<SingleImageScanPort> source = m_source;
    const QString path = *m_imagePath;
    const std::optional<CornerList> corners = cornersValue(m_corners);
    auto read = std::make_shared<SheetResultPtr>();
    std::function<QCoro::Task<>()> step = [self, store, source, path, corners, read]() -> QCoro::Task<> {
        if (!store)
            throw std::runtime_error("sonuç deposu yok");
        const ExamTemplate exam = store->activeTemplate();
        const QString fallbackNumber =
            QString::number(static_cast<qsizetype>(store->results().size()) + kFallbackStudentNumberBase);
        QCoro::Task<SheetResultPtr> reading = source->readSheet(corners, path, fallbackNumber, exam, store->templates());
        const SheetResultPtr result = co_await reading;
        // The result belongs to the store even when the screen has gone meanwhile.
        if (store)
            store->addResult(*result);
        *read = result;
        if (!self)
            co_return;
        self->m_lastResult = result;
        self->m_resultStale = false;
        if (result->flatImagePath) {
            self->m_flatImagePath = QString::fromStdString(*result->flatImagePath);
            self->m_flatStale = false;
        }
        self->m_view = ScanStageMode::overlay;
    };
    QCoro::Task<> guarded = _runGuarded(kReadingMessage, std::move(step));
    co_await guarded;
    co_return *read;
}

void SingleImageScanController::_replaceCorners(SharedCorners corners)
{
    m_corners = std::move(corners);
    m_flatStale = true;
    m_resultStale = m_lastResult != nullptr;
}

void SingleImageScanController::setFullFrameCorners()
{
    if (!canEditCorners())
        return;
    _replaceCorners(shareCorners(kFullFrameQuad));
    m_view = ScanStageMode::corners;
    _notify();
}

void SingleImageScanController::resetCorners()
{
    if (!canResetCorners())
        return;
    _replaceCorners(m_detectedCorners);
    m_view = ScanStageMode::corners;
    _notify();
}

void SingleImageScanController::updateCorners(SharedCorners corners)
{
    if (!canEditCorners())
        return;
    _replaceCorners(std::move(corners));
    _notify();
}

void SingleImageScanController::setView(ScanStageMode mode)
{
    if (mode == m_view)
        return;
    m_view = mode;
    _notify();
}

SheetResultPtr SingleImageScanController::liveResult() const
{
    if (!m_lastResult)
        return nullptr;
    if (m_store) {
        for (const SheetResultPtr& result : m_store->results()) {
            if (result->id == m_lastResult->id)
                return result;
        }
    }
    return m_lastResult;
}

void SingleImageScanController::requestPickImage()
{
    [](QPointer<SingleImageScanController> self) -> QCoro::Task<> {
        try {
            QCoro::Task<> picking = self->pickImage();
            co_await picking;
        } catch (const std::exception& failure) {
            // The picker could not be shown at all; say so where the operator looks.
            if (self) {
                self->m_errorMessage = unexpectedFailureText(QString::fromUtf8(failure.what()));
                self->_notify();
            }
        }
    }(this);
}

void SingleImageScanController::requestFlatten() { flatten(); }

void SingleImageScanController::requestRead()
{
    [](QPointer<SingleImageScanController> self) -> QCoro::Task<> {
        QCoro::Task<SheetResultPtr> reading = self->readSheet();
        const SheetResultPtr result = co_await reading;
        if (self && result)
            emit self->readFinished(single_image_texts::readFinishedText(*result));
    }(this);
}

void SingleImageScanController::updateCornerPoints(const QVariantList& points)
{
    CornerList corners;
    corners.reserve(static_cast<std::size_t>(points.size()));
    for (const QVariant& point : points) {
        const QPointF p = point.toPointF();
        corners.push_back({p.x(), p.y()});
    }
    updateCorners(shareCorners(std::move(corners)));
}

void SingleImageScanController::selectView(const QString& mode)
{
    if (const auto parsed = scanStageModeFromName(mode))
        setView(*parsed);
}

QString SingleImageScanController::fileName() const
{
    return m_imagePath ? single_image_texts::fileNameOf(*m_imagePath) : QString();
}

QString SingleImageScanController::previewPath() const
{
    return m_detection ? QString::fromStdString(m_detection->sourcePreviewPath) : QString();
}

double SingleImageScanController::previewAspectRatio() const
{
    if (!m_detection || m_detection->previewWidth <= 0 || m_detection->previewHeight <= 0)
        return 0.0;
    return static_cast<double>(m_detection->previewWidth) / m_detection->previewHeight;
}

StatusPill SingleImageScanController::cornersSourcePill() const
{
    return m_detection ? single_image_texts::cornersSourcePill(cornersSourceOf(m_detection->cornersSource))
                       : StatusPill{};
}

QVariantList SingleImageScanController::cornerPoints() const
{
    QVariantList points;
    if (m_corners) {
        for (const PaperCorner& corner : *m_corners)
            points << QPointF(corner.x, corner.y);
    }
    return points;
}

bool SingleImageScanController::cornersEdited() const
{
    return m_corners && m_detectedCorners && m_corners != m_detectedCorners;
}

QString SingleImageScanController::overlayImagePath() const
{
    return m_lastResult && m_lastResult->overlayImagePath ? QString::fromStdString(*m_lastResult->overlayImagePath)
                                                          : QString();
}

StageHint SingleImageScanController::stageHintValue() const
{
    return single_image_texts::stageHint(m_view, m_flatStale, m_resultStale).value_or(StageHint{});
}

QString SingleImageScanController::templateTitle() const
{
    return m_store ? QString::fromStdString(m_store->activeTemplate().templateTitle) : QString();
}

QVariantMap SingleImageScanController::liveResultCard() const
{
    const SheetResultPtr result = liveResult();
    if (!result)
        return {};
    return {
        {QStringLiteral("id"), QString::fromStdString(result->id)},
        {QStringLiteral("timePill"), QStringLiteral("%1 ms ✓").arg(result->processingMs)},
        {QStringLiteral("markedCount"), result->markedCount()},
        {QStringLiteral("emptyCount"), result->emptyCount()},
        {QStringLiteral("correctCount"), result->correctCount},
        {QStringLiteral("net"), netScoreText(result->netScore)},
        {QStringLiteral("sectionLines"), single_image_texts::resultSectionLines(*result)},
        {QStringLiteral("suspectLines"), single_image_texts::resultSuspectLines(*result)},
        {QStringLiteral("hasSections"), !result->sections.empty()},
    };
}

StatusPill SingleImageScanController::dockStatusPill() const
{
    const SheetResultPtr live = liveResult();
    const std::optional<CornersSource> source =
        m_detection ? std::optional(cornersSourceOf(m_detection->cornersSource)) : std::nullopt;
    return single_image_texts::dockStatusPill(m_errorMessage.has_value(), live.get(), source);
}

} // namespace kavrix
