/*
 * Drives SingleImageScanController through picking, loading, corner edits, flattening and reading,
 * with a fake source in place of the scanner and a real KavrixStore receiving the results. The
 * fixture wires the three together, and its helpers wait for a step to finish before the test
 * looks at the state. Loading comes first in nearly all flows, since steps without an image are
 * refused. Tests about a running step hold it at a gate instead of waiting, act on the controller,
 * then open the gate.
 */
#include "fake_single_image_scan_source.h"

#include "bootstrap/kavrix_store.h"
#include "single_image_scan/single_image_scan_controller.h"
#include "sources/single_image_scan_exception.h"

#include <gtest/gtest.h>
#include <QCoroTask>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace kavrix {
namespace {

using testing::FakeSingleImageScanSource;

// Corners are fractions of the picture's width and height, running clockwise from the top left.
// The uneven values set this quad apart from the two symmetric ones below, so a mix-up shows in a
// comparison.
const CornerList kDetectedQuad{{0.1, 0.12}, {0.9, 0.1}, {0.92, 0.9}, {0.08, 0.88}};
// Inset by 6 % on each side, against 2 % for the full frame, so the quad offered after a failure
// cannot be mistaken for the one the user asks for.
const CornerList kFallbackQuad{{0.06, 0.06}, {0.94, 0.06}, {0.94, 0.94}, {0.06, 0.94}};
const CornerList kFullFrameQuad{{0.02, 0.02}, {0.98, 0.02}, {0.98, 0.98}, {0.02, 0.98}};

PaperDetection detectionWith(std::string flatPath, std::string cornersSource = "auto") {
    return PaperDetection{
        "/cache/mob_src_1.jpg", std::move(flatPath), kDetectedQuad, std::move(cornersSource), 800, 1131};
}

// The id is the caller's to choose, so results can be told apart in the store; the other fields
// stay the same.
OmrSheetResult readResult(std::string id) {
    OmrSheetResult result;
    result.id = std::move(id);
    result.studentName = "Ali Veli";
    result.studentNumber = "10001";
    result.booklet = "A";
    result.flatImagePath = "/cache/flat_read.jpg";
    result.overlayImagePath = "/cache/overlay_read.jpg";
    result.detectedChoices = {0, 1, std::nullopt};
    return result;
}

class SingleImageScanControllerTest : public ::testing::Test {
protected:
    SingleImageScanControllerTest() {
        // The flat path reveals which way detection was asked for: with corners it is
        // flat_manual.jpg, without them flat_auto.jpg.
        _source->detect = [](const QString&, const std::optional<CornerList>& corners) {
            return corners ? detectionWith("/cache/flat_manual.jpg", "manual") : detectionWith("/cache/flat_auto.jpg");
        };
        int reads = 0;
        // The counter is captured by value and lives on inside the stored function, so it outlasts
        // the constructor. Successive reads return single_1, single_2 and so on.
        _source->read = [reads]() mutable { return readResult("single_" + std::to_string(++reads)); };
        // The connection ends with the controller, so a test may destroy the controller early.
        QObject::connect(_controller.get(), &SingleImageScanController::changed, [this] { ++_notifications; });
    }

    void load(const QString& path = QStringLiteral("/scans/sheet.jpg")) {
        QCoro::waitFor(_controller->loadImage(path));
    }

    // Gives null when the controller refuses the read or when the read fails; neither case throws
    // here.
    SheetResultPtr read() { return QCoro::waitFor(_controller->readSheet()); }

