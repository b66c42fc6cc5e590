// A stand-in for omr_vision_cli that answers what a test asks. The test writes a reply file
// "<input>.reply.json" beside the image ("<input>.page<N>.reply.json" for --page N,
// "<input>.count.reply.json" for --count-pages; the file named by FAKE_OMR_DEFAULT_REPLY when there
// is none):
//   {"stdoutLines": [...], "stderr": "...", "exitCode": 0, "hangMs": 0, "crash": false}
// Every call is appended as one JSON line to "<input>.calls.jsonl":
//   {"arguments": [...], "pythonIoEncoding": "...", "webhookToken": null, "addressSpaceLimit": N or null}
// so that a test can check the command line, the environment and the limits the engine was given.
#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kNoReplyExitCode = 97;

std::string valueOf(const std::vector<std::string>& arguments, const std::string& name) {
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == name) {
            return arguments[i + 1];
        }
    }
    return {};
}

// `request`: "page<N>", "count" or empty for the first page.
std::ifstream openReply(const std::string& inputPath, const std::string& request) {
    if (!request.empty()) {
        std::ifstream requestReply(inputPath + "." + request + ".reply.json");
        if (requestReply) {
            return requestReply;
        }
    }
    std::ifstream reply(inputPath + ".reply.json");
    const char* fallback = std::getenv("FAKE_OMR_DEFAULT_REPLY");
    if (!reply && fallback != nullptr) {
        return std::ifstream(fallback);
    }
    return reply;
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
        {"addressSpaceLimit",
         addressSpace.rlim_cur == RLIM_INFINITY ? nlohmann::json(nullptr) : nlohmann::json(addressSpace.rlim_cur)},
    };
    std::ofstream(inputPath + ".calls.jsonl", std::ios::app) << call.dump() << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string inputPath = valueOf(arguments, "--input");
    recordCall(inputPath, arguments);

    const bool countPages = std::find(arguments.begin(), arguments.end(), "--count-pages") != arguments.end();
    const std::string page = valueOf(arguments, "--page");
    std::ifstream replyFile = openReply(inputPath, countPages ? "count" : page.empty() ? "" : "page" + page);
    if (!replyFile) {
        std::cerr << "fake engine: no reply for " << inputPath << '\n';
        return kNoReplyExitCode;
    }
    const nlohmann::json reply = nlohmann::json::parse(replyFile);
    std::this_thread::sleep_for(std::chrono::milliseconds(reply.value("hangMs", 0)));
    if (reply.value("crash", false)) {
        std::abort();
    }
    for (const auto& line : reply.value("stdoutLines", nlohmann::json::array())) {
        std::cout << line.get<std::string>() << '\n';
    }
    std::cerr << reply.value("stderr", std::string());
    return reply.value("exitCode", 0);
}
