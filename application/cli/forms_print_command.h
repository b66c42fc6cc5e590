#pragma once

#include "cli_command_spec.h"

#include <QStringList>

namespace kavrix {

// `Kavrix forms print`: the printable answer form of one of the store's templates, PDF or PNG.
const CliCommandSpec& formsPrintCommandSpec();

// `arguments`: the program name, then what follows "forms print". Needs a QGuiApplication (fonts).
int runFormsPrintCommand(const QStringList& arguments);

}  // namespace kavrix