    // The order of the members matters: the controller is built from the store and the source, so
    // both must be declared before it, and they are then destroyed after it.
    KavrixStore _store;
    std::shared_ptr<FakeSingleImageScanSource> _source = std::make_shared<FakeSingleImageScanSource>();
    std::unique_ptr<SingleImageScanController> _controller =
        std::make_unique<SingleImageScanController>(&_store, _source);
    int _notifications = 0;
};

TEST_F(SingleImageScanControllerTest, LoadSharesTheDetectedListAndDropsAnEmptyFlatPath) {
    _source->detect = [](const QString&, const std::optional<CornerList>&) { return detectionWith(""); };
    load();
    EXPECT_FALSE(_source->lastDetectCorners.has_value()) << "loading detects automatically";
    ASSERT_TRUE(_controller->corners());
    // This compares the corner values, while the next check compares the pointers. The controller
    // tells edited corners from detected ones by identity, so equal values in two lists would not
    // be enough.
    EXPECT_EQ(*_controller->corners(), kDetectedQuad);
    EXPECT_EQ(_controller->corners(), _controller->detectedCorners()) << "one list, not two equal ones";
    EXPECT_FALSE(_controller->flatImagePath().has_value());
    EXPECT_FALSE(_controller->flatStale());
    EXPECT_FALSE(_controller->errorMessage().has_value());
    EXPECT_FALSE(_controller->busyMessage().has_value());
    EXPECT_EQ(_controller->view(), ScanStageMode::corners);
}

TEST_F(SingleImageScanControllerTest, DetectionWithoutPaperEdgesKeepsItsCornersAndSaysSo) {
    // A detection that finds no edges is still a success: nothing is thrown, so the corners and
    // the flat picture it returned stay in use and just the message is added.
    _source->detect = [](const QString&, const std::optional<CornerList>&) {
        return detectionWith("/cache/flat.jpg", "none");
    };
    load();
    EXPECT_EQ(*_controller->corners(), kDetectedQuad);
    EXPECT_EQ(_controller->flatImagePath(), QStringLiteral("/cache/flat.jpg"));
    EXPECT_EQ(_controller->errorMessage(),
              QStringLiteral("Kağıt kenarları otomatik bulunamadı. Köşeleri elle kağıdın köşelerine sürükleyin."));
}

TEST_F(SingleImageScanControllerTest, FailedDetectionOffersTheFallbackQuadOnTheProbedSize) {
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("photo.png"));
    // The one file here that can be decoded, which is why its case expects the true size, 300 by
    // 200. The text file named .jpg and the missing file both fall back to 1000 by 1414.
    ASSERT_TRUE(QImage(300, 200, QImage::Format_RGB32).save(picture));
    const QString text = dir.filePath(QStringLiteral("notes.jpg"));
    {
        // The block closes the file, so its bytes are written out before the controller looks at
        // it.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an image at all");
    }

    struct Case {
        QString path;
        std::function<void()> fail;
        QSize preview;
        QString reason;
    };
    // The scan exception and a standard exception must be handled alike while loading: the text of
    // either one ends up inside the same message.
    const Case cases[] = {
        {picture, [] { throw SingleImageScanException("Görsel çözümlenemedi"); }, {300, 200}, "Görsel çözümlenemedi"},
        {text, [] { throw SingleImageScanException("Görsel çözümlenemedi"); }, {1000, 1414}, "Görsel çözümlenemedi"},
        {QStringLiteral("/no/such/file.jpg"),
         [] { throw std::invalid_argument("crop range"); },
         {1000, 1414},
         "crop range"},
    };
    for (const Case& c : cases) {
        // The return type is spelled out because the braces after the throwing call give the
        // compiler nothing to deduce it from.
        _source->detect = [&c](const QString&, const std::optional<CornerList>&) -> PaperDetection {
            c.fail();
            return {};
        };
        // The failure must stay inside the controller: an exception leaving the load would be
        // rethrown by the wait and end the test.
        load(c.path);
        ASSERT_TRUE(_controller->detection().has_value());
        const PaperDetection& fallback = *_controller->detection();
        EXPECT_EQ(fallback.sourcePreviewPath, c.path.toStdString());
        EXPECT_EQ(fallback.flatImagePath, "");
        EXPECT_EQ(fallback.cornersSource, "none");
        EXPECT_EQ(QSize(fallback.previewWidth, fallback.previewHeight), c.preview) << c.path.toStdString();
        EXPECT_EQ(*_controller->corners(), kFallbackQuad);
        // The fallback quad also takes the place of the detected list, so a later reset has
        // corners to return to.
        EXPECT_EQ(_controller->corners(), _controller->detectedCorners());
        EXPECT_FALSE(_controller->flatImagePath().has_value());
        // Marked stale although there is no flat picture yet: nothing has been cut along these
        // corners.
        EXPECT_TRUE(_controller->flatStale());
        EXPECT_EQ(_controller->errorMessage(),
                  QStringLiteral("Otomatik algılama yapılamadı (%1). Köşeleri elle yerleştirip Düzleştir veya "
                                 "Oku'ya basabilirsiniz.")
                      .arg(c.reason));
        EXPECT_FALSE(_controller->busyMessage().has_value());
    }
}

