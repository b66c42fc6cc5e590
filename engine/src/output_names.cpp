/*
 * Hands out file names inside one output folder and checks beforehand that the folder can be
 * written to. Process id and creation time in the stem keep instances apart, and a counter
 * separates the names of one instance. Each path is remembered when it is handed out, so a later
 * cleanup can delete them together.
 */
#include "omr_engine/output_names.h"

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace kavrix::engine {

OutputNames::OutputNames(std::string outDir) : _outDir(std::move(outDir)) {
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    _stem = "vis_" + std::to_string(::getpid()) + "_" + std::to_string(micros);
}

std::string OutputNames::next(const std::string& kind, const std::string& extension) {
    // The counter rises before use, so a first call with "page" and ".png" ends in "_1_page.png".
    const std::string name = _stem + "_" + std::to_string(++_counter) + "_" + kind + extension;
    _handedOut.push_back((std::filesystem::path(_outDir) / name).string());
    return _handedOut.back();
}

void OutputNames::removeHandedOut() const {
    for (const std::string& path : _handedOut) {
        // A path that was handed out but not written, or is already gone, does not stop the loop.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
}

std::string prepareOutputDir(const std::string& outDir) {
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (error) return "cannot create the output folder " + outDir + ": " + error.message();
    if (!std::filesystem::is_directory(outDir, error)) return "the output path is not a folder: " + outDir;
    // Creating the folder can succeed where writing into it does not (read-only mounts, modes).
    const std::string probe = OutputNames(outDir).next("probe", ".tmp");
    {
        std::ofstream file(probe, std::ios::binary);
        if (!file) return "cannot write into the output folder " + outDir;
    }
    std::filesystem::remove(probe, error);
    // An empty string means success; other returns carry the message.
    return {};
}

}  // namespace kavrix::engine
