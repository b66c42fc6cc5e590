/*
 * Drives the corner adjustment model without any QML and checks what it reports back. Most tests
 * call open(), then send keys, pointer events or actions, and compare corners, selection, loupe or
 * outcome. Corners are kept as fractions of the image, while the pointer and the loupe work in
 * canvas pixels, so the helpers convert between the two. Moving corners and finishing both depend
 * on a known image size, which open() sets directly and the last test obtains by decoding files.
 */
#include "corner_adjust_model.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "omr_imaging/file_bytes.h"
#include "omr_imaging/image_encoder.h"

#include <opencv2/core.hpp>

#include <algorithm>

#include <gtest/gtest.h>

namespace kavrix {
namespace {

// A model on a decoded image of the given size, in a canvas the size of the image, so that view
// pixels and image pixels coincide unless a test says otherwise.
class CornerAdjustModelTest : public ::testing::Test {
protected:
    void open(QSize imageSize, std::optional<CornerGeometry::FlatCornerList> corners = std::nullopt) {
        _model.setInitialCorners(corners);
        _model.setImageSize(imageSize);
        _model.setCanvasSize(QSizeF(imageSize));
    }

    // Fractions of the image, not pixels: the default corner 0 is (0.05, 0.05).
    QPointF corner(int index) const { return {_model.corners()[index].x, _model.corners()[index].y}; }
    // Canvas pixels: on a 1000 × 1000 image and canvas the default corner 0 is at (50, 50).
    QPointF view(int index) const { return CornerGeometry::toView(_model.corners()[index], _model.imageRect()); }