TEST_F(SingleImageScanControllerTest, FallbackStudentNumberCountsTheStoresResults) {
    load();
    read();
    // The fallback number is 10001 plus the results already stored. The first read meets an empty
    // store and gets 10001; its result and the four added below make five, so the second read gets
    // 10006.
    EXPECT_EQ(_source->lastFallbackNumber, QStringLiteral("10001"));
    for (int i = 0; i < 4; ++i) _store.addResult(readResult("other_" + std::to_string(i)));
    read();
    EXPECT_EQ(_source->lastFallbackNumber, QStringLiteral("10006"));
    EXPECT_EQ(_source->lastTemplate, _store.activeTemplate());
    // They name the exam of a sheet that belongs to another one.
    EXPECT_EQ(_source->lastKnownTemplates, _store.templates());
}

TEST_F(SingleImageScanControllerTest, ReadHandsTheResultToTheStoreAndShowsTheOverlay) {
    load();
    const SheetResultPtr result = read();
    ASSERT_TRUE(result);
    ASSERT_EQ(_store.results().size(), 1u);
    EXPECT_EQ(_store.results().front()->id, result->id);
    EXPECT_EQ(_source->lastReadCorners, kDetectedQuad);
    EXPECT_EQ(_controller->lastResult()->id, result->id);
    // The flat picture made by the read replaces the one that loading had set, flat_auto.jpg.
    EXPECT_EQ(_controller->flatImagePath(), QStringLiteral("/cache/flat_read.jpg"));
    EXPECT_FALSE(_controller->flatStale());
    EXPECT_EQ(_controller->view(), ScanStageMode::overlay);
}

TEST_F(SingleImageScanControllerTest, FailedStepsLeaveTheirMessageAndTheStoreAlone) {
    load();
    struct Case {
        std::function<OmrSheetResult()> read;
        QString message;
    };
    // The text of a scan exception is shown as it is, while that of another exception gets a
    // prefix.
    const Case cases[] = {
        {[]() -> OmrSheetResult { throw SingleImageScanException("Görüntü işleme hatası: bad"); },
         "Görüntü işleme hatası: bad"},
        {[]() -> OmrSheetResult { throw std::runtime_error("type_error"); }, "Beklenmeyen hata: type_error"},
    };
    for (const Case& c : cases) {
        // The image is loaded once, before the loop, so the second case also shows that a failed
        // read leaves the controller able to read again.
        _source->read = c.read;
        EXPECT_EQ(read(), nullptr);
        EXPECT_EQ(_controller->errorMessage(), c.message);
        EXPECT_FALSE(_controller->busyMessage().has_value());
        EXPECT_TRUE(_store.results().empty());
        EXPECT_EQ(_controller->view(), ScanStageMode::corners);
    }
}

TEST_F(SingleImageScanControllerTest, FlattenCutsAlongTheCurrentCornersAndShowsTheFlatImage) {
    load();
    // A new list is passed, not a changed one: the controller shares its corners through pointers
    // to const.
    _controller->updateCorners(std::make_shared<const CornerList>(kFullFrameQuad));
    EXPECT_TRUE(_controller->flatStale());
    QCoro::waitFor(_controller->flatten());
    // Flattening goes through detectPaper with the corners given, which is why the flat path is
    // the manual one.
    EXPECT_EQ(_source->lastDetectCorners, kFullFrameQuad);
    EXPECT_EQ(_controller->flatImagePath(), QStringLiteral("/cache/flat_manual.jpg"));
    EXPECT_FALSE(_controller->flatStale());
    EXPECT_EQ(_controller->view(), ScanStageMode::flat);
    // The fake answered this call with "manual", so "auto" proves that the detection from loading
    // was not overwritten.
    EXPECT_EQ(_controller->detection()->cornersSource, "auto") << "flattening keeps the detection";
    EXPECT_NE(_controller->corners(), _controller->detectedCorners());
}

