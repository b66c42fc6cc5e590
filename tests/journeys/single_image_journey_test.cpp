#include "journey_steps.h"
#include "journey_test.h"

#include "bootstrap/kavrix_store.h"

namespace kavrix::testing {
namespace {

struct ScanLayout {
    const char* name;
    QSize size;
};

// GoogleTest finds this overload by argument lookup and prints the name in failure messages.
void PrintTo(const ScanLayout& layout, std::ostream* out) { *out << layout.name; }

const QString kSamplesDir = QStringLiteral(KAVRIX_JOURNEY_BIN_DIR "/samples");
const QString kSampleImage = QStringLiteral("fizik-ktt04-scan-20260601-0000.jpg");

class SingleImageJourney : public JourneyTest, public ::testing::WithParamInterface<ScanLayout> {
protected:
    // In the picker: the samples folder typed, the image picked from the list, then "Aç".
    void pickSampleImage() {
        _app->replaceText(QStringLiteral("fileDialog/fileNameField"), kSamplesDir);
        _app->key(Qt::Key_Return);
        ASSERT_TRUE(_app->waitShown(kSampleImage));
        QQuickItem* accept = _app->waitFor(QStringLiteral("fileDialog/fileDialogAccept"));
        ASSERT_NE(accept, nullptr);
        EXPECT_FALSE(accept->isEnabled());
        for (int i = 0;; ++i) {
            QQuickItem* entry = _app->find(QStringLiteral("fileDialog/fileEntry%1").arg(i));
            ASSERT_NE(entry, nullptr) << "the sample image is not listed";
            if (_app->shownTexts(entry).contains(kSampleImage)) {
                _app->click(entry);
                break;
            }
        }
        EXPECT_TRUE(accept->isEnabled());
        _app->click(accept);
    }
};

TEST_P(SingleImageJourney, AnImagePickedInTheDialogIsCorrectedAndRead) {
    open(GetParam().size);
    openScanHub(*_app);
    _app->click(QStringLiteral("scanHubGallery"));
    pickSampleImage();

    // The engine found the paper; the operator moves one corner and reads the sheet.
    QQuickItem* handle = _app->waitFor(QStringLiteral("cornerHandle0"), 30000);
    ASSERT_NE(handle, nullptr);
    const QPointF centre(handle->width() / 2, handle->height() / 2);
    _app->drag(handle, centre, centre + QPointF(4, 4));
    if (isWide(*_app)) {
        EXPECT_TRUE(_app->waitShown(QStringLiteral("Köşeler Düzenlendi")));
    }
    _app->click(QStringLiteral("readButton"));
    EXPECT_TRUE(_app->waitUntil(
        [&] {
            for (const QString& text : _app->shownTexts()) {
                if (text.startsWith(QStringLiteral("Okundu: ")) && text.contains(QStringLiteral(" işaret · ")))
                    return true;
            }
            return false;
        },
        30000))
        << _app->shownTexts().join('|').toStdString();
    // The result card on a wide window, the dock's pill ("{marks} işaret · Net {net}") on a narrow one.
    EXPECT_TRUE(_app->waitUntil([&] {
        for (const QString& text : _app->shownTexts()) {
            if (isWide(*_app) ? text == QStringLiteral("Okuma Sonucu")
                              : text.contains(QStringLiteral(" işaret · Net "))) {
                return true;
            }
        }
        return false;
    })) << _app->shownTexts().join('|').toStdString();
    EXPECT_EQ(_app->store().resultCount(), 1);
    // The result card's "{ms} ms ✓" and the dock's status pill are shown whole.
    EXPECT_EQ(_app->cutTexts(QStringLiteral("pillLabel")), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Layouts, SingleImageJourney,
                         ::testing::Values(ScanLayout{"wide", {1280, 800}}, ScanLayout{"narrow", {420, 800}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::testing
