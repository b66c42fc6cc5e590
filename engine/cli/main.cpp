// omr_vision_cli: reads one answer-sheet image and prints one JSON object as its last line.
#include "omr_engine/cli_arguments.h"
#include "omr_engine/engine_run.h"
#include "omr_engine/huge_page_heap.h"
#include "omr_engine/output_names.h"
#include "omr_engine/stage_times.h"

#include <opencv2/core/utility.hpp>

#include <malloc.h>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Exit codes of runs that produced no answer; the last line of standard error says why.
constexpr int exitBadArguments = 2;
constexpr int exitCannotWrite = 3;
constexpr int exitInternalError = 4;

// Blocks up to this size come from the heap and stay there when freed: a 100-megapixel grey image.
constexpr int heapBlockLimit = 128 << 20;
// Heap backed by large pages: more than a run of a 12-megapixel photo fills, less than the
// trim threshold (which would hand it back).
constexpr std::size_t hugePageReserve = std::size_t{96} << 20;

constexpr const char* stageTimesVariable = "KAVRIX_STAGE_TIMES";
constexpr const char* pdfModuleName = "libomr_pdf_raster.so";

std::string pdfModulePath() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path(".") : self.parent_path()).append(pdfModuleName).string();
}

int fail(int code, const std::string& reason) {
    std::cerr << "omr_vision_cli: " << reason << '\n';
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kavrix::engine;
    stage_times::start();
    // A run allocates and frees image-sized buffers stage after stage; keeping freed memory in
    // the heap instead of handing it back to the kernel spares the page faults of refilling it.
    ::mallopt(M_MMAP_THRESHOLD, heapBlockLimit);
    ::mallopt(M_TRIM_THRESHOLD, heapBlockLimit);
    // The run's helper threads allocate from that same heap: an arena of their own would fault
    // in fresh pages for every image they draw.
    ::mallopt(M_ARENA_MAX, 1);
    reserveHugePageHeap(hugePageReserve);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = parseCommandLine(args);
    if (const auto* error = std::get_if<CliError>(&parsed)) {
        std::cerr << usageText() << '\n';
        return fail(exitBadArguments, error->reason);
    }
    const ParsedCommandLine& command = std::get<ParsedCommandLine>(parsed);
    if (command.action == CliAction::printVersion) {
        std::cout << engineVersionText << '\n';
        return 0;
    }
    if (command.action == CliAction::printHelp) {
        std::cout << usageText() << '\n';
        return 0;
    }
    // One image per process and four processes at once: OpenCV's worker threads would only
    // spin against each other.
    cv::setNumThreads(0);
    if (const std::string problem = prepareOutputDir(command.arguments.outDir); !problem.empty())
        return fail(exitCannotWrite, problem);
    try {
        const auto answer = runEngine(command.arguments, {pdfModulePath(), std::thread::hardware_concurrency()});
        std::cout << answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
        stage_times::lap("answer");
        // For the benchmarks: where the run's time went.
        if (std::getenv(stageTimesVariable)) std::cerr << "stage-times " << stage_times::summary() << '\n';
        // Every file is closed and the answer flushed: the libraries' teardown (a few ms of every
        // run) has nothing left to do for us.
        std::cout.flush();
        std::_Exit(0);
    } catch (const std::runtime_error& error) {
        return fail(exitCannotWrite, error.what());
    } catch (const std::exception& error) {
        return fail(exitInternalError, std::string("internal error: ") + error.what());
    }
}