TEST_F(SingleImageScanControllerTest, CornerEditsAndTheEditedPill) {
    // Before an image is loaded there is no detected list, so the reset must leave the corners
    // null and stay silent.
    _controller->resetCorners();
    EXPECT_EQ(_notifications, 0) << "nothing to reset to";
    EXPECT_FALSE(_controller->corners());

    load();
    _controller->setView(ScanStageMode::flat);
    // Loading and changing the view notify too, so the count starts again here.
    _notifications = 0;
    // Changes the corners and switches back to the corner view, yet listeners must hear of it
    // once, not twice.
    _controller->setFullFrameCorners();
    EXPECT_EQ(_notifications, 1);
    EXPECT_EQ(*_controller->corners(), kFullFrameQuad);
    EXPECT_EQ(_controller->view(), ScanStageMode::corners);
    EXPECT_NE(_controller->corners(), _controller->detectedCorners());

    _controller->resetCorners();
    EXPECT_EQ(_controller->corners(), _controller->detectedCorners());
    // Going back to the detected corners does not make the flat picture current again; a reset
    // counts as a change like any other.
    EXPECT_TRUE(_controller->flatStale());

    // An edit that lands on the detected values is still an edit: a new list.
    _controller->updateCorners(std::make_shared<const CornerList>(kDetectedQuad));
    EXPECT_NE(_controller->corners(), _controller->detectedCorners());
}

TEST_F(SingleImageScanControllerTest, ResultGoesStaleOnlyOnceThereIsOne) {
    load();
    const auto edit = [this] { _controller->updateCorners(std::make_shared<const CornerList>(kFullFrameQuad)); };
    // Without a read there is nothing that could be out of date, so this edit must not set the
    // flag in advance.
    edit();
    EXPECT_FALSE(_controller->resultStale());
    read();
    _controller->setView(ScanStageMode::overlay);
    edit();
    EXPECT_TRUE(_controller->resultStale());
    EXPECT_EQ(_controller->view(), ScanStageMode::overlay) << "an edit keeps the view";
    read();
    EXPECT_FALSE(_controller->resultStale());
    // The last read used the full frame, so returning to the detected corners outdates it just as
    // an edit does.
    _controller->resetCorners();
    EXPECT_TRUE(_controller->resultStale());
}

TEST_F(SingleImageScanControllerTest, SetViewNotifiesOnlyOnAChange) {
    load();
    _notifications = 0;
    // Loading has already left the view on the corners, so this asks for what is there and must
    // stay silent.
    _controller->setView(ScanStageMode::corners);
    EXPECT_EQ(_notifications, 0);
    _controller->setView(ScanStageMode::flat);
    EXPECT_EQ(_notifications, 1);
    EXPECT_EQ(_controller->view(), ScanStageMode::flat);
}

TEST_F(SingleImageScanControllerTest, LiveResultFollowsTheStore) {
    EXPECT_EQ(_controller->liveResult(), nullptr);
    load();
    const SheetResultPtr result = read();
    const QString id = QString::fromStdString(result->id);
    // The new name reaches the store after the read. The live result must show it, so it has to be
    // looked up in the store and cannot be the copy kept from the read.
    _store.updateSheetMetadata(id, {.studentNumber = "42", .studentName = "Ayşe Yılmaz", .booklet = "B"});
    ASSERT_TRUE(_controller->liveResult());
    EXPECT_EQ(_controller->liveResult()->studentName, "Ayşe Yılmaz");

    KavrixStore otherStore;
    _controller->setStore(&otherStore);
    // Compares pointers: the fallback is the very object kept from the last read.
    EXPECT_EQ(_controller->liveResult(), _controller->lastResult()) << "a store without it gives the last read";
}

TEST_F(SingleImageScanControllerTest, PickingLoadsTheChosenImageAndCancellingDoesNothing) {
    _source->pickedPath = std::nullopt;
    // A cancelled dialog must leave no image behind and no busy message that would block later
    // steps.
    QCoro::waitFor(_controller->pickImage());
    EXPECT_FALSE(_controller->imagePath().has_value());
    EXPECT_FALSE(_controller->busyMessage().has_value());

    _source->pickedPath = QStringLiteral("/scans/chosen.png");
    QCoro::waitFor(_controller->pickImage());
    EXPECT_EQ(_controller->imagePath(), QStringLiteral("/scans/chosen.png"));
    EXPECT_TRUE(_controller->detection().has_value());
}

