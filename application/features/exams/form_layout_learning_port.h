#pragma once

#include "sources/form_layout_learning.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace kavrix {

// What the form definition screen asks of the outside world; the application uses the image
// dialog and the engine, tests a fake. Failures the operator should read arrive as
// SingleImageScanException.
class FormLayoutLearningPort {
public:
    virtual ~FormLayoutLearningPort() = default;

    // The chosen image, absent when the operator cancelled.
    virtual QCoro::Task<std::optional<QString>> pickImage() = 0;
    virtual QCoro::Task<LearnedFormLayout> learn(QString imagePath, EngineAnswerShape shape) = 0;
};

// The image dialog of the platform and the engine's learning run.
std::shared_ptr<FormLayoutLearningPort> makeFormLayoutLearningSourcePort();

}  // namespace kavrix
