#pragma once

#include "platform/process_runner.h"
#include "sources/vision_engine_request.h"

#include <QCoroTask>

#include <chrono>
#include <string>

namespace kavrix {

// An engine run that has not ended by then is killed and counts as failed, so a hung engine
// cannot stall a reading or a whole batch.
inline constexpr std::chrono::milliseconds kVisionEngineTimeLimit{std::chrono::seconds(120)};

// What the operator reads when the engine cannot be started: the stand-alone engine is damaged,
// or python3 itself is missing.
std::string engineStartFailureMessage(const VisionEngineCommand& command);

// Starts the engine with PYTHONIOENCODING=utf-8 added to the inherited environment.
QCoro::Task<ProcessOutcome> runVisionEngine(VisionEngineCommand command, VisionEngineRequest request,
                                            std::chrono::milliseconds timeLimit);

} // namespace kavrix
