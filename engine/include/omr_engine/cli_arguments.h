#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kavrix::engine {

inline constexpr const char* engineVersionText = "omr_vision_cli v1.0.6";

// Question and choice counts the engine accepts on its command line.
inline constexpr int maxQuestionCount = 1000;
inline constexpr int minChoiceCount = 2;
// Forms print up to six choices (A-F); the answer names a choice by its index, whatever the count.
inline constexpr int maxChoiceCount = 6;
// A page number beyond any scanner's stack.
inline constexpr int maxPageNumber = 100000;
// Engine runs a caller may keep going at once on one machine.
inline constexpr int maxConcurrentRuns = 1024;

// The command line of one run, checked.
struct CliArguments {
    std::string inputPath;
    std::string outDir;
    int questions = 0;  // 0: as many as the form holds
    int choices = 0;    // 0: as the form says (5 when nothing says otherwise)
    // Paper quad given by the operator: fractions of the preview, TL, TR, BR, BL as x, y pairs.
    std::optional<std::array<double, 8>> corners;
    bool detectOnly = false;
    // Only tell the document's page count (reads no page): a caller whose first page ended the
    // engine without an answer still learns how many pages follow.
    bool countPages = false;
    // 1-based page of a multi-page PDF or TIFF.
    int page = 1;
    // Also write the layout found on this sheet to a form layout file (its path in "layoutPath").
    bool learnLayout = false;
    // A form layout file learned earlier: the sheet is registered to it instead of searched.
    std::string layoutPath;
    // Engine runs the caller keeps going at once on this machine, this one among them: a run
    // hands work to a helper thread only where a processor is left idle for it.
    int concurrentRuns = 1;
};

enum class CliAction { run, printVersion, printHelp };

struct ParsedCommandLine {
    CliAction action = CliAction::run;
    CliArguments arguments;
};

// A command line that cannot be run; `reason` is one readable line.
struct CliError {
    std::string reason;
};

std::variant<ParsedCommandLine, CliError> parseCommandLine(const std::vector<std::string>& args);

std::string usageText();

}  // namespace kavrix::engine
