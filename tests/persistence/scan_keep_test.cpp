/*
 * Runs the built program's scan command as a separate process and checks what it leaves in the
 * data folder. The exit code and the error output tell how the run ended, and the number of kept
 * results is read straight from the database. Without --keep nothing may be created; with it each
 * run adds its results, unless another process holds the folder's lock.
 */
#include "data_folder.h"
#include "data_folder_lock.h"
#include "sqlite_connection.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kavrix::testing {
namespace {

struct ScanRun {
    // Differs from the codes 0 and 1 that the tests expect, so an unfilled run matches neither.
    int exitCode = -1;
    QString errors;
};

ScanRun scanSamples(const QString& dataFolder, const QStringList& extra) {
    QProcess kavrix;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Added to a copy of the test's own environment, so the child alone is pointed at this folder.
    environment.insert(QStringLiteral("KAVRIX_DATA_DIR"), dataFolder);
    kavrix.setProcessEnvironment(environment);
    kavrix.start(QStringLiteral(KAVRIX_EXECUTABLE),
                 QStringList{QStringLiteral("scan"), QStringLiteral(KAVRIX_SAMPLES_DIR)} + extra);
    // Waits up to two minutes; the exit code and errors are read only after this wait.
    EXPECT_TRUE(kavrix.waitForFinished(120000));
    return {kavrix.exitCode(), QString::fromUtf8(kavrix.readAllStandardError())};
}

long long keptResults(const QString& dataFolder) {
    SqliteConnection connection(data_folder::databasePath(dataFolder).toStdString(), SqliteConnection::Mode::readOnly);
    return std::stoll(connection.scalar("SELECT COUNT(*) FROM results"));
}

TEST(ScanKeepTest, WithoutKeepTheDataFolderIsNotTouched) {
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    // Only the parent is created. QTemporaryDir would make the data folder itself and leave
    // nothing to check.
    const QString dataFolder = parent.filePath(QStringLiteral("veri"));
    EXPECT_EQ(scanSamples(dataFolder, {}).exitCode, 0);
    EXPECT_FALSE(QDir(dataFolder).exists());
}

TEST(ScanKeepTest, KeepAddsTheResultsToTheSessionEachTime) {
    QTemporaryDir dataFolder;
    ASSERT_TRUE(dataFolder.isValid());
    const ScanRun first = scanSamples(dataFolder.path(), {QStringLiteral("--keep")});
    EXPECT_EQ(first.exitCode, 0) << first.errors.toStdString();
    EXPECT_TRUE(first.errors.contains(QStringLiteral("oturumuna eklendi")));
    const long long once = keptResults(dataFolder.path());
    EXPECT_GT(once, 0);

    EXPECT_EQ(scanSamples(dataFolder.path(), {QStringLiteral("--keep")}).exitCode, 0);
    // The same samples are added again, not matched with the earlier ones: if the first run kept
    // 3, the second must bring the count to 6.
    EXPECT_EQ(keptResults(dataFolder.path()), 2 * once);
}

TEST(ScanKeepTest, KeepIsRefusedWhileTheAppHoldsTheFolder) {
    QTemporaryDir dataFolder;
    ASSERT_TRUE(dataFolder.isValid());
    // Held by this process until the test ends, so the child meets a taken lock for its whole run.
    const std::unique_ptr<DataFolderLock> app = DataFolderLock::tryTake(dataFolder.path());
    ASSERT_NE(app, nullptr);
    const ScanRun refused = scanSamples(dataFolder.path(), {QStringLiteral("--keep")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.errors.contains(QStringLiteral("Kavrix açık"))) << refused.errors.toStdString();
    // The refusal must come before the database is created, not merely before rows are written.
    EXPECT_FALSE(QFileInfo::exists(data_folder::databasePath(dataFolder.path())));
}

}  // namespace
}  // namespace kavrix::testing
