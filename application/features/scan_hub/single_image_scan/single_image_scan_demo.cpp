/*
 * Puts a single-image screen into a named state, with drawn pictures in place of a real photo and
 * reader. When QML completes the component, the controller is given a source that answers from
 * those pictures; then either the picker is requested or _play loads the photo and goes on to
 * flatten or read it. The scene name steers both halves: the source fails or hangs by it, and
 * _play picks its steps by it.
 */
#include "single_image_scan_demo.h"

#include "demo_results.h"
#include "platform/native_dialog_error.h"
#include "scan_demo_pictures.h"
#include "sources/single_image_scan_exception.h"

#include <algorithm>

#include <QCoroSignal>
#include <QTimer>

namespace kavrix {

namespace {

// Answers as a real source would, with the drawn pictures; the picker or a reading can be held
// back forever, and the picker can fail to open.
class DemoSingleImageScanSource : public SingleImageScanPort {
public:
    explicit DemoSingleImageScanSource(const QString& scene)
        : _failDetection(scene == QLatin1String("failedDetection")),
          _holdReading(scene == QLatin1String("reading")),
          _holdPicker(scene == QLatin1String("picking")),
          _failPicker(scene == QLatin1String("pickerFailed")) {}

    // The throw happens inside a coroutine, so the error reaches the caller when the task is
    // awaited, not at the call.
    QCoro::Task<std::optional<QString>> pickImageFileNative() override {
        if (_failPicker) throw NativeDialogError("Dosya penceresi açılamadı: zenity");
        if (_holdPicker) {
            // Nothing starts this timer, so its timeout cannot fire and the task stays pending.
            auto never = qCoro(&_never, &QTimer::timeout);
            co_await never;
        }
        co_return scanDemoPictures().photoPath;
    }

    // Corners passed in come back unchanged and marked "manual"; without them the drawn sheet's
    // corners come back as "auto". A failing scene throws in both cases.
    QCoro::Task<PaperDetection> detectPaper(QString, std::optional<CornerList> corners) override {
        if (_failDetection) throw SingleImageScanException("Görsel çözümlenemedi");
        const ScanDemoPictures& pictures = scanDemoPictures();
        co_return PaperDetection{pictures.photoPath.toStdString(),
                                 pictures.flatPath.toStdString(),
                                 corners.value_or(pictures.sheetCorners),
                                 corners ? "manual" : "auto",
                                 pictures.photoWidth,
                                 pictures.photoHeight};
    }

    QCoro::Task<SheetResultPtr> readSheet(std::optional<CornerList>, QString imagePath, QString, ExamTemplate,
                                          std::vector<ExamTemplate>) override {
        if (_holdReading) {
            auto never = qCoro(&_never, &QTimer::timeout);
            co_await never;
        }
        const ScanDemoPictures& pictures = scanDemoPictures();
        // The result of the photographed sheet, whose open questions the result card lists.
        const std::vector<OmrSheetResult>& results = demoResults();
        // demoResults must hold a sheet whose flat image is the drawn one. The match is copied, so
        // the changes below leave the list as it was.
        OmrSheetResult result = *std::find_if(results.begin(), results.end(), [&](const OmrSheetResult& r) {
            return r.flatImagePath == pictures.flatPath.toStdString();
        });
        result.id = "single_demo";
        result.imagePath = imagePath.toStdString();
        co_return std::make_shared<const OmrSheetResult>(
            result.copyWith({.processingMs = 412,
                             .flatImagePath = pictures.flatPath.toStdString(),
                             .overlayImagePath = pictures.overlayPath.toStdString()}));
    }

private:
    bool _failDetection;
    bool _holdReading;
    bool _holdPicker;
    bool _failPicker;
    // A reading held back waits for a signal that never comes.
    QTimer _never;
};

}  // namespace

SingleImageScanDemo::SingleImageScanDemo(QObject* parent) : ScreenDemo(parent) { store()->addResults(demoResults()); }

void SingleImageScanDemo::componentComplete() {
    if (!_controller || scene().isEmpty()) return;
    // The source must be in place before the first request, or the controller would not ask the
    // demo.
    _controller->setSource(std::make_shared<DemoSingleImageScanSource>(scene()));
    if (scene() == QLatin1String("picking") || scene() == QLatin1String("pickerFailed")) {
        _controller->requestPickImage();
        return;
    }
    _play(_controller, scene());
}

// The parameters are taken by value so that they live in the coroutine across each await. The
// QPointer turns null if the controller is destroyed meanwhile, hence the check after an await.
// "corners" and "failedDetection" need nothing beyond the load.
QCoro::Task<> SingleImageScanDemo::_play(QPointer<SingleImageScanController> controller, QString scene) {
    QCoro::Task<> loading = controller->loadImage(scanDemoPictures().photoPath);
    co_await loading;
    if (!controller) co_return;
    if (scene == QLatin1String("flat")) {
        QCoro::Task<> flattening = controller->flatten();
        co_await flattening;
    } else if (scene == QLatin1String("read") || scene == QLatin1String("readStale") ||
               scene == QLatin1String("reading")) {
        QCoro::Task<SheetResultPtr> reading = controller->readSheet();
        co_await reading;
        if (controller && scene == QLatin1String("readStale")) {
            CornerList moved = *controller->corners();
            // Moving a corner after the read is what makes the result stale: (0.90, 0.95) becomes
            // (0.86, 0.93).
            moved[2] = {moved[2].x - 0.04, moved[2].y - 0.02};
            controller->updateCorners(std::make_shared<const CornerList>(std::move(moved)));
        }
    }
}

}  // namespace kavrix