TEST_F(SingleImageScanControllerTest, TheOpeningPickerOpensOnceAndNeverOverAnImage) {
    _source->pickedPath = std::nullopt;
    EXPECT_TRUE(_controller->pickOnOpenPending());
    // Every frame of the first moments asks; a cancelled picker is not reopened.
    for (int frame = 0; frame < 3; ++frame) _controller->requestPickOnOpen();
    // The three requests above open one picker between them and this explicit call opens another,
    // which makes two.
    QCoro::waitFor(_controller->pickImage());
    EXPECT_EQ(_source->pickCalls, 2) << "the opening picker and the explicit one";
    EXPECT_FALSE(_controller->pickOnOpenPending());

    // A second controller on the same source, with its image loaded before the request, so the
    // shared count has to stay at two.
    SingleImageScanController loaded(&_store, _source);
    QCoro::waitFor(loaded.loadImage(QStringLiteral("/scans/sheet.jpg")));
    loaded.requestPickOnOpen();
    EXPECT_EQ(_source->pickCalls, 2);
}

TEST_F(SingleImageScanControllerTest, NewImageForgetsThePreviousReadButNotTheStore) {
    load();
    read();
    // The read had switched the view to the overlay, which belongs to the previous image, so
    // loading must return to the corners.
    load(QStringLiteral("/scans/second.jpg"));
    EXPECT_EQ(_controller->lastResult(), nullptr);
    EXPECT_EQ(_controller->view(), ScanStageMode::corners);
    EXPECT_EQ(_store.results().size(), 1u);
}

TEST_F(SingleImageScanControllerTest, ReadFinishingAfterTheScreenClosedStillReachesTheStore) {
    load();
    testing::Gate gate;
    _source->readGate = &gate;
    // A QCoro task starts running when it is called, so the read is already waiting at the gate
    // and the busy message is set before anything waits on the task.
    QCoro::Task<SheetResultPtr> pending = _controller->readSheet();
    EXPECT_EQ(_controller->busyMessage(), QStringLiteral("Okunuyor..."));
    // Destroys the controller in the middle of its read. What runs after the gate must therefore
    // not touch the controller; the store and the source belong to the fixture and are still
    // alive.
    _controller.reset();
    gate.open();
    const SheetResultPtr result = QCoro::waitFor(std::move(pending));
    ASSERT_TRUE(result);
    ASSERT_EQ(_store.results().size(), 1u);
    EXPECT_EQ(_store.results().front()->id, result->id);
}

TEST_F(SingleImageScanControllerTest, AStepAskedForWhileAnotherRunsIsRefused) {
    enum class Step { flatten, read };
    struct Case {
        const char* name;
        Step running;
    };
    const Case cases[] = {{"while flattening", Step::flatten}, {"while reading", Step::read}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load();
        // Set after the load, because loading detects as well and would wait at the same gate.
        testing::Gate gate;
        (c.running == Step::flatten ? _source->detectGate : _source->readGate) = &gate;
        // Wraps the two kinds of task in one type. The lambda captures nothing and takes
        // parameters instead: they are copied into the coroutine, whereas captures would vanish
        // with the temporary lambda while the step is still waiting.
        QCoro::Task<> running = [](SingleImageScanController* controller, Step step) -> QCoro::Task<> {
            if (step == Step::flatten) {
                QCoro::Task<> flattening = controller->flatten();
                co_await flattening;
            } else {
                QCoro::Task<SheetResultPtr> reading = controller->readSheet();
                co_await reading;
            }
        }(_controller.get(), c.running);
        ASSERT_TRUE(_controller->busyMessage().has_value());
        EXPECT_FALSE(_controller->canStep());
        EXPECT_FALSE(_controller->canEditCorners());
        // Taken while the step is running, so its own call is already counted and a change below
        // can come only from the refused requests.
        const int detects = _source->detectCalls;
        const int reads = _source->readCalls;
        const std::size_t stored = _store.results().size();
        const SharedCorners corners = _controller->corners();

        // The gate is still closed, so these waits return only because the requests are refused at
        // once; a request that was started or queued would hang here.
        EXPECT_EQ(QCoro::waitFor(_controller->readSheet()), nullptr);
        QCoro::waitFor(_controller->flatten());
        _controller->setFullFrameCorners();
        _controller->resetCorners();
        _controller->updateCorners(std::make_shared<const CornerList>(kFullFrameQuad));
        EXPECT_EQ(_source->detectCalls, detects);
        EXPECT_EQ(_source->readCalls, reads);
        // The pointer must be the same, so none of the three edits may even swap in an equal list.
        EXPECT_EQ(_controller->corners(), corners) << "the corners the running step uses";

        gate.open();
        QCoro::waitFor(std::move(running));
        // Cleared before the next pass, whose load would otherwise wait on a gate that no longer
        // exists.
        _source->detectGate = nullptr;
        _source->readGate = nullptr;
        // Flattening stores nothing and reading stores one result; the refused read must not add a
        // second.
        EXPECT_EQ(_store.results().size(), stored + (c.running == Step::read ? 1u : 0u)) << "one read, one result";
        EXPECT_TRUE(_controller->canStep());
        EXPECT_TRUE(_controller->canEditCorners());
    }
}

