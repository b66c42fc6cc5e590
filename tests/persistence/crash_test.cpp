#include "kept_session_fixture.h"

#include "data_folder.h"
#include "data_folder_lock.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <set>
#include <thread>

namespace kavrix::testing {
namespace {

constexpr int kLineTimeoutMs = 60000;
constexpr std::chrono::microseconds kPollInterval{100};

// Runs the child until it prints a line starting with `until` (and `linesAfter` more), then,
// once `killWhen` holds (at once without one), kills it with SIGKILL.
// Returns every line it printed before it died.
QStringList runAndKill(const QStringList& arguments, const QString& until, int linesAfter = 0,
                       const std::function<bool()>& killWhen = {}) {
    QProcess child;
    child.start(QStringLiteral(CRASH_CHILD_EXECUTABLE), arguments);
    EXPECT_TRUE(child.waitForStarted());
    QStringList lines;
    int after = -1;
    while (after < linesAfter) {
        if (!child.canReadLine() && !child.waitForReadyRead(kLineTimeoutMs)) break;
        while (child.canReadLine() && after < linesAfter) {
            lines << QString::fromUtf8(child.readLine()).trimmed();
            if (after >= 0 || lines.back().startsWith(until)) ++after;
        }
    }
    if (killWhen) {
        QElapsedTimer waiting;
        waiting.start();
        while (!killWhen() && waiting.elapsed() < kLineTimeoutMs) std::this_thread::sleep_for(kPollInterval);
    }
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    child.waitForFinished();
    lines << QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    return lines;
}

TEST(CrashTest, AKillDuringABatchHandOverLeavesEveryRecordAsAResultOrInTheJournal) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    constexpr int count = 3000;
    // The journal's own writes leave the log at some size; the hand-over (far larger than that)
    // grows it past that size only while its one transaction is under way, so the kill lands inside it.
    const QString log = data_folder::databasePath(folder.path()) + QStringLiteral("-wal");
    qint64 logBeforeHandOver = -1;
    bool killedInsideTheHandOver = false;
    const QStringList lines = runAndKill({QStringLiteral("handover"), folder.path(), QString::number(count)},
                                         QStringLiteral("handing-over"), 0, [&] {
                                             const qint64 size = QFileInfo(log).size();
                                             if (logBeforeHandOver < 0) logBeforeHandOver = size;
                                             killedInsideTheHandOver = size > logBeforeHandOver;
                                             return killedInsideTheHandOver;
                                         });
    ASSERT_TRUE(lines.contains(QStringLiteral("handing-over")));
    EXPECT_TRUE(killedInsideTheHandOver);

    const KeptStore reopened = openKeptStore(folder.path(), std::make_shared<FakeTokenVault>());
    EXPECT_FALSE(reopened.opening.notice.has_value());
    const std::size_t results = reopened.store->results().size();
    const std::size_t journaled = reopened.opening.session.unfinishedRunRecords.size();
    // The hand-over is one transaction: all of it or none of it, and nothing lost either way.
    EXPECT_TRUE((results == 0 && journaled == count) || (results == count && journaled == 0))
        << results << " results, " << journaled << " journaled";
    if (lines.contains(QStringLiteral("handed-over"))) {
        EXPECT_EQ(results, static_cast<std::size_t>(count));
    }
    std::set<std::string> ids;
    for (const SheetResultPtr& result : reopened.store->results()) ids.insert(result->id);
    for (const OmrSheetResult& record : reopened.opening.session.unfinishedRunRecords) ids.insert(record.id);
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(count));
}

TEST(CrashTest, AKillDuringASaveKeepsTheLastCommittedEdit) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QStringList lines = runAndKill({QStringLiteral("save"), folder.path()}, QStringLiteral("saved 300"), 0);
    const QStringList saved = lines.filter(QStringLiteral("saved "));
    ASSERT_FALSE(saved.isEmpty());
    const int lastReported = saved.back().mid(6).toInt();

    const KeptStore reopened = openKeptStore(folder.path(), std::make_shared<FakeTokenVault>());
    EXPECT_FALSE(reopened.opening.notice.has_value());
    ASSERT_EQ(reopened.store->results().size(), 1u);
    const QString name = QString::fromStdString(reopened.store->results().front()->studentName);
    ASSERT_TRUE(name.startsWith(QStringLiteral("edit-"))) << name.toStdString();
    const int kept = name.mid(5).toInt();
    // The kill may land after a commit and before its line was printed.
    EXPECT_GE(kept, lastReported);
    EXPECT_LE(kept, lastReported + 1);
}

// A window killed (or a machine that slept and lost it) leaves its lock file behind; the next
// start must take the folder over instead of saying that Kavrix is already open.
TEST(CrashTest, AFolderHeldByAKilledProcessIsTakenOverAtTheNextStart) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        QProcess holder;
        holder.start(QStringLiteral(CRASH_CHILD_EXECUTABLE), {QStringLiteral("lock"), folder.path()});
        ASSERT_TRUE(holder.waitForReadyRead(kLineTimeoutMs));
        ASSERT_EQ(QString::fromUtf8(holder.readLine()).trimmed(), QStringLiteral("locked"));
        EXPECT_EQ(DataFolderLock::tryTake(folder.path()), nullptr);
        ::kill(static_cast<pid_t>(holder.processId()), SIGKILL);
        holder.waitForFinished();
    }
    ASSERT_TRUE(QFileInfo::exists(data_folder::lockPath(folder.path())));
    EXPECT_NE(DataFolderLock::tryTake(folder.path()), nullptr);
}

}  // namespace
}  // namespace kavrix::testing
