#include "form_layout_learning_port.h"

#include "platform/native_dialogs.h"

namespace kavrix {

namespace {

// Every awaited task is named first: GCC 12 destroys temporaries of a co_await expression twice.
class FormLayoutLearningSourcePort : public FormLayoutLearningPort {
public:
    QCoro::Task<std::optional<QString>> pickImage() override {
        QCoro::Task<std::optional<QString>> picking = systemNativeDialogs().chooseImageFile();
        co_return co_await picking;
    }

    QCoro::Task<LearnedFormLayout> learn(QString imagePath, EngineAnswerShape shape) override {
        QCoro::Task<LearnedFormLayout> learning = learnFormLayout(std::move(imagePath), shape);
        co_return co_await learning;
    }
};

}  // namespace

std::shared_ptr<FormLayoutLearningPort> makeFormLayoutLearningSourcePort() {
    return std::make_shared<FormLayoutLearningSourcePort>();
}

}  // namespace kavrix
