/*
 * Describes each start-up step as a named function and runs them in order, reporting the ones that
 * throw. A step signals failure only by an exception.
 */
#include "platform_plugins.h"

#include <QImageReader>

#include <exception>
#include <memory>
#include <stdexcept>

#include "platform/native_dialogs.h"
#include "qt_quick_dialogs.h"

namespace kavrix {

namespace {

// Sheet images come as JPEG or PNG from scanners and phones.
void requireImageFormats() {
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    // Stops at the first format missing, so the message names one even when both are absent.
    for (const char* format : {"jpeg", "png"}) {
        if (!formats.contains(format)) {
            throw std::runtime_error(QStringLiteral("%1 görüntüleri açılamıyor").arg(format).toStdString());
        }
    }
}

}  // namespace

// The first step keeps a reference to the engine, which must outlive the returned list.
std::vector<PlatformPlugin> defaultPlatformPlugins(QQmlApplicationEngine& engine) {
    return {
        {QStringLiteral("file_selector"),
         [&engine] {
             // Checked first: if this throws, the fallback is not set.
             QtQuickDialogs::requireDialogModule(engine);
             setNativeDialogsFallback(std::make_shared<QtQuickDialogs>(engine));
         }},
        {QStringLiteral("image_picker"), &requireImageFormats},
    };
}

int registerPlatformPlugins(const std::vector<PlatformPlugin>& plugins, std::FILE* console) {
    int failures = 0;
    for (const PlatformPlugin& plugin : plugins) {
        try {
            plugin.install();
        } catch (const std::exception& error) {
            ++failures;
            std::fprintf(console, "Kavrix: %s eklentisi kaydedilemedi: %s\n", qUtf8Printable(plugin.name),
                         error.what());
        }
    }
    return failures;
}

}  // namespace kavrix
