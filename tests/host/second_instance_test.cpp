/*
 * Runs the real program twice on one data folder and checks that the second process reports on
 * standard error that Kavrix is already open and exits with 0, while the first keeps running. The
 * second start has to wait until the first has created its database, which shows that the first is
 * up and using the folder.
 */
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QProcessEnvironment environmentFor(const QString& dataFolder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KAVRIX_DATA_DIR"), dataFolder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// The window's first start creates the database in the data folder.
bool waitForDatabase(const QString& dataFolder, QProcess& first) {
    // Polls for at most 300 × 50 ms = 15 s and gives up at once when the process has ended.
    for (int i = 0; i < 300 && first.state() == QProcess::Running; ++i) {
        if (QFileInfo::exists(dataFolder + QStringLiteral("/kavrix.db"))) return true;
        QThread::msleep(50);
    }
    return false;
}

TEST(SecondInstanceTest, SaysKavrixIsAlreadyOpenAndLeavesTheFirstRunning) {
    QTemporaryDir dataFolder;
    ASSERT_TRUE(dataFolder.isValid());
    QProcess first;
    first.setProcessEnvironment(environmentFor(dataFolder.path()));
    first.start(QStringLiteral(KAVRIX_EXECUTABLE), {});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(waitForDatabase(dataFolder.path(), first));

    QProcess second;
    second.setProcessEnvironment(environmentFor(dataFolder.path()));
    second.start(QStringLiteral(KAVRIX_EXECUTABLE), {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError()).contains(QStringLiteral("Kavrix zaten açık")));
    EXPECT_EQ(first.state(), QProcess::Running);

    // The first instance would run on, so it is killed and waited for before dataFolder is removed
    // at the end of the scope.
    first.kill();
    first.waitForFinished();
}

}  // namespace
