/*
 * Exercises runProcess against real programs, mostly short /bin/sh scripts, and checks what the
 * returned outcome says about how the run ended and what it printed. Each test blocks in waitFor
 * until the coroutine has finished, then compares the end kind, exit code or captured text. Some
 * tests also change this process's own environment or read its limits, since a child starts from
 * those; a variable set for a run is unset again right after it.
 */
#include "platform/process_runner.h"

#include <QCoroTask>

#include "qt_printers.h"
#include "wait_for.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace kavrix {
namespace {

using namespace std::chrono_literals;

// Generous, so that only a run that never ends by itself reaches it.
constexpr std::chrono::milliseconds kAmpleTimeLimit = 30s;
// A hundredth of the 30 s that the sleeping script asks for, so that run can end early in no other
// way than by the limit.
constexpr std::chrono::milliseconds kShortTimeLimit = 300ms;

// The script travels as one argument after -c, so quotes and spaces in it are for the shell alone
// to interpret.
ProcessOutcome runShell(const QString& script, std::chrono::milliseconds timeLimit = kAmpleTimeLimit,
                        QHash<QString, QString> environment = {}) {
    return testing::waitFor(runProcess({.program = QStringLiteral("/bin/sh"),
                                        .arguments = {QStringLiteral("-c"), script},
                                        .addedEnvironment = std::move(environment),
                                        .timeLimit = timeLimit}));
}

TEST(ProcessRunner, CapturesBothStreamsWholeAsUtf8AndTheExitCode) {
    // The doubled backslash hands printf a backslash and an n, which printf turns into the real
    // newline expected below. The non-ASCII letters would come out garbled if the bytes were
    // decoded as anything but UTF-8.
    const auto outcome = runShell(QStringLiteral("printf 'Öğrenci\\nikinci'; printf 'hata: ş' >&2; exit 3"));
    EXPECT_EQ(outcome.end, ProcessEnd::exited);
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_FALSE(outcome.exitedWithZero());
    EXPECT_EQ(outcome.standardOutput, QStringLiteral("Öğrenci\nikinci"));
    EXPECT_EQ(outcome.standardError, QStringLiteral("hata: ş"));
}

TEST(ProcessRunner, PassesArgumentsAsTheyAreWithoutAShell) {
    // A shell would split this at the semicolon, run id and trip over the unbalanced quotes; echo
    // must get it as one untouched argument.
    const QString tricky = QStringLiteral("a b; echo injected $(id) 'q\"");
    const auto outcome = testing::waitFor(runProcess({.program = QStringLiteral("/bin/echo"),
                                                      .arguments = {tricky},
                                                      .addedEnvironment = {},
                                                      .timeLimit = kAmpleTimeLimit}));
    EXPECT_TRUE(outcome.exitedWithZero());
    EXPECT_EQ(outcome.standardOutput, tricky + QLatin1Char('\n'));
}

TEST(ProcessRunner, AddsToTheInheritedEnvironment) {
    // Has to be set before the run, because the child takes its environment when it starts.
    qputenv("KAVRIX_INHERITED_PROBE", "kept");
    const auto outcome = runShell(QStringLiteral("printf '%s %s' \"$KAVRIX_INHERITED_PROBE\" \"$PYTHONIOENCODING\""),
                                  kAmpleTimeLimit, {{QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8")}});
    qunsetenv("KAVRIX_INHERITED_PROBE");
    EXPECT_EQ(outcome.standardOutput, QStringLiteral("kept utf-8"));
}

TEST(ProcessRunner, KeepsTheWebhookTokenOutOfTheChild) {
    qputenv("KAVRIX_WEBHOOK_TOKEN", "s3cr3t");
    // Without a colon, the dash form prints "unset" just for a variable that does not exist; an
    // empty one would give "[]". The grep count then looks for the value under any other name, and
    // 0 means no line held it.
    const auto outcome =
        runShell(QStringLiteral("printf '[%s]' \"${KAVRIX_WEBHOOK_TOKEN-unset}\"; env | grep -c s3cr3t"));
    qunsetenv("KAVRIX_WEBHOOK_TOKEN");
    EXPECT_EQ(outcome.standardOutput, QStringLiteral("[unset]0\n"));
}

// A child that asks for more than its cap gets a failed allocation instead of the machine's memory.
TEST(ProcessRunner, CapsTheChildsAddressSpace) {
    const auto limitOf = [](std::optional<std::uint64_t> cap) {
        return testing::waitFor(runProcess({.program = QStringLiteral("/bin/sh"),
                                            .arguments = {QStringLiteral("-c"), QStringLiteral("ulimit -v")},
                                            .addedEnvironment = {},
                                            .timeLimit = kAmpleTimeLimit,
                                            .addressSpaceLimitBytes = cap}))
            .standardOutput.trimmed();
    };
    // ulimit -v answers in KiB: 512 << 20 is 536870912 bytes, and divided by 1024 that is 524288.
    EXPECT_EQ(limitOf(std::uint64_t{512} << 20), QStringLiteral("524288"));
    rlimit own{};
    ::getrlimit(RLIMIT_AS, &own);
    // With no cap the child keeps this process's soft limit, so the expected text is worked out
    // from it instead of assuming "unlimited".
    const QString inherited =
        own.rlim_cur == RLIM_INFINITY ? QStringLiteral("unlimited") : QString::number(own.rlim_cur / 1024);
    EXPECT_EQ(limitOf(std::nullopt), inherited);
}

TEST(ProcessRunner, TellsAStartFailureApart) {
    const auto outcome = testing::waitFor(runProcess({.program = QStringLiteral("/nonexistent/kavrix_program"),
                                                      .arguments = {},
                                                      .addedEnvironment = {},
                                                      .timeLimit = kAmpleTimeLimit}));
    EXPECT_EQ(outcome.end, ProcessEnd::failedToStart);
}

TEST(ProcessRunner, KillsARunPastItsTimeLimit) {
    // exec puts sleep in the shell's place, so the kill hits the sleeping process itself and not
    // just a parent shell. The echo comes first to show that output written before the kill is
    // kept.
    const auto outcome = runShell(QStringLiteral("echo started; exec sleep 30"), kShortTimeLimit);
    EXPECT_EQ(outcome.end, ProcessEnd::timedOut);
    EXPECT_EQ(outcome.standardOutput, QStringLiteral("started\n"));
}

TEST(ProcessRunner, ReportsACrash) {
    // $$ is the shell's own process id, so the watched process itself dies of the signal instead
    // of returning an exit code.
    const auto outcome = runShell(QStringLiteral("kill -SEGV $$"));
    EXPECT_EQ(outcome.end, ProcessEnd::crashed);
    EXPECT_FALSE(outcome.exitedWithZero());
}

}  // namespace
}  // namespace kavrix
