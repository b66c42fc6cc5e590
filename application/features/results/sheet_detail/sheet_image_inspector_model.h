#pragma once

#include "kavrix_option.h"
#include "sheet_result_binding.h"

#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include <optional>

namespace kavrix {

enum class SheetImageLayer { flat, overlay, original };

// The layer shown when none was chosen: flat when the sheet has a flat image, else the original.
SheetImageLayer defaultImageLayer(const OmrSheetResult& result);
// The file of a layer, falling back to the next image the sheet has (overlay → flat → source).
QString imagePathFor(const OmrSheetResult& result, SheetImageLayer layer);
// Corner correction re-reads the source through the vision engine, so it needs the source file
// and a sheet the OpenCV engine (or its placeholder reading) produced.
bool cornerAdjustAvailable(const OmrSheetResult& result);

// The image panel of the sheet detail: the effective layer and its file, the layer segments and
// the corner button. The chosen layer and the width come from the screen.
class SheetImageInspectorModel : public SheetResultBinding {
    Q_OBJECT
    QML_ELEMENT

    // "flat", "overlay", "original", or empty when none was chosen.
    Q_PROPERTY(QString chosenLayer READ chosenLayer WRITE setChosenLayer NOTIFY inputsChanged)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY widthChanged)
    Q_PROPERTY(bool compact READ compact NOTIFY widthChanged)
    Q_PROPERTY(QString effectiveLayer READ effectiveLayer NOTIFY stateChanged)
    // Each segment carries its normal "label" and its compact "shortLabel": the width picks one
    // without a new list, because a new list rebuilds the segments, and the width changes in
    // the middle of a layout pass, which must not lose items it is arranging.
    Q_PROPERTY(QList<kavrix::KavrixOption> layerSegments READ layerSegments NOTIFY segmentsChanged)
    Q_PROPERTY(QString imagePath READ imagePath NOTIFY stateChanged)
    Q_PROPERTY(bool showsPlaceholder READ showsPlaceholder NOTIFY stateChanged)
    Q_PROPERTY(QString placeholderText READ placeholderText CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(bool cornerEnabled READ cornerEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString cornerLabel READ cornerLabel NOTIFY cornerLabelChanged)
    Q_PROPERTY(bool cornerWarning READ cornerWarning NOTIFY stateChanged)
    Q_PROPERTY(QString cornerTooltip READ cornerTooltip NOTIFY stateChanged)

public:
    // Below this header width the labels shorten and the button shows its icon only.
    static constexpr double kCompactMaxWidth = 420;

    explicit SheetImageInspectorModel(QObject* parent = nullptr);

    QString chosenLayer() const;
    void setChosenLayer(const QString& layer);
    void setChosenLayer(std::optional<SheetImageLayer> layer);
    double availableWidth() const { return _availableWidth; }
    void setAvailableWidth(double width);
    bool compact() const { return _availableWidth < kCompactMaxWidth; }

    QString effectiveLayer() const;
    KavrixOptions layerSegments() const;
    QString imagePath() const;
    bool showsPlaceholder() const;
    QString placeholderText() const { return QStringLiteral("Görüntü dosyası yok (Kamera simülasyonu)"); }
    bool busy() const;
    bool cornerEnabled() const;
    QString cornerLabel() const;
    bool cornerWarning() const;
    QString cornerTooltip() const;

    static QString layerName(SheetImageLayer layer);
    static std::optional<SheetImageLayer> layerFromName(const QString& name);

signals:
    void inputsChanged();
    void widthChanged();
    void stateChanged();
    void segmentsChanged();
    void cornerLabelChanged();

protected:
    void refresh() override;

private:
    std::optional<SheetImageLayer> _effectiveLayer() const;
    KavrixOptions _buildLayerSegments() const;

    std::optional<SheetImageLayer> _chosenLayer;
    double _availableWidth = kCompactMaxWidth;
    KavrixOptions _layerSegments;
};

}  // namespace kavrix
