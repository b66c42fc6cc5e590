/*
 * Turns one engine request into the engine's command line. The command's own leading arguments
 * come first, then the input and output paths, then options added only where the request departs
 * from its defaults.
 */
#include "sources/vision_engine_request.h"

#include <algorithm>

namespace kavrix {
namespace {

// Four corners of x and y each. A corner list of another length is left out of the arguments, not
// reported.
constexpr std::size_t kCornerNumberCount = 8;
constexpr int kCornerDecimals = 5;

}  // namespace

QString engineCornersText(const std::vector<double>& corners) {
    QStringList numbers;
    for (const double value : corners) {
        // A corner at -0.02 is written as 0.00000. QString::number ignores the system locale, so
        // the decimal mark is a point and cannot be mistaken for the separating comma.
        numbers << QString::number(std::clamp(value, 0.0, 1.0), 'f', kCornerDecimals);
    }
    return numbers.join(QLatin1Char(','));
}

QStringList visionEngineArguments(const VisionEngineCommand& command, const VisionEngineRequest& request) {
    // Starts from a copy of the leading arguments, because python3 needs its script path ahead of
    // the script's options.
    QStringList arguments = command.arguments;
    arguments << QStringLiteral("--input") << request.imagePath << QStringLiteral("--out-dir") << request.outputDir;
    if (request.shape) {
        arguments << QStringLiteral("--questions") << QString::number(request.shape->questionCount)
                  << QStringLiteral("--choices") << QString::number(request.shape->choiceCount);
    }
    if (request.corners.size() == kCornerNumberCount) {
        arguments << QStringLiteral("--corners") << engineCornersText(request.corners);
    }
    if (request.page > 1) {
        arguments << QStringLiteral("--page") << QString::number(request.page);
    }
    if (!request.layoutPath.isEmpty()) {
        arguments << QStringLiteral("--layout") << request.layoutPath;
    }
    if (request.learnLayout) {
        arguments << QStringLiteral("--learn-layout");
    }
    if (request.detectOnly) {
        arguments << QStringLiteral("--detect-only");
    }
    if (request.countPages) {
        arguments << QStringLiteral("--count-pages");
    }
    if (command.isStandalone && request.concurrentRuns > 1) {
        arguments << QStringLiteral("--concurrent-runs") << QString::number(request.concurrentRuns);
    }
    return arguments;
}

}  // namespace kavrix
