#pragma once

#include <QString>

namespace kavrix {

// Every command with its options, for `Kavrix --help`.
QString generalHelpText();
// The command lines alone, shown after a wrong command.
QString generalUsageText();

}  // namespace kavrix
