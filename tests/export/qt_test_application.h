#pragma once

#include <QCoreApplication>

namespace kavrix::testing {

// Coroutines, child processes and worker futures need a Qt application object; one per test binary.
inline void ensureQtApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "export_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

} // namespace kavrix::testing
