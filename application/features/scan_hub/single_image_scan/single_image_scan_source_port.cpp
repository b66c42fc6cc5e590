/*
 * Adapts the application's scan source to the port the single-image flow talks to. Each call
 * starts the source's task, awaits it and passes the outcome on, so an exception from the source
 * surfaces where the port's task is awaited.
 */
#include "single_image_scan_port.h"

#include "sources/single_image_scan_source.h"

namespace kavrix {

namespace {

// A returned task does not keep the port alive; the holder of the shared pointer has to do that
// while a call is pending.
class SingleImageScanSourcePort : public SingleImageScanPort {
public:
    QCoro::Task<std::optional<QString>> pickImageFileNative() override {
        QCoro::Task<std::optional<QString>> picking = _source.pickImageFileNative();
        co_return co_await picking;
    }

    QCoro::Task<PaperDetection> detectPaper(QString imagePath, std::optional<CornerList> corners) override {
        QCoro::Task<PaperDetection> detecting = _source.detectPaper(std::move(imagePath), std::move(corners));
        co_return co_await detecting;
    }

    QCoro::Task<SheetResultPtr> readSheet(std::optional<CornerList> corners, QString imagePath,
                                          QString fallbackStudentNumber, ExamTemplate exam,
                                          std::vector<ExamTemplate> knownTemplates) override {
        QCoro::Task<OmrSheetResult> reading =
            _source.readSheet(std::move(corners), std::move(imagePath), std::move(fallbackStudentNumber),
                              std::move(exam), std::move(knownTemplates));
        OmrSheetResult result = co_await reading;
        // The source returns a plain value, the port a shared read-only one; a finished read is
        // therefore not null.
        co_return std::make_shared<const OmrSheetResult>(std::move(result));
    }

private:
    SingleImageScanSource _source;
};

}  // namespace

std::shared_ptr<SingleImageScanPort> makeSingleImageScanSourcePort() {
    return std::make_shared<SingleImageScanSourcePort>();
}

}  // namespace kavrix
