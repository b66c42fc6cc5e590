#pragma once

#include "corner_adjust_request.h"
#include "identity_editor_model.h"
#include "kavrix_option.h"
#include "mark_sheet_layout.h"
#include "sheet_identity_chips.h"
#include "sheet_image_inspector_model.h"
#include "sheet_result_binding.h"

#include <QtQml/qqmlregistration.h>
#include <QVariant>

#include <memory>
#include <optional>

namespace kavrix {

// The sheet detail page: one result looked up by id on every change, its title lines and engine
// pill, the page's own choices (inspector tab, image layer, question filter, section, image panel)
// and every edit the page passes on to the store. Continuations after a wait do nothing once the
// page (and with it this model) is gone.
class SheetDetailModel : public SheetResultBinding {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool desktop READ desktop NOTIFY layoutChanged)
    // The inspector's tabs; a name that is not one of them is ignored.
    Q_PROPERTY(QList<kavrix::KavrixOption> viewTabs READ viewTabs CONSTANT)
    Q_PROPERTY(QString viewTab READ viewTab WRITE setViewTab NOTIFY pageStateChanged)
    Q_PROPERTY(bool showsJson READ showsJson NOTIFY pageStateChanged)
    Q_PROPERTY(QString chosenLayer READ chosenLayer WRITE setChosenLayer NOTIFY pageStateChanged)
    Q_PROPERTY(QString markFilter READ markFilter WRITE setMarkFilter NOTIFY pageStateChanged)
    Q_PROPERTY(int sectionPosition READ sectionPosition WRITE setSectionPosition NOTIFY pageStateChanged)
    Q_PROPERTY(bool imagePanelOpen READ imagePanelOpen WRITE setImagePanelOpen NOTIFY pageStateChanged)
    Q_PROPERTY(QString imagePanelToggleText READ imagePanelToggleText NOTIFY pageStateChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString enginePillText READ enginePillText NOTIFY detailChanged)
    Q_PROPERTY(bool enginePillOk READ enginePillOk NOTIFY changed)
    Q_PROPERTY(QList<SheetIdentityChip> identityChips READ identityChips NOTIFY changed)
    Q_PROPERTY(bool rescanning READ rescanning NOTIFY changed)

public:
    // The image panel of the narrow layout takes this share of the height, within the bounds.
    static constexpr double kImagePanelHeightShare = 0.30;
    static constexpr double kImagePanelMinHeight = 110;
    static constexpr double kImagePanelMaxHeight = 220;

    explicit SheetDetailModel(QObject* parent = nullptr);

    // Tests hand in their own; the default opens the "cornerAdjust" route of the Navigator.
    void setCornerAdjustLauncher(std::shared_ptr<ICornerAdjustLauncher> launcher);

    double windowWidth() const { return _windowWidth; }
    void setWindowWidth(double width);
    bool desktop() const;

    static KavrixOptions viewTabs();
    QString viewTab() const { return _viewTab; }
    void setViewTab(const QString& tab);
    bool showsJson() const;
    QString chosenLayer() const;
    void setChosenLayer(const QString& layer);
    QString markFilter() const { return _markFilter; }
    void setMarkFilter(const QString& filter);
    int sectionPosition() const { return _sectionPosition; }
    void setSectionPosition(int position);
    bool imagePanelOpen() const { return _imagePanelOpen; }
    void setImagePanelOpen(bool open);
    QString imagePanelToggleText() const;
    Q_INVOKABLE double imagePanelHeight(double availableHeight) const;

    QString title() const;
    QString subtitle() const;
    QString enginePillText() const;
    bool enginePillOk() const;
    QList<SheetIdentityChip> identityChips() const;
    bool rescanning() const;

    // A bubble or "Boş" tap: `choiceIndex` null for blank; `sectionIndex` null for a sheet
    // without sections (the question index is then sheet-wide).
    Q_INVOKABLE void handleChoiceChanged(const QVariant& choiceIndex, int questionIndex, const QVariant& sectionIndex);
    void handleChoiceChanged(Choice choiceIndex, int questionIndex, std::optional<int> sectionIndex);

    // The identity editor's answer.
    Q_INVOKABLE void applyEditedIdentity(const kavrix::EditedIdentity& edited);
    void applyEditedIdentity(const EditedSheetIdentity& identity);

    // The corner button: corner screen, then the rescan and its message.
    Q_INVOKABLE void requestCornerEditor();
    QCoro::Task<> openCornerEditor();

signals:
    void layoutChanged();
    void pageStateChanged();
    void detailChanged();
    void messageRequested(const QString& text);

protected:
    void refresh() override;

private:
    ICornerAdjustLauncher* _launcher();

    double _windowWidth = 0;
    QString _viewTab = QStringLiteral("markSheet");
    std::optional<SheetImageLayer> _chosenLayer;
    QString _markFilter = QStringLiteral("all");
    int _sectionPosition = 0;
    bool _imagePanelOpen = true;
    std::shared_ptr<ICornerAdjustLauncher> _cornerAdjustLauncher;
};

}  // namespace kavrix
