/*
 * Checks which image of a sheet the inspector shows and when its corner button can be used. The
 * free functions choose a layer and a path from the result alone; the model adds the operator's
 * choice, the available width and what exists on disk. The fixture therefore keeps a temporary
 * folder with one source file, and a test makes a file missing by naming one that was not written.
 * Sheets reach the model through the store, by id.
 */
#include "sheet_image_inspector_model.h"

#include "fake_sheet_rescanner.h"
#include "sheet_builder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kavrix {
namespace {

using testing::sheetWith;

TEST(SheetImageLayers, TheDefaultLayerIsFlatWhenThereIsOneElseTheOriginal) {
    OmrSheetResult result = sheetWith("r");
    result.imagePath = "/scans/a.jpg";
    result.overlayImagePath = "/cache/overlay.jpg";
    // An overlay is already there, yet it is not picked as the default: only a flat image takes
    // precedence over the original.
    EXPECT_EQ(defaultImageLayer(result), SheetImageLayer::original);
    result.flatImagePath = "/cache/flat.jpg";
    EXPECT_EQ(defaultImageLayer(result), SheetImageLayer::flat);
}

TEST(SheetImageLayers, EachLayerFallsBackToTheNextImageTheSheetHas) {
    OmrSheetResult result = sheetWith("r");
    result.imagePath = "/scans/a.jpg";
    // The fallback runs from overlay to flat to original, one step for each image the sheet lacks.
    // The original is the end of that chain and stays itself whatever else is added.
    EXPECT_EQ(imagePathFor(result, SheetImageLayer::flat), "/scans/a.jpg");
    EXPECT_EQ(imagePathFor(result, SheetImageLayer::overlay), "/scans/a.jpg");
    result.flatImagePath = "/cache/flat.jpg";
    EXPECT_EQ(imagePathFor(result, SheetImageLayer::overlay), "/cache/flat.jpg");
    result.overlayImagePath = "/cache/overlay.jpg";
    EXPECT_EQ(imagePathFor(result, SheetImageLayer::overlay), "/cache/overlay.jpg");
    EXPECT_EQ(imagePathFor(result, SheetImageLayer::original), "/scans/a.jpg");
}

class SheetImageInspectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_dir.isValid());
        _sourcePath = _dir.filePath("sheet.jpg");
        // The file object is local, so the file is closed and its content written out before the
        // test body looks for it.
        QFile source(_sourcePath);
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.write("not decoded here");
    }

    // The shown id is fixed, so the result passed in has to carry the id "r".
    void show(OmrSheetResult result) {
        _store.addResult(std::move(result));
        _model.setStore(&_store);
        _model.setResultId("r");
    }

    // The flags come in segment order: flat, overlay, original.
    QList<bool> enabledFlags() const {
        QList<bool> flags;
        for (const KavrixOption& segment : _model.layerSegments()) flags.append(segment.enabled);
        return flags;
    }

    QTemporaryDir _dir;
    QString _sourcePath;
    std::shared_ptr<testing::FakeSheetRescanner> _rescanner = std::make_shared<testing::FakeSheetRescanner>();
    KavrixStore _store{_rescanner};
    SheetImageInspectorModel _model;
};

TEST_F(SheetImageInspectorTest, ASheetWithOnlyItsSourceShowsTheOriginalWithTheOtherLayersDisabled) {
    OmrSheetResult result = sheetWith("r");
    result.imagePath = _sourcePath.toStdString();
    show(result);
    EXPECT_EQ(_model.effectiveLayer(), "original");
    EXPECT_EQ(enabledFlags(), (QList<bool>{false, false, true}));
    EXPECT_EQ(_model.imagePath(), _sourcePath);
    EXPECT_FALSE(_model.showsPlaceholder());
}

