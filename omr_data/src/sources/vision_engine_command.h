#pragma once

#include <QString>
#include <QStringList>

namespace kavrix {

// How to start the vision engine: the stand-alone executable, or python3 with the script.
struct VisionEngineCommand {
    // Absolute path of the stand-alone executable, or "python3".
    QString executable;
    // Placed before the reading arguments: empty, or [absolute script path] for python3.
    QStringList arguments;
    // Selects the start-failure message shown to the operator.
    bool isStandalone = false;

    bool operator==(const VisionEngineCommand&) const = default;
};

}  // namespace kavrix
