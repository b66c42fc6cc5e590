#include "sheet_image_inspector_model.h"

#include "fake_sheet_rescanner.h"
#include "sheet_builder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kavrix {
namespace {

using testing::sheetWith;

TEST(SheetImageLayers, TheDefaultLayerIsFlatWhenThereIsOneElseTheOriginal)
{
    OmrSheetResult result = sheetWith("r");
    result.imagePath = "/scans/a.jpg";
    result.overlayImagePath = "/cache/overlay.jpg";
    EXPECT_EQ(defaultImageLayer(result), SheetImageLayer::original);
    result.flatImagePath = "/cache/flat.jpg";
    EXPECT_EQ(defaultImageLayer(result), SheetImageLayer::flat);
}

TEST(SheetImageLayers, EachLayerFallsBackToTheNextImageTheSheetHas)
{
    OmrSheetResult result = sheetWith("r");
    result.imagePath = "/scans/a.jpg";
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
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        sourcePath = dir.filePath("sheet.jpg");
        QFile source(sourcePath);
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.write("not decoded here");
    }

    void show(OmrSheetResult result)
    {
        store.addResult(std::move(result));
        model.setStore(&store);
        model.setResultId("r");
    }

    QVariantList enabledFlags() const
    {
        QVariantList flags;
        for (const QVariant& segment : model.layerSegments())
            flags.append(segment.toMap().value("enabled"));
        return flags;
    }

    QTemporaryDir dir;
    QString sourcePath;
    std::shared_ptr<testing::FakeSheetRescanner> rescanner = std::make_shared<testing::FakeSheetRescanner>();
    KavrixStore store{rescanner};
    SheetImageInspectorModel model;
};

TEST_F(SheetImageInspectorTest, ASheetWithOnlyItsSourceShowsTheOriginalWithTheOtherLayersDisabled)
{
    OmrSheetResult result = sheetWith("r");
    result.imagePath = sourcePath.toStdString();
    show(result);
    EXPECT_EQ(model.effectiveLayer(), "original");
    EXPECT_EQ(enabledFlags(), (QVariantList{false, false, true}));
    EXPECT_EQ(model.imagePath(), sourcePath);
    EXPECT_FALSE(model.showsPlaceholder());
}

TEST_F(SheetImageInspectorTest, AChosenLayerStaysSelectedWhenDisabledAndItsImageFallsBack)
{
    OmrSheetResult result = sheetWith("r");
    result.imagePath = sourcePath.toStdString();
    result.flatImagePath = dir.filePath("missing_flat.jpg").toStdString();
    show(result);
    model.setChosenLayer(SheetImageLayer::overlay);
    EXPECT_EQ(model.effectiveLayer(), "overlay");
    EXPECT_EQ(enabledFlags(), (QVariantList{true, false, true}));
    EXPECT_EQ(model.imagePath(), dir.filePath("missing_flat.jpg"));
    EXPECT_TRUE(model.showsPlaceholder());
    EXPECT_EQ(model.placeholderText(), "Görüntü dosyası yok (Kamera simülasyonu)");
}

TEST_F(SheetImageInspectorTest, TheCornerButtonNeedsTheSourceFileAndAnOpenCvReading)
{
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
        OmrSheetResult result = sheetWith("r" + std::to_string(n++));
        result.imagePath = c.sourceExists ? sourcePath.toStdString() : dir.filePath("gone.jpg").toStdString();
        result.engineNote = c.engineNote;
        store.addResult(result);
        model.setStore(&store);
        model.setResultId(QString::fromStdString(result.id));
        EXPECT_EQ(model.cornerEnabled(), c.enabled) << c.engineNote;
        EXPECT_EQ(model.cornerTooltip(),
                  c.enabled ? "Kağıt düzgün düzleşmediyse köşeleri elle ayarlayıp yeniden oku"
                            : "Yalnızca OpenCV ile okunan görüntü dosyalarında kullanılabilir");
    }
}

TEST_F(SheetImageInspectorTest, ManualCornersAndTheCompactWidthChangeTheButtonLabel)
{
    OmrSheetResult result = sheetWith("r");
    result.cornersSource = "Manual";
    show(result);
    model.setAvailableWidth(500);
    EXPECT_FALSE(model.cornerWarning());
    EXPECT_EQ(model.cornerLabel(), "Köşe Düzelt");
    OmrSheetResult manual = sheetWith("m");
    manual.cornersSource = "manual";
    store.addResult(manual);
    model.setResultId("m");
    EXPECT_TRUE(model.cornerWarning());
    EXPECT_EQ(model.cornerLabel(), "Köşeler (Manuel)");
    const QVariantList wideSegments = model.layerSegments();
    EXPECT_EQ(wideSegments[0].toMap().value("label"), "Flat (Düz)");
    EXPECT_EQ(wideSegments[0].toMap().value("shortLabel"), "Flat");
    model.setAvailableWidth(419);
    EXPECT_TRUE(model.compact());
    EXPECT_EQ(model.cornerLabel(), "");
    // The width picks the short labels from the same segments: a new list would rebuild them.
    EXPECT_EQ(model.layerSegments(), wideSegments);
}

TEST_F(SheetImageInspectorTest, TheButtonIsBusyWhileThisSheetIsReadAgain)
{
    OmrSheetResult result = sheetWith("r");
    result.imagePath = sourcePath.toStdString();
    show(result);
    EXPECT_FALSE(model.busy());
    QCoro::Task<bool> rescan = store.rescanWithCorners(std::nullopt, "r");
    EXPECT_TRUE(model.busy());
    rescanner->answer(std::nullopt);
    EXPECT_FALSE(QCoro::waitFor(rescan));
    EXPECT_FALSE(model.busy());
}

} // namespace
} // namespace kavrix
