import QtQuick
import Kavrix.App

// Pictures of the exams screen: the new-key dialog, each form-family filter, and "Form Tanımla"
// before any image, with a proposal, and with a block left out (the reason it cannot be saved).
ScreenshotSceneList {
    ScreenshotScene {
        name: "exams-create-dialog"
        page: Component { ExamsScreen { Component.onCompleted: openCreateDialog() } }
    }
    ScreenshotScene {
        name: "exams-filter-sekonic"
        page: Component { ExamsScreen { Component.onCompleted: examsModel.filter = ExamsViewModel.Sekonic } }
    }
    ScreenshotScene {
        name: "exams-filter-ktt"
        page: Component { ExamsScreen { Component.onCompleted: examsModel.filter = ExamsViewModel.Ktt } }
    }
    ScreenshotScene {
        pushed: true
        name: "exams-form-definition-empty"
        page: Component { FormDefinitionScreen { templateId: "tyt-sr1800" } }
    }
    ScreenshotScene {
        pushed: true
        name: "exams-form-definition"
        page: Component {
            FormDefinitionScreen {
                templateId: "tyt-sr1800"
                Component.onCompleted: definitionModel.showProposal(FormDefinitionDemo.layoutJson,
                                                                    FormDefinitionDemo.flatImagePath)
            }
        }
    }
    ScreenshotScene {
        pushed: true
        name: "exams-form-definition-problem"
        page: Component {
            FormDefinitionScreen {
                templateId: "tyt-sr1800"
                Component.onCompleted: {
                    definitionModel.showProposal(FormDefinitionDemo.layoutJson, FormDefinitionDemo.flatImagePath)
                    definitionModel.setKind(2, 5)
                }
            }
        }
    }
}
