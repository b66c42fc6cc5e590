#pragma once

#include "sources/vision_engine_command.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kavrix {

// The question and choice counts of the template an engine run reads with.
struct EngineAnswerShape {
    int questionCount = 0;
    int choiceCount = 0;
};

// What one engine run is asked to do.
struct VisionEngineRequest {
    QString imagePath;
    QString outputDir;
    // Absent for paper detection, which reads no answers.
    std::optional<EngineAnswerShape> shape;
    // x0, y0, ..., x3, y3; passed only when it holds exactly eight numbers.
    std::vector<double> corners{};
    bool detectOnly = false;
    // Only the document's page count ("pageCount" of an "ok" answer); nothing is read.
    bool countPages = false;
    // 1-based page of a multi-page document; the first page is read without asking for it.
    int page = 1;
    // A form layout learned earlier (kavrix-form-layout JSON); empty: the engine finds the layout itself.
    QString layoutPath{};
    // Also write the layout found on this sheet to a layout file (the answer's "layoutPath").
    bool learnLayout = false;
    // Engine runs kept going at once beside this one (a batch's pool), so that the engine uses no
    // processor the others need; passed to the stand-alone engine only, and only above 1.
    int concurrentRuns = 1;
};

// The full argument list: the command's leading arguments, then the request's.
QStringList visionEngineArguments(const VisionEngineCommand& command, const VisionEngineRequest& request);

// Each number clamped to 0..1 and written with five decimals, joined by ",".
QString engineCornersText(const std::vector<double>& corners);

}  // namespace kavrix