    CornerAdjustModel _model;
};

TEST_F(CornerAdjustModelTest, ArrowsStepInImagePixelsWhateverTheCanvas) {
    open(QSize(2000, 1000));
    // The image is now shown at a fifth of its size (400 × 200), so a step wrongly taken in view
    // pixels would come out five times too large.
    _model.setCanvasSize(QSizeF(400, 300));
    const QPointF start = corner(0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(_model.handleKey(Qt::Key_Right, Qt::ShiftModifier));
    // Three steps of 10 image pixels on a width of 2000: 30 / 2000 = 0.015.
    EXPECT_NEAR(corner(0).x() - start.x(), 0.015, 1e-12);

    struct Case {
        int key;
        QPointF stepPx;
    };
    const Case cases[] = {
        {Qt::Key_Left, {-2, 0}}, {Qt::Key_Right, {2, 0}}, {Qt::Key_Up, {0, -2}}, {Qt::Key_Down, {0, 2}}};
    // Each step is measured from where the previous one ended. Without Shift a step is 2 pixels,
    // which is 0.001 of the width but 0.002 of the height, so mixing up the axes would show.
    for (const Case& c : cases) {
        const QPointF before = corner(0);
        EXPECT_TRUE(_model.handleKey(c.key, Qt::NoModifier));
        EXPECT_NEAR(corner(0).x() - before.x(), c.stepPx.x() / 2000, 1e-12) << c.key;
        EXPECT_NEAR(corner(0).y() - before.y(), c.stepPx.y() / 1000, 1e-12) << c.key;
    }
}

TEST_F(CornerAdjustModelTest, TabCyclesTheSelectionAndOtherKeysPassOn) {
    open(QSize(1000, 1000));
    // Starts at the last corner so that Tab has to wrap from 3 to 0.
    _model.setSelectedIndex(3);
    EXPECT_TRUE(_model.handleKey(Qt::Key_Tab, Qt::NoModifier));
    EXPECT_EQ(_model.selectedIndex(), 0);
    // Backtab also goes forward, from 0 to 1, and not back to 3.
    EXPECT_TRUE(_model.handleKey(Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_EQ(_model.selectedIndex(), 1);
    // Arrows move the selected corner only.
    const CornerList before = _model.corners();
    _model.handleKey(Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(_model.corners()[0], before[0]);
    EXPECT_NE(_model.corners()[1], before[1]);

    // A false return leaves the key to others. Enter on the keypad is such a key, while Return
    // finishes the page.
    EXPECT_FALSE(_model.handleKey(Qt::Key_Enter, Qt::KeypadModifier));
    EXPECT_FALSE(_model.handleKey(Qt::Key_A, Qt::NoModifier));
    EXPECT_FALSE(_model.isFinished());
    EXPECT_TRUE(_model.handleKey(Qt::Key_Return, Qt::NoModifier));
    EXPECT_TRUE(_model.isFinished());
}

// Without an image size a pixel step cannot be turned into a fraction, so arrows are refused, and
// Return may not finish either. Both return false and leave the default quad as it was.
TEST_F(CornerAdjustModelTest, KeysWaitForTheImage) {
    _model.setInitialCorners(std::nullopt);
    EXPECT_FALSE(_model.handleKey(Qt::Key_Right, Qt::NoModifier));
    EXPECT_FALSE(_model.handleKey(Qt::Key_Return, Qt::NoModifier));
    EXPECT_EQ(_model.corners(), CornerGeometry::defaultQuad());
    EXPECT_FALSE(_model.isFinished());
}

TEST_F(CornerAdjustModelTest, DragFarFromEveryCornerMovesNothing) {
    open(QSize(1000, 1000));
    _model.setSelectedIndex(2);
    // Corner 0 is at (50, 50), so the press lands at (95, 50), one pixel beyond the 44 pixel hit
    // radius.
    const QPointF far = view(0) + QPointF(45, 0);
    _model.pressPointer(far);
    // A press that missed must not pick up a corner later in the same gesture, however far the
    // pointer moves, and the earlier selection of corner 2 stays.
    _model.movePointer(far + QPointF(100, 100));
    _model.releasePointer();
    EXPECT_EQ(_model.corners(), CornerGeometry::defaultQuad());
    EXPECT_EQ(_model.selectedIndex(), 2);
}

TEST_F(CornerAdjustModelTest, DraggedCornerJumpsToThePointerAndShowsTheLoupe) {
    open(QSize(1000, 1000));
    // Corner 1 is at (950, 50); the press at (920, 50) is 30 pixels away and so within reach.
    const QPointF start = view(1) + QPointF(-30, 0);
    _model.pressPointer(start);
    EXPECT_EQ(_model.selectedIndex(), 1);
    // The press alone only selects. The drag, and the loupe with it, begins with the first
    // movement.
    EXPECT_EQ(_model.dragIndex(), -1);
    const QPointF pointer = start + QPointF(0, 20);
    _model.movePointer(pointer);
    EXPECT_EQ(_model.dragIndex(), 1);
    EXPECT_TRUE(_model.loupeVisible());
    // The corner takes the pointer's own position (920, 70). The 30 pixel offset of the press is
    // not kept, which would have given (950, 70).
    EXPECT_EQ(view(1), pointer);
    _model.releasePointer();
    EXPECT_EQ(_model.dragIndex(), -1);
    EXPECT_FALSE(_model.loupeVisible());
}

TEST_F(CornerAdjustModelTest, LoupeSitsBesideTheCornerInsideTheCanvas) {
    open(QSize(1000, 1000));
    struct Case {
        int corner;
        QPointF expectedTopLeft;
    };
    // Default corners at 50 and 950: right of and below the top-left one, left of and above the
    // bottom-right one.
    const Case cases[] = {{0, {90, 90}}, {2, {760, 760}}};
    for (const Case& c : cases) {
        _model.dragStart(view(c.corner));
        EXPECT_EQ(_model.loupeRect(), QRectF(c.expectedTopLeft, QSizeF(150, 150))) << c.corner;
        EXPECT_EQ(_model.loupeFocus(), view(c.corner));
        _model.dragEnd();
    }
}

TEST_F(CornerAdjustModelTest, CrossingQuadRefusesToApply) {
    open(QSize(1000, 1000));
    QSignalSpy messages(&_model, &CornerAdjustModel::messageRequested);
    // Corner 3 (bottom-left) dragged across its neighbour to the right of the bottom-right one.
    _model.dragStart(view(3));
    // Corner 3 lands at (0.99, 0.99), past corner 2 at (0.95, 0.95). The outline then turns one
    // way at corner 1 and the other way at corner 2, so it is no longer convex.
    _model.dragUpdate(QPointF(990, 990));
    _model.dragEnd();
    EXPECT_FALSE(_model.isValid());
    // A refused apply leaves the page open and tells the user once, so the corners can still be
    // corrected.
    _model.apply();
    EXPECT_FALSE(_model.isFinished());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages[0][0].toString(), QStringLiteral("Köşeler kesişiyor. Lütfen dörtgeni düzeltin."));
    EXPECT_EQ(messages[0][1].toInt(), 4000);
}

TEST_F(CornerAdjustModelTest, FullPageThenUndoRestoresTheOpeningCorners) {
    // Differs from the default quad in every value, so an undo that fell back to the defaults
    // would fail.
    const CornerGeometry::FlatCornerList opened{0.1, 0.12, 0.9, 0.1, 0.92, 0.88, 0.08, 0.9};
    open(QSize(1000, 1000), opened);
    _model.fullPage();
    EXPECT_EQ(_model.corners(), CornerGeometry::fullPageQuad());
    _model.undo();
    EXPECT_EQ(CornerGeometry::toFlatList(_model.corners()), opened);
}

TEST_F(CornerAdjustModelTest, OutcomesReachTheReply) {
    struct Case {
        const char* name;
        std::function<void(CornerAdjustModel&)> act;
        // Three outcomes share this type: a result with corners means apply, a result without
        // corners means automatic detection, and no result at all means the page was left.
        std::optional<CornerAdjustResult> expected;
    };
    const CornerGeometry::FlatCornerList bowTie{0, 0, 1, 0, 0, 1, 1, 1};
    const CornerGeometry::FlatCornerList square{0.1, 0.1, 0.9, 0.1, 0.9, 0.9, 0.1, 0.9};
    const Case cases[] = {
        {"apply", [](CornerAdjustModel& m) { m.apply(); }, CornerAdjustResult{square}},
        {"automatic, even with a crossing quad",
         [&](CornerAdjustModel& m) {
             // Corners are not used by automatic detection, so a quad that apply would refuse must
             // not block it.
             m.setInitialCorners(bowTie);
             m.detectAutomatically();
         },
         CornerAdjustResult{}},
        {"leave", [](CornerAdjustModel& m) { m.leave(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh model and reply for each case, since an outcome is final once set.
        CornerAdjustModel screen;
        CornerAdjustReply reply;
        screen.setReply(&reply);
        screen.setInitialCorners(square);
        // Without a size apply would not finish.
        screen.setImageSize(QSize(800, 600));
        QSignalSpy closing(&screen, &CornerAdjustModel::closeRequested);
        c.act(screen);
        EXPECT_TRUE(reply.isAnswered()) << c.name;
        EXPECT_EQ(reply.answer(), c.expected) << c.name;
        EXPECT_EQ(closing.count(), 1) << c.name;
        // Only the first outcome counts.
        screen.leave();
        EXPECT_EQ(screen.outcome(), c.expected) << c.name;
    }
}

TEST_F(CornerAdjustModelTest, ChipsShowImagePixelsRoundedHalfAwayFromZero) {
    // 0.5 × 1241 = 620.5 becomes 621, where rounding half to even would give 620; 0.1 × 1754 =
    // 175.4 becomes 175.
    open(QSize(1241, 1754), CornerGeometry::FlatCornerList{0.5, 0.1, 0.9, 0.1, 0.9, 0.9, 0.1, 0.9});
    const CornerChipItem first = _model.cornerChips().at(0);
    EXPECT_EQ(first.wideText, QStringLiteral("Sol Üst  621, 175"));
    EXPECT_EQ(first.narrowText, QStringLiteral("Sol Üst 621, 175"));
    // Nothing was selected explicitly, so corner 0 is the selection a model starts with.
    EXPECT_TRUE(first.selected);
    EXPECT_EQ(_model.cornerChips().at(3).label, QStringLiteral("Sol Alt"));
}

TEST_F(CornerAdjustModelTest, ImageSizeComesFromTheDecodedFile) {
    QTemporaryDir directory;
    struct Case {
        const char* name;
        QSize size;
        bool jpegBytes;
        int maxDisplaySide;
    };
    const Case cases[] = {
        {"sheet.png", {64, 48}, false, 64},
        // Scanners name files freely: the format comes from the content.
        {"scan_named_png.png", {40, 30}, true, 40},
        // A large photo is kept smaller for painting; coordinates stay in its own pixels.
        {"photo.png", {4000, 3000}, false, 3072},
    };
    for (const Case& c : cases) {
        const QString path = directory.filePath(QString::fromLatin1(c.name));
        // Writes JPEG content under a .png name, so a decoder that trusted the extension would
        // fail here.
        if (c.jpegBytes) {
            const cv::Mat grey(c.size.height(), c.size.width(), CV_8UC1, cv::Scalar(200));
            const std::vector<uint8_t> bytes = imaging::encodeJpeg(grey, 90);
            // False is the successful result here; the file must exist before the model is pointed
            // at it.
            ASSERT_FALSE(imaging::writeFileBytes(path.toStdString(), bytes));
        } else {
            QImage image(c.size, QImage::Format_RGB32);
            image.fill(Qt::white);
            ASSERT_TRUE(image.save(path, "PNG"));
        }
        CornerAdjustModel screen;
        screen.setImagePath(path);
        // Runs the event loop until the coroutine has finished, so the size and picture can be
        // read directly afterwards.
        QCoro::waitFor(screen.resolveImageSize());
        ASSERT_TRUE(screen.hasImageSize()) << c.name;
        // Stays at 4000 × 3000 for the large photo even though its picture is reduced to 3072 on
        // the longer side. Corner steps and chip texts count in these pixels.
        EXPECT_EQ(*screen.imageSize(), c.size) << c.name;
        const QSize shown = screen.picture()->image().size();
        EXPECT_EQ(std::max(shown.width(), shown.height()), c.maxDisplaySide) << c.name;
    }

    CornerAdjustModel missing;
    // This name is never written to the directory. Resolving must still come to an end and report
    // the failure, and apply must then refuse.
    missing.setImagePath(directory.filePath("gone.jpg"));
    QCoro::waitFor(missing.resolveImageSize());
    EXPECT_FALSE(missing.hasImageSize());
    EXPECT_TRUE(missing.decodeFailed());
    missing.apply();
    EXPECT_FALSE(missing.isFinished());
}

}  // namespace
}  // namespace kavrix
