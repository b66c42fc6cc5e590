/*
 * Starts a program with posix_spawn, collects its standard output through a pipe and measures what
 * the run cost. The steps depend on their order: the parent drops its write end, reads until end
 * of file, and only then reaps the child. A pipe or spawn failure returns the defaults, with exit
 * code -1 and zero times.
 */
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace kavrix::bench {

ChildRun runChild(const std::string& program, const std::vector<std::string>& args, const std::string& errorPath) {
    ChildRun run;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string errorTarget = errorPath.empty() ? "/dev/null" : errorPath;
    // O_TRUNC empties the file at each run, so it holds the errors of the latest child only.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorTarget.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed before reading, since read reports end of file only once no
    // write end is open.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned == 0) {
        char buffer[4096];
        // Reading comes before wait4: a child that fills the pipe blocks until someone reads, and
        // waiting first would hang both.
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            run.out.append(buffer, static_cast<size_t>(n));
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // A child ended by a signal has no exit status and gets -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.maxRssKb = usage.ru_maxrss;
        const auto ms = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
        };
        run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    }
    ::close(pipeFds[0]);
    return run;
}

}  // namespace kavrix::bench