TEST_F(SingleImageScanControllerTest, TheStageOffersAndShowsOnlyPicturesThatExist) {
    using Picture = SingleImageScanController::StagePicture;
    struct Case {
        const char* name;
        std::string flatPath;
        bool loads;
        bool reads;
        QList<bool> offered;
        // After choosing "corners", "flat" and "overlay" in turn; a refused choice keeps the view.
        QList<Picture> shown;
    };
    // A refused choice repeats the picture before it. After flattening, "flat" is accepted and
    // "overlay" is not, so FlatImage appears twice; after a read the three choices give three
    // pictures. Without an image the corner view has nothing to edit and shows the source picture.
    const Case cases[] = {
        {"no image",
         "/cache/flat_auto.jpg",
         false,
         false,
         {true, false, false},
         {Picture::SourceImage, Picture::SourceImage, Picture::SourceImage}},
        {"detected without a flat picture",
         "",
         true,
         false,
         {true, false, false},
         {Picture::CornerEditor, Picture::CornerEditor, Picture::CornerEditor}},
        {"detected and flattened",
         "/cache/flat_auto.jpg",
         true,
         false,
         {true, true, false},
         {Picture::CornerEditor, Picture::FlatImage, Picture::FlatImage}},
        {"read",
         "/cache/flat_auto.jpg",
         true,
         true,
         {true, true, true},
         {Picture::CornerEditor, Picture::FlatImage, Picture::OverlayImage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _source->detect = [&c](const QString&, const std::optional<CornerList>&) { return detectionWith(c.flatPath); };
        // Each case gets its own controller, so no view or picture is carried over from the case
        // before.
        SingleImageScanController controller(&_store, _source);
        if (c.loads) QCoro::waitFor(controller.loadImage(QStringLiteral("/scans/sheet.jpg")));
        if (c.reads) QCoro::waitFor(controller.readSheet());
        QList<bool> offered;
        for (const KavrixOption& segment : controller.viewSegments()) offered.append(segment.enabled);
        EXPECT_EQ(offered, c.offered);
        QList<Picture> shown;
        // The order is part of the expectation, because a refused choice shows whatever the
        // previous one left.
        for (const char* view : {"corners", "flat", "overlay"}) {
            controller.selectView(QString::fromLatin1(view));
            shown.append(controller.stagePicture());
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(SingleImageScanControllerTest, NoStepWithoutAnImage) {
    EXPECT_FALSE(_controller->canStep());
    EXPECT_FALSE(_controller->canEditCorners());
    EXPECT_FALSE(_controller->canResetCorners());
    EXPECT_EQ(read(), nullptr);
    QCoro::waitFor(_controller->flatten());
    // Both requests must end without reaching the source, so the sum of its two counters stays at
    // zero.
    EXPECT_EQ(_source->detectCalls + _source->readCalls, 0);
    load();
    EXPECT_TRUE(_controller->canStep());
    EXPECT_TRUE(_controller->canResetCorners());
}

}  // namespace
}  // namespace kavrix
