#include "kavrix_process.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace kavrix::testing {

namespace {

// A whole batch of engine runs on a loaded machine.
constexpr std::chrono::minutes kRunLimit{5};
constexpr uid_t kNobody = 65534;

void dropToNobody() {
    // In the child between fork and exec; a failure leaves it root, which the tests then notice.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(127);
}

// Whether "nobody" can start the built program: a build tree below a private folder (mktemp -d,
// /root) is out of its reach, and then the program runs as the user of the tests.
bool nobodyCanStartKavrix() {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(1);
        ::_exit(::access(KAVRIX_EXECUTABLE, X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runsAsNobody() {
    static const bool answer = ::geteuid() == 0 && nobodyCanStartKavrix();
    return answer;
}

}  // namespace

bool lockedFilesStayUnreadable() { return ::geteuid() != 0 || runsAsNobody(); }

KavrixRun runKavrix(const QStringList& arguments, const QString& workDir) {
    return runKavrixAt(QStringLiteral(KAVRIX_EXECUTABLE), arguments, workDir);
}

KavrixRun runKavrixAt(const QString& program, const QStringList& arguments, const QString& workDir) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The commands must not need a display.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // As a cron job or a service has it; the toolkit warns without one.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!workDir.isEmpty()) environment.insert(QStringLiteral("TMPDIR"), workDir);
    process.setProcessEnvironment(environment);
    if (runsAsNobody()) process.setChildProcessModifier(dropToNobody);
    if (!workDir.isEmpty()) process.setWorkingDirectory(workDir);
    process.start(program, arguments);
    if (!process.waitForFinished(static_cast<int>(std::chrono::milliseconds(kRunLimit).count()))) {
        process.kill();
        process.waitForFinished();
        throw std::runtime_error("Kavrix did not finish");
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

void openToEveryone(const QString& folder) {
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

}  // namespace kavrix::testing
