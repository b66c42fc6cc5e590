#pragma once

#include "cli_command_spec.h"

#include <QStringList>

namespace kavrix {

// `Kavrix read GÖRSEL`: reads one image with the single-image source and prints its mark JSON.
const CliCommandSpec& readCommandSpec();

// `arguments`: the program name, then what follows the word "read". Needs a QCoreApplication.
int runReadCommand(const QStringList& arguments);

}  // namespace kavrix
