#pragma once

#include "cli_command_spec.h"

#include <QStringList>

namespace kavrix {

// `Kavrix scan KLASÖR`: reads a folder as the batch screen does, prints the progress and the
// results table, writes the exports asked for and posts them to a webhook.
const CliCommandSpec& scanCommandSpec();

// `arguments`: the program name, then what follows the word "scan". Needs a QCoreApplication.
int runScanCommand(const QStringList& arguments);

}  // namespace kavrix
