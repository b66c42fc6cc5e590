#pragma once

#include "entities/exam_template.h"
#include "entities/omr_sheet_result.h"
#include "entities/paper_corner.h"
#include "platform/native_dialogs.h"
#include "sources/paper_detection.h"
#include "sources/vision_engine_process.h"

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <vector>

namespace kavrix {

// The reading source of the interactive single-image flow. Every call resolves the vision engine
// again: with an engine it runs omr_vision_cli and converts its answer, without one it hands the
// work to the in-process reader. Failures the operator should read are SingleImageScanException
// with a Turkish message; an answer of the wrong shape fails with its decoding or type error.
class SingleImageScanSource {
public:
    explicit SingleImageScanSource(INativeDialogs& dialogs = systemNativeDialogs(),
                                   std::chrono::milliseconds engineTimeLimit = kVisionEngineTimeLimit);

    // The engine's output directory and the in-process reader's preferred cache directory.
    static QString cacheDir();

    // Absent when the operator cancels.
    QCoro::Task<std::optional<QString>> pickImageFileNative() const;

    QCoro::Task<PaperDetection> detectPaper(QString imagePath,
                                            std::optional<std::vector<PaperCorner>> corners = std::nullopt) const;

    // fallbackStudentNumber is used when the engine reads no number (the in-process reader always uses it).
    // A sheet whose QR code names another template than `exam` gets the review reason of a foreign
    // form, titled from knownTemplates.
    QCoro::Task<OmrSheetResult> readSheet(std::optional<std::vector<PaperCorner>> corners, QString imagePath,
                                          QString fallbackStudentNumber, ExamTemplate exam,
                                          std::vector<ExamTemplate> knownTemplates = {}) const;

    // The engine's "paperCorners": four [x, y] pairs, any other length the full-image quad.
    static std::vector<PaperCorner> _parseCorners(const nlohmann::ordered_json& value);

    // One engine run: its answer when "status" is "ok", else the SingleImageScanException of the
    // failure. Resolves the engine itself, so it also tells an engine removed meanwhile.
    static QCoro::Task<nlohmann::ordered_json> _runCli(QString imagePath,
                                                       std::optional<std::vector<PaperCorner>> corners, bool detectOnly,
                                                       std::optional<ExamTemplate> exam,
                                                       std::chrono::milliseconds timeLimit);

private:
    // Static and by value: nothing of `this` is needed after a suspension.
    static QCoro::Task<PaperDetection> _detectPaper(QString imagePath, std::optional<std::vector<PaperCorner>> corners,
                                                    std::chrono::milliseconds timeLimit);
    static QCoro::Task<OmrSheetResult> _readSheet(std::optional<std::vector<PaperCorner>> corners, QString imagePath,
                                                  QString fallbackStudentNumber, ExamTemplate exam,
                                                  std::vector<ExamTemplate> knownTemplates,
                                                  std::chrono::milliseconds timeLimit);
    static QCoro::Task<OmrSheetResult> _readSheetOnce(std::optional<std::vector<PaperCorner>> corners,
                                                      QString imagePath, QString fallbackStudentNumber,
                                                      ExamTemplate exam, std::chrono::milliseconds timeLimit);

    INativeDialogs* _dialogs;
    std::chrono::milliseconds _engineTimeLimit;
};

}  // namespace kavrix
