/*
 * Plays the scanner behind SingleImageScanController with answers set by the test. Detecting and
 * reading first count the call and store the arguments, then wait for their gate if there is one,
 * and run the test's callback last, so a test can inspect a request while its step is still
 * running. An exception from a callback travels through the task to whoever awaits it.
 */
#pragma once

#include "gate.h"
#include "single_image_scan/single_image_scan_port.h"

#include <QCoroSignal>

#include <functional>
#include <optional>
#include <stdexcept>

namespace kavrix::testing {

// A single-image source whose answers the test sets; it records what it was asked.
class FakeSingleImageScanSource : public SingleImageScanPort {
public:
    // No value stands for a cancelled file dialog.
    std::optional<QString> pickedPath;
    // Must be set before a step runs, as must read: calling an empty std::function throws.
    std::function<PaperDetection(const QString&, const std::optional<CornerList>&)> detect;
    std::function<OmrSheetResult()> read;
    // When set, detecting (reading) waits until the gate opens.
    Gate* detectGate = nullptr;
    // Gates are not owned and must outlive the step waiting on them. A gate remembers nothing, so
    // opening it before the step waits has no effect.
    Gate* readGate = nullptr;

    int detectCalls = 0;
    int readCalls = 0;

    std::optional<CornerList> lastDetectCorners;
    std::optional<CornerList> lastReadCorners;
    QString lastFallbackNumber;
    ExamTemplate lastTemplate;
    std::vector<ExamTemplate> lastKnownTemplates;

    int pickCalls = 0;
    QCoro::Task<std::optional<QString>> pickImageFileNative() override {
        ++pickCalls;
        co_return pickedPath;
    }

    // The parameters are taken by value because the callback uses them after the wait, when the
    // caller's own objects may be gone.
    QCoro::Task<PaperDetection> detectPaper(QString imagePath, std::optional<CornerList> corners) override {
        ++detectCalls;
        lastDetectCorners = corners;
        if (detectGate) {
            auto opened = qCoro(detectGate, &Gate::opened);
            co_await opened;
        }
        co_return detect(imagePath, corners);
    }

    QCoro::Task<SheetResultPtr> readSheet(std::optional<CornerList> corners, QString, QString fallbackStudentNumber,
                                          ExamTemplate exam, std::vector<ExamTemplate> knownTemplates) override {
        ++readCalls;
        lastReadCorners = corners;
        lastFallbackNumber = fallbackStudentNumber;
        lastTemplate = exam;
        lastKnownTemplates = knownTemplates;
        if (readGate) {
            auto opened = qCoro(readGate, &Gate::opened);
            co_await opened;
        }
        co_return std::make_shared<const OmrSheetResult>(read());
    }
};

}  // namespace kavrix::testing
