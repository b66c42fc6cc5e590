/*
 * Turns the words of a command line into checked settings for one engine run, or into an error
 * that says what was wrong. One pass goes from left to right: switches set a flag, the other
 * options take the next word as their value, and small parsers that return nothing on bad text
 * turn values into numbers. The first bad word ends the parse. What depends on several options
 * together is checked after the pass, so options may come in any order, and a repeated one
 * overwrites its earlier value.
 */
#include "omr_engine/cli_arguments.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace kavrix::engine {
namespace {

// The whole text must be one integer: "12" gives 12, while "12a", " 12", "+12" and a number too
// large for an int give nothing. A minus sign parses, so callers check the range.
std::optional<int> parseInteger(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> parseReal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Comparing the end pointer refuses trailing text such as "0.5x". The finite check refuses
    // "nan", "inf" and overflows such as "1e999", which strtod accepts.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Takes exactly eight fractions from 0 to 1, or gives nothing.
std::optional<std::array<double, 8>> parseCorners(const std::string& text) {
    std::array<double, 8> values{};
    size_t start = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t comma = text.find(',', start);
        const bool last = i + 1 == values.size();
        // A comma must follow each number but the eighth. With seven numbers the search at i = 6
        // finds no comma, with nine it finds one at i = 7, and both are refused.
        if (last != (comma == std::string::npos)) return std::nullopt;
        const auto number = parseReal(text.substr(start, last ? std::string::npos : comma - start));
        if (!number || *number < 0.0 || *number > 1.0) return std::nullopt;
        values[i] = *number;
        start = comma + 1;
    }
    return values;
}

}  // namespace

std::string usageText() {
    return "usage: omr_vision_cli --input FILE --out-dir DIR [--questions N] [--choices N]"
           " [--corners x0,y0,x1,y1,x2,y2,x3,y3] [--page N] [--detect-only]"
           " [--count-pages]"
           " [--learn-layout | --layout FILE] [--concurrent-runs N] | --version";
}

std::variant<ParsedCommandLine, CliError> parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    CliArguments& out = parsed.arguments;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Returns at once, so neither --input nor --out-dir is needed, but an error in an earlier
        // word still wins.
        if (name == "--version") return ParsedCommandLine{CliAction::printVersion, {}};
        if (name == "--help" || name == "-h") return ParsedCommandLine{CliAction::printHelp, {}};
        if (name == "--detect-only") {
            out.detectOnly = true;
            continue;
        }
        if (name == "--count-pages") {
            out.countPages = true;
            continue;
        }
        if (name == "--learn-layout") {
            out.learnLayout = true;
            continue;
        }
        // Keep these names in step with the chain below: its last branch has no test of its own
        // and would read a name added only here as corners.
        const bool takesValue = name == "--input" || name == "--out-dir" || name == "--questions" ||
                                name == "--choices" || name == "--corners" || name == "--page" || name == "--layout" ||
                                name == "--concurrent-runs";
        if (!takesValue) return CliError{"unknown argument: " + name};
        if (i + 1 >= args.size()) return CliError{"missing value after " + name};
        const std::string& value = args[++i];
        if (name == "--input") {
            out.inputPath = value;
        } else if (name == "--out-dir") {
            out.outDir = value;
        } else if (name == "--questions") {
            const auto n = parseInteger(value);
            // Zero is refused because the engine run takes a count of 0 to mean that none was
            // given.
            if (!n || *n < 1 || *n > maxQuestionCount)
                return CliError{"--questions must be a whole number from 1 to " + std::to_string(maxQuestionCount) +
                                ": " + value};
            out.questions = *n;
        } else if (name == "--choices") {
            const auto n = parseInteger(value);
            if (!n || *n < minChoiceCount || *n > maxChoiceCount)
                return CliError{"--choices must be a whole number from " + std::to_string(minChoiceCount) + " to " +
                                std::to_string(maxChoiceCount) + ": " + value};
            out.choices = *n;
        } else if (name == "--layout") {
            // An empty path would pass for no layout at all, since the run tests the path for
            // emptiness.
            if (value.empty()) return CliError{"--layout needs a file"};
            out.layoutPath = value;
        } else if (name == "--page") {
            const auto n = parseInteger(value);
            if (!n || *n < 1 || *n > maxPageNumber)
                return CliError{"--page must be a whole number from 1 to " + std::to_string(maxPageNumber) + ": " +
                                value};
            out.page = *n;
        } else if (name == "--concurrent-runs") {
            const auto n = parseInteger(value);
            if (!n || *n < 1 || *n > maxConcurrentRuns)
                return CliError{"--concurrent-runs must be a whole number from 1 to " +
                                std::to_string(maxConcurrentRuns) + ": " + value};
            out.concurrentRuns = *n;
        } else {
            out.corners = parseCorners(value);
            if (!out.corners) return CliError{"--corners needs eight numbers from 0 to 1 separated by ',': " + value};
        }
    }
    // An empty value given to either option is caught here too.
    if (out.inputPath.empty()) return CliError{"--input is required"};
    if (out.outDir.empty()) return CliError{"--out-dir is required"};
    if (out.learnLayout && (!out.layoutPath.empty() || out.detectOnly))
        return CliError{"--learn-layout finds the layout itself: it takes neither --layout nor --detect-only"};
    return parsed;
}

}  // namespace kavrix::engine
