/*
 * Shows the QML results pane in a real window and checks that a search logs no warning while rows
 * outside the view are still being built. A fake source feeds 20 sheets through
 * BatchFolderScanModel first, so the pane starts with a full list. The incubation controller then
 * keeps unfinished rows unfinished, the search text shrinks and restores the list, and a message
 * handler collects what Qt reports meanwhile.
 */
#include "fake_batch_scan_source.h"

#include "batch_folder/batch_folder_scan_model.h"
#include "bootstrap/kavrix_store.h"

#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <QCoroTask>

#include <memory>

namespace kavrix {
namespace {

using testing::FakeBatchScanSource;

// Sheet 20 is the one whose student number (1020) and file name (20.png) contain "20", the text
// searched for below. Another count must keep that match unique.
constexpr int kSheets = 20;

// Never gives time to asynchronous incubation: the rows a list builds ahead of its viewport stay
// half-made, as they are for a moment on a busy machine right after a run.
class HeldIncubation : public QQmlIncubationController {};

// A Qt message handler is a plain function pointer and cannot capture, so the list it fills has to
// be reachable without an argument.
QStringList& recordedWarnings() {
    static QStringList warnings;
    return warnings;
}

void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) recordedWarnings().append(message);
}

BatchScanRecord readSheet(const QDir& folder, int number) {
    const QString path = folder.filePath(QStringLiteral("%1.png").arg(number));
    // A real picture is written because a missing file could make QML log a warning of its own and
    // fail the test. Its pixels are left unset, as their content does not matter.
    QImage(4, 4, QImage::Format_Grayscale8).save(path);
    OmrSheetResult result;
    result.id = "sheet-" + std::to_string(number);
    result.studentNumber = std::to_string(1000 + number);
    result.detectedChoices = {0, 1};
    result.imagePath = path.toStdString();
    return {
        path,     number, kSheets, std::make_shared<const OmrSheetResult>(result), QStringLiteral("%1.png").arg(number),
        QString()};
}

TEST(BatchResultsPaneTest, ASearchTypedWhileRowsBelowTheViewAreStillBeingBuiltWarnsNothing) {
    KavrixStore store;
    QTemporaryDir scans;
    ASSERT_TRUE(scans.isValid());
    auto source = std::make_shared<FakeBatchScanSource>();
    for (int number = 1; number <= kSheets; ++number) {
        source->records.push_back(readSheet(QDir(scans.path()), number));
        source->files << source->records.back().filePath;
    }
    BatchFolderScanModel model(&store, source, 4);
    // Runs the event loop until the scan has ended, so the rows exist before the pane is created.
    QCoro::waitFor(model.scanDirectory(scans.path()));

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    HeldIncubation held;
    // Set before the component is created, so that rows built asynchronously are held from the
    // start.
    engine.setIncubationController(&held);
    QQmlComponent component(&engine);
    component.setData("import Kavrix.App\nBatchResultsPane {}", QUrl());
    const std::unique_ptr<QObject> created(
        component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model)}}));
    auto* pane = qobject_cast<QQuickItem*>(created.get());
    ASSERT_NE(pane, nullptr) << component.errorString().toStdString();
    QQuickWindow window;
    window.resize(800, 400);
    // This sets the visual parent only; the unique_ptr still owns the pane.
    pane->setParentItem(window.contentItem());
    pane->setSize(window.size());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);

    // Installed once the pane has settled, so messages from its start-up do not count.
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    // One row is left: every row the list was building ahead lies past the new end.
    model.setSearchText(QStringLiteral("20"));
    QTest::qWait(50);
    model.setSearchText(QString());
    QTest::qWait(50);
    // Restored before the check, so a failed expectation does not leave the recorder installed for
    // later tests.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join('\n').toStdString();
}

}  // namespace
}  // namespace kavrix
