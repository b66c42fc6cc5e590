#pragma once

#include "entities/exam_template.h"
#include "entities/omr_sheet_result.h"
#include "entities/paper_corner.h"
#include "sources/paper_detection.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace kavrix {

// What the single-image flow asks of its reading source; the application uses the real source,
// tests a fake. Failures the operator should read arrive as SingleImageScanException.
class SingleImageScanPort {
public:
    virtual ~SingleImageScanPort() = default;

    // The chosen image, absent when the operator cancelled.
    virtual QCoro::Task<std::optional<QString>> pickImageFileNative() = 0;
    // Automatic detection without corners; with corners, a flat image cut along them.
    virtual QCoro::Task<PaperDetection> detectPaper(QString imagePath, std::optional<CornerList> corners) = 0;
    // knownTemplates name the exam of a sheet whose QR code belongs to another one.
    virtual QCoro::Task<SheetResultPtr> readSheet(std::optional<CornerList> corners, QString imagePath,
                                                  QString fallbackStudentNumber, ExamTemplate exam,
                                                  std::vector<ExamTemplate> knownTemplates) = 0;
};

// The port over the application's single-image scan source.
std::shared_ptr<SingleImageScanPort> makeSingleImageScanSourcePort();

}  // namespace kavrix
