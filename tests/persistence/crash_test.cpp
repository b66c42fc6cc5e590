#include "kept_session_fixture.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <set>

namespace kavrix::testing {
namespace {

constexpr int kLineTimeoutMs = 60000;

// Runs the child until it prints a line starting with `until`, then kills it with SIGKILL.
// Returns every line it printed before it died.
QStringList runAndKill(const QStringList& arguments, const QString& until, int linesAfter = 0) {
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
    const QStringList lines =
        runAndKill({QStringLiteral("handover"), folder.path(), QString::number(count)}, QStringLiteral("handing-over"));
    ASSERT_TRUE(lines.contains(QStringLiteral("handing-over")));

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

}  // namespace
}  // namespace kavrix::testing
