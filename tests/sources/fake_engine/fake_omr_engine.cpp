// A stand-in for omr_vision_cli that answers what a test asks. The test writes a reply file
// "<input>.reply.json" beside the image:
//   {"stdoutLines": [...], "stderr": "...", "exitCode": 0, "hangMs": 0}
// Every call is appended as one JSON line to "<input>.calls.jsonl":
//   {"arguments": [...], "pythonIoEncoding": "...", "webhookToken": null, "addressSpaceLimit": N or null}
// so that a test can check the command line, the environment and the limits the engine was given.
#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kNoReplyExitCode = 97;

std::string inputPathOf(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--input") {
            return arguments[i + 1];
        }
    }
    return {};
}

void recordCall(const std::string& inputPath, const std::vector<std::string>& arguments) {
    const char* encoding = std::getenv("PYTHONIOENCODING");
    const char* token = std::getenv("KAVRIX_WEBHOOK_TOKEN");
    rlimit addressSpace{};
    ::getrlimit(RLIMIT_AS, &addressSpace);
    const nlohmann::json call = {
        {"arguments", arguments},
        {"pythonIoEncoding", encoding ? encoding : ""},
        {"webhookToken", token ? nlohmann::json(token) : nlohmann::json(nullptr)},
        {"addressSpaceLimit", addressSpace.rlim_cur == RLIM_INFINITY ? nlohmann::json(nullptr)
                                                                     : nlohmann::json(addressSpace.rlim_cur)},
    };
    std::ofstream(inputPath + ".calls.jsonl", std::ios::app) << call.dump() << '\n';
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string inputPath = inputPathOf(arguments);
    recordCall(inputPath, arguments);

    std::ifstream replyFile(inputPath + ".reply.json");
    if (!replyFile) {
        std::cerr << "fake engine: no reply for " << inputPath << '\n';
        return kNoReplyExitCode;
    }
    const nlohmann::json reply = nlohmann::json::parse(replyFile);
    std::this_thread::sleep_for(std::chrono::milliseconds(reply.value("hangMs", 0)));
    for (const auto& line : reply.value("stdoutLines", nlohmann::json::array())) {
        std::cout << line.get<std::string>() << '\n';
    }
    std::cerr << reply.value("stderr", std::string());
    return reply.value("exitCode", 0);
}
