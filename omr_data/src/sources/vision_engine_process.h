#pragma once

#include "platform/process_runner.h"
#include "sources/vision_engine_request.h"

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace kavrix {

// An engine run that has not ended by then is killed and counts as failed, so a hung engine
// cannot stall a reading or a whole batch.
inline constexpr std::chrono::milliseconds kVisionEngineTimeLimit{std::chrono::seconds(120)};

// An engine's address space cap: a normal run stays far below it (a sample scan: 24 MB resident),
// so it only stops a file that makes the engine grow without end (four run at once in a batch).
// Sanitizer builds reserve terabytes of shadow memory up front and run uncapped.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::optional<std::uint64_t> kVisionEngineAddressSpaceLimit = std::nullopt;
#else
inline constexpr std::optional<std::uint64_t> kVisionEngineAddressSpaceLimit = std::uint64_t{2} << 30;
#endif

// What the operator reads when the engine cannot be started: the stand-alone engine is damaged,
// or python3 itself is missing.
std::string engineStartFailureMessage(const VisionEngineCommand& command);

// Starts the engine with PYTHONIOENCODING=utf-8 added to the inherited environment, within the
// time limit and the address space cap.
QCoro::Task<ProcessOutcome> runVisionEngine(VisionEngineCommand command, VisionEngineRequest request,
                                            std::chrono::milliseconds timeLimit);

}  // namespace kavrix
