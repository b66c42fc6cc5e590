#pragma once

#include "form_grid_row.h"
#include "form_layout_draft.h"
#include "form_layout_learning_port.h"
#include "kavrix_option.h"
#include "store_listener.h"

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace kavrix {

// "Form Tanımla": the rules of defining a template's form layout. An image is picked, the engine
// proposes a layout, the operator corrects the grids (order, what each grid is, where an answer
// block's numbering starts) and saves it with the template; saving is refused, with the reason,
// until every question of the exam lies in exactly one answer block. Opened on a template that
// already keeps a layout, that layout is shown for correcting (without a sheet under it).
class FormDefinitionModel : public StoreListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString templateId READ templateId WRITE setTemplateId NOTIFY presentationChanged)
    Q_PROPERTY(QString templateTitle READ templateTitle NOTIFY presentationChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY presentationChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY presentationChanged)
    Q_PROPERTY(QString busyMessage READ busyMessage NOTIFY presentationChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY presentationChanged)
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY presentationChanged)
    Q_PROPERTY(QString sourceText READ sourceText NOTIFY presentationChanged)
    Q_PROPERTY(QString flatImagePath READ flatImagePath NOTIFY presentationChanged)
    // Page width over height.
    Q_PROPERTY(double pageAspect READ pageAspect NOTIFY presentationChanged)
    // FormGridRow values, in the layout's order.
    Q_PROPERTY(QList<FormGridRow> grids READ grids NOTIFY presentationChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY presentationChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY presentationChanged)
    // A proposal or a correction the template does not keep yet: leaving asks first.
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY presentationChanged)
    Q_PROPERTY(QList<kavrix::KavrixOption> kindOptions READ kindOptions CONSTANT)
    // The numbers an answer block may start at; setFirstQuestion ignores any other.
    Q_PROPERTY(int firstQuestionMin READ firstQuestionMin CONSTANT)
    Q_PROPERTY(int firstQuestionMax READ firstQuestionMax CONSTANT)

public:
    static constexpr int kFirstQuestionMin = 1;
    // Four digits: the field's width, and far beyond any exam.
    static constexpr int kFirstQuestionMax = 9999;

    // The screen's form: the image dialog and the engine; the store is set as a property.
    explicit FormDefinitionModel(QObject* parent = nullptr);
    FormDefinitionModel(std::shared_ptr<FormLayoutLearningPort> port, QObject* parent = nullptr);

    QString templateId() const { return _templateId; }
    void setTemplateId(const QString& templateId);
    QString templateTitle() const;
    QString countText() const;
    bool busy() const { return _busyMessage.has_value(); }
    QString busyMessage() const { return _busyMessage.value_or(QString()); }
    QString errorMessage() const { return _errorMessage; }
    bool hasDraft() const { return _draft.has_value(); }
    QString sourceText() const;
    QString flatImagePath() const { return _flatImagePath; }
    double pageAspect() const;
    QList<FormGridRow> grids() const;
    int firstQuestionMin() const { return kFirstQuestionMin; }
    int firstQuestionMax() const { return kFirstQuestionMax; }
    QString problem() const;
    bool canSave() const { return _draft && !busy() && problem().isEmpty(); }
    bool hasUnsavedChanges() const;
    static KavrixOptions kindOptions();

    const std::optional<FormLayoutDraft>& draft() const { return _draft; }

    // The image dialog, then the engine's proposal for that image.
    QCoro::Task<> pickAndLearn();
    QCoro::Task<> learn(QString imagePath);

    Q_INVOKABLE void requestLearn();
    Q_INVOKABLE void moveUp(int index);
    Q_INVOKABLE void moveDown(int index);
    // `kind` is a FormGridKind.
    Q_INVOKABLE void setKind(int index, int kind);
    // 1-based, as the operator types it.
    Q_INVOKABLE void setFirstQuestion(int index, int questionNumber);
    // True when the layout went to the store; otherwise errorMessage says why.
    Q_INVOKABLE bool save();
    // The pictures of the interface show a drawn proposal.
    Q_INVOKABLE void showProposal(const QString& layoutJson, const QString& flatImagePath);

signals:
    void presentationChanged();
    void messageRequested(const QString& text);

private:
    std::optional<ExamTemplate> _template() const;
    void _loadKeptLayout();
    void _edit(const std::function<void(FormLayoutDraft&)>& change);
    // Why this proposal does not fit the template; empty when it does.
    QString _takeProposal(const std::string& layoutJson, const QString& flatImagePath);

    std::shared_ptr<FormLayoutLearningPort> _port;
    QString _templateId;
    std::optional<FormLayoutDraft> _draft;
    bool _fromKeptLayout = false;
    // The draft as the template keeps it; empty when it keeps none.
    std::string _keptJson;
    QString _flatImagePath;
    std::optional<QString> _busyMessage;
    QString _errorMessage;
};

}  // namespace kavrix
