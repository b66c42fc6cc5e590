/*
 * Starts the vision engine as a child process with a time and memory limit, and words the message
 * for a failed start.
 */
#include "sources/vision_engine_process.h"

namespace kavrix {

std::string engineStartFailureMessage(const VisionEngineCommand& command) {
    return command.isStandalone ? "Optik okuma motoru başlatılamadı."
                                : "Python bulunamadı. Python 3 + opencv-python kurulu olmalı.";
}

QCoro::Task<ProcessOutcome> runVisionEngine(VisionEngineCommand command, VisionEngineRequest request,
                                            std::chrono::milliseconds timeLimit) {
    // PYTHONIOENCODING makes Python print UTF-8 whatever the locale, so Turkish text in the answer
    // survives. Time limit and address space cap travel with the request to runProcess.
    ProcessRequest process{
        .program = command.executable,
        .arguments = visionEngineArguments(command, request),
        .addedEnvironment = {{QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8")}},
        .timeLimit = timeLimit,
        .addressSpaceLimitBytes = kVisionEngineAddressSpaceLimit,
    };
    auto run = runProcess(std::move(process));
    co_return co_await run;
}

}  // namespace kavrix