TEST_F(SheetImageInspectorTest, AChosenLayerStaysSelectedWhenDisabledAndItsImageFallsBack) {
    OmrSheetResult result = sheetWith("r");
    result.imagePath = _sourcePath.toStdString();
    // Only the path is set; no such file is written. A segment is enabled by its path, so flat
    // counts as available here, whereas the placeholder depends on the file being there. The
    // overlay has no path, so its choice is kept but the image falls back to this flat path.
    result.flatImagePath = _dir.filePath("missing_flat.jpg").toStdString();
    show(result);
    _model.setChosenLayer(SheetImageLayer::overlay);
    EXPECT_EQ(_model.effectiveLayer(), "overlay");
    EXPECT_EQ(enabledFlags(), (QList<bool>{true, false, true}));
    EXPECT_EQ(_model.imagePath(), _dir.filePath("missing_flat.jpg"));
    EXPECT_TRUE(_model.showsPlaceholder());
    EXPECT_EQ(_model.placeholderText(), "Görüntü dosyası yok (Kamera simülasyonu)");
}

TEST_F(SheetImageInspectorTest, TheCornerButtonNeedsTheSourceFileAndAnOpenCvReading) {
    // Both conditions must hold. The fallback note counts as an OpenCV reading, while the mobile
    // note does not, even though it contains the name in small letters.
    const struct {
        bool sourceExists;
        const char* engineNote;
        bool enabled;
    } cases[] = {
        {true, "OpenCV Multi-Grid", true},
        {true, "Fallback (OpenCV yok)", true},
        {true, "Mobil OMR (opencv)", false},
        {false, "OpenCV Multi-Grid", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A new id for each case, so that no case sees the sheet of the one before.
        OmrSheetResult result = sheetWith("r" + std::to_string(n++));
        result.imagePath = c.sourceExists ? _sourcePath.toStdString() : _dir.filePath("gone.jpg").toStdString();
        result.engineNote = c.engineNote;
        _store.addResult(result);
        _model.setStore(&_store);
        _model.setResultId(QString::fromStdString(result.id));
        EXPECT_EQ(_model.cornerEnabled(), c.enabled) << c.engineNote;
        EXPECT_EQ(_model.cornerTooltip(), c.enabled ? "Kağıt düzgün düzleşmediyse köşeleri elle ayarlayıp yeniden oku"
                                                    : "Yalnızca OpenCV ile okunan görüntü dosyalarında kullanılabilir");
    }
}

TEST_F(SheetImageInspectorTest, ManualCornersAndTheCompactWidthChangeTheButtonLabel) {
    OmrSheetResult result = sheetWith("r");
    // The comparison heeds case: "Manual" does not count as manual corners, "manual" below does.
    result.cornersSource = "Manual";
    show(result);
    _model.setAvailableWidth(500);
    EXPECT_FALSE(_model.cornerWarning());
    EXPECT_EQ(_model.cornerLabel(), "Köşe Düzelt");
    OmrSheetResult manual = sheetWith("m");
    manual.cornersSource = "manual";
    _store.addResult(manual);
    _model.setResultId("m");
    EXPECT_TRUE(_model.cornerWarning());
    EXPECT_EQ(_model.cornerLabel(), "Köşeler (Manuel)");
    const KavrixOptions wideSegments = _model.layerSegments();
    EXPECT_EQ(wideSegments[0].label, "Flat (Düz)");
    EXPECT_EQ(wideSegments[0].shortLabel, "Flat");
    // 500 above still gives the full label; at 419 the button is compact and has no label at all.
    _model.setAvailableWidth(419);
    EXPECT_TRUE(_model.compact());
    EXPECT_EQ(_model.cornerLabel(), "");
    // The width picks the short labels from the same segments: a new list would rebuild them.
    EXPECT_EQ(_model.layerSegments(), wideSegments);
}

TEST_F(SheetImageInspectorTest, TheButtonIsBusyWhileThisSheetIsReadAgain) {
    OmrSheetResult result = sheetWith("r");
    result.imagePath = _sourcePath.toStdString();
    show(result);
    EXPECT_FALSE(_model.busy());
    // The rescan is started at the store and not through the model, so the button's state must
    // come from the store. The task stays open until the rescanner answers, and an empty answer
    // makes it return false; busy has to end on that path too.
    QCoro::Task<bool> rescan = _store.rescanWithCorners(std::nullopt, "r");
    EXPECT_TRUE(_model.busy());
    _rescanner->answer(std::nullopt);
    EXPECT_FALSE(QCoro::waitFor(rescan));
    EXPECT_FALSE(_model.busy());
}

}  // namespace
}  // namespace kavrix
