#pragma once

#include <QQmlApplicationEngine>
#include <QString>

#include <cstdio>
#include <functional>
#include <vector>

namespace kavrix {

// A platform plug-in the application registers at start. `install` throws std::exception with a
// reason when the plug-in cannot be registered.
struct PlatformPlugin {
    QString name;
    std::function<void()> install;
};

// The native file selector (the Qt dialogs behind the platform dialog layer) and the image
// picker (the image formats the screens decode).
std::vector<PlatformPlugin> defaultPlatformPlugins(QQmlApplicationEngine& engine);

// Registers each plug-in; one that fails gets one line on `console` and the application goes on
// without it. Returns the number of failures.
int registerPlatformPlugins(const std::vector<PlatformPlugin>& plugins, std::FILE* console);

}  // namespace kavrix
