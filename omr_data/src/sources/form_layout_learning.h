#pragma once

#include "sources/vision_engine_process.h"
#include "sources/vision_engine_request.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <string>

namespace kavrix {

// What the engine proposes for the form of one sheet: the layout file's text as the engine wrote
// it, and the flat image the layout's millimetres are drawn over.
struct LearnedFormLayout {
    std::string layoutJson;
    QString flatImagePath;
};

// Asks the engine to propose the layout of the form on `imagePath` for an exam of that shape.
// Throws SingleImageScanException with a Turkish reason: no engine, no file, the engine refused
// (its own reason), or its answer names no readable layout.
QCoro::Task<LearnedFormLayout> learnFormLayout(QString imagePath, EngineAnswerShape shape,
                                               std::chrono::milliseconds timeLimit = kVisionEngineTimeLimit);

}  // namespace kavrix
