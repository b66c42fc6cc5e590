#pragma once

#include "cli_command_spec.h"

#include <QStringList>

namespace kavrix {

// `Kavrix layout learn GÖRSEL`: finds the layout of the form on one sheet with the engine and
// writes it as a form layout file, which `Kavrix scan --layout` reads every later sheet against.
const CliCommandSpec& layoutLearnCommandSpec();

// `arguments`: the program name, then what follows "layout learn". Needs a QCoreApplication.
int runLayoutLearnCommand(const QStringList& arguments);

}  // namespace kavrix
