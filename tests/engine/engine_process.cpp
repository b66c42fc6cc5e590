/*
 * Starts a program, waits for it to end and hands back its exit code and both output streams as
 * text. The child writes into two temporary files, which are read and removed only after it has
 * ended, so long output cannot block it as a full pipe would. From that result the last non-blank
 * line is taken: as JSON from standard output, as plain text from standard error.
 */
#include "engine_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace kavrix::engine::testing {
namespace {

std::string readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> nonEmptyLines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);
    return lines;
}

}  // namespace

nlohmann::json ProcessRun::answer() const {
    const auto lines = nonEmptyLines(out);
    if (lines.empty()) return nullptr;
    return nlohmann::json::parse(lines.back(), nullptr, false);
}

std::string ProcessRun::lastErrorLine() const {
    const auto lines = nonEmptyLines(err);
    return lines.empty() ? std::string() : lines.back();
}

std::string enginePath() { return KAVRIX_ENGINE_EXECUTABLE; }

std::filesystem::path processTempDir(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
}

ProcessRun runProcess(const std::string& program, const std::vector<std::string>& args) {
    static int counter = 0;
    const auto base = std::filesystem::temp_directory_path() /
                      ("engine_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    const std::string outPath = base.string() + ".out", errPath = base.string() + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The pointers borrow from `program` and `args`, which outlive the call; the casts are there
    // only because the interface wants char*.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    ProcessRun run;
    // There is no PATH search, so `program` has to be a path. If the start fails, exitCode keeps
    // its initial -1.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A death by signal becomes 128 plus its number, as in a shell: a segmentation fault, 11
        // on Linux, gives 139 and cannot pass for a normal 0.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = readWhole(outPath);
    run.err = readWhole(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return run;
}

}  // namespace kavrix::engine::testing
