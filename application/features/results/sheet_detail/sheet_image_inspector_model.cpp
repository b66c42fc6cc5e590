/*
 * Decides which image of a sheet is shown and whether its corners can be corrected. A layer chosen
 * by the screen wins over the sheet's default, and imagePathFor() then turns the layer into a
 * file, falling back when the sheet lacks that image. Segments are cached and replaced only when
 * they differ, while the other values are computed on each read. refresh() therefore has to
 * announce those values even when the segments stay the same.
 */
#include "sheet_image_inspector_model.h"

#include <QFileInfo>

namespace kavrix {

namespace {

constexpr auto kOpenCvMark = "OpenCV";

struct LayerText {
    SheetImageLayer layer;
    const char* name;
    const char* label;
    const char* compactLabel;
};
// The one place that ties a layer to its name and labels; the order here is the order of the
// segments. The names are also what SheetDetailModel exchanges with the page through layerName()
// and layerFromName(). A new layer needs a row here and a case in layerEnabled() and
// imagePathFor().
constexpr LayerText kLayers[] = {
    {SheetImageLayer::flat, "flat", "Flat (Düz)", "Flat"},
    {SheetImageLayer::overlay, "overlay", "OMR Overlay", "Overlay"},
    {SheetImageLayer::original, "original", "Orijinal", "Orijinal"},
};

bool fileExists(const std::string& path) { return !path.empty() && QFileInfo::exists(QString::fromStdString(path)); }

// Looks only at whether a path is recorded, not at the disk. The original is always enabled once
// there is a sheet.
bool layerEnabled(const OmrSheetResult& result, SheetImageLayer layer) {
    switch (layer) {
        case SheetImageLayer::flat:
            return result.flatImagePath.has_value();
        case SheetImageLayer::overlay:
            return result.overlayImagePath.has_value();
        case SheetImageLayer::original:
            break;
    }
    return true;
}

}  // namespace

SheetImageLayer defaultImageLayer(const OmrSheetResult& result) {
    return result.flatImagePath ? SheetImageLayer::flat : SheetImageLayer::original;
}

// With only a source image, every layer gives the source; with a flat image but no overlay, the
// overlay gives the flat one. The fallback follows absent paths only: a recorded path whose file
// is missing is returned as it is, and showsPlaceholder() catches it.
QString imagePathFor(const OmrSheetResult& result, SheetImageLayer layer) {
    std::string path = result.imagePath;
    switch (layer) {
        case SheetImageLayer::flat:
            path = result.flatImagePath.value_or(result.imagePath);
            break;
        case SheetImageLayer::overlay:
            path = result.overlayImagePath.value_or(result.flatImagePath.value_or(result.imagePath));
            break;
        case SheetImageLayer::original:
            break;
    }
    return QString::fromStdString(path);
}

bool cornerAdjustAvailable(const OmrSheetResult& result) {
    return fileExists(result.imagePath) && result.engineNote.find(kOpenCvMark) != std::string::npos;
}

// Building the segments here gives the control its full list of layers before the first refresh().
SheetImageInspectorModel::SheetImageInspectorModel(QObject* parent)
    : SheetResultBinding(parent), _layerSegments(_buildLayerSegments()) {}

QString SheetImageInspectorModel::chosenLayer() const { return _chosenLayer ? layerName(*_chosenLayer) : QString(); }

void SheetImageInspectorModel::setChosenLayer(const QString& layer) { setChosenLayer(layerFromName(layer)); }

void SheetImageInspectorModel::setChosenLayer(std::optional<SheetImageLayer> layer) {
    if (layer == _chosenLayer) return;
    _chosenLayer = layer;
    emit inputsChanged();
    emit stateChanged();
    emit cornerLabelChanged();
}

void SheetImageInspectorModel::setAvailableWidth(double width) {
    if (width == _availableWidth) return;
    // Read before the width changes, to detect a crossing of the limit. From 430 to 410 the corner
    // label changes too; from 410 to 300 only widthChanged is sent.
    const bool wasCompact = compact();
    _availableWidth = width;
    emit widthChanged();
    if (wasCompact != compact()) emit cornerLabelChanged();
}

QString SheetImageInspectorModel::effectiveLayer() const {
    const auto layer = _effectiveLayer();
    return layer ? layerName(*layer) : QString();
}

KavrixOptions SheetImageInspectorModel::layerSegments() const { return _layerSegments; }

// Without a sheet the list keeps its length and every segment is disabled.
KavrixOptions SheetImageInspectorModel::_buildLayerSegments() const {
    const SheetResultPtr sheet = result();
    KavrixOptions segments;
    for (const LayerText& text : kLayers) {
        segments.append({
            .value = QString::fromLatin1(text.name),
            .label = QString::fromUtf8(text.label),
            .shortLabel = QString::fromUtf8(text.compactLabel),
            .enabled = sheet && layerEnabled(*sheet, text.layer),
        });
    }
    return segments;
}

QString SheetImageInspectorModel::imagePath() const {
    const SheetResultPtr sheet = result();
    const auto layer = _effectiveLayer();
    return sheet && layer ? imagePathFor(*sheet, *layer) : QString();
}

bool SheetImageInspectorModel::showsPlaceholder() const {
    const QString path = imagePath();
    return path.isEmpty() || !QFileInfo::exists(path);
}

bool SheetImageInspectorModel::busy() const { return store() && store()->isRescanning(resultId()); }

bool SheetImageInspectorModel::cornerEnabled() const {
    const SheetResultPtr sheet = result();
    return sheet && cornerAdjustAvailable(*sheet);
}

// Depends on both the width and the sheet's manual corners, so it has its own signal, sent by
// setAvailableWidth() and refresh() alike.
QString SheetImageInspectorModel::cornerLabel() const {
    if (compact()) return {};
    return cornerWarning() ? QStringLiteral("Köşeler (Manuel)") : QStringLiteral("Köşe Düzelt");
}

bool SheetImageInspectorModel::cornerWarning() const {
    const SheetResultPtr sheet = result();
    return sheet && sheet->hasManualCorners();
}

QString SheetImageInspectorModel::cornerTooltip() const {
    return cornerEnabled() ? QStringLiteral("Kağıt düzgün düzleşmediyse köşeleri elle ayarlayıp yeniden oku")
                           : QStringLiteral("Yalnızca OpenCV ile okunan görüntü dosyalarında kullanılabilir");
}

QString SheetImageInspectorModel::layerName(SheetImageLayer layer) {
    for (const LayerText& text : kLayers) {
        if (text.layer == layer) return QString::fromLatin1(text.name);
    }
    return {};
}

// The match is exact and case-sensitive. An unknown or empty name gives no layer, which
// setChosenLayer() takes as "none chosen".
std::optional<SheetImageLayer> SheetImageInspectorModel::layerFromName(const QString& name) {
    for (const LayerText& text : kLayers) {
        if (name == QLatin1String(text.name)) return text.layer;
    }
    return std::nullopt;
}

void SheetImageInspectorModel::refresh() {
    SheetResultBinding::refresh();
    // Only a real change rebuilds the segments (every store notification comes here).
    KavrixOptions segments = _buildLayerSegments();
    if (segments != _layerSegments) {
        _layerSegments = std::move(segments);
        emit segmentsChanged();
    }
    // Sent even when the segments are equal, because the paths, the rescanning state or the manual
    // corners may have changed without touching them.
    emit stateChanged();
    emit cornerLabelChanged();
}

std::optional<SheetImageLayer> SheetImageInspectorModel::_effectiveLayer() const {
    // The choice is returned even if the sheet lacks that layer or no sheet is found. With overlay
    // chosen and no overlay image, effectiveLayer() stays "overlay" while imagePath() gives the
    // fallback file.
    if (_chosenLayer) return _chosenLayer;
    const SheetResultPtr sheet = result();
    if (!sheet) return std::nullopt;
    return defaultImageLayer(*sheet);
}

}  // namespace kavrix
