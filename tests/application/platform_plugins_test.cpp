/*
 * Checks that one plugin's exception is caught and reported on the given stream, that the plugins
 * after it still register, and that the return value counts the failures.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform_plugins.h"

namespace kavrix {
namespace {

std::string readAll(std::FILE* file) {
    // The stream stands at its end after the writing, and C requires a reposition before switching
    // from writing to reading.
    std::rewind(file);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, file)) text += buffer;
    return text;
}

TEST(PlatformPlugins, AFailingRegistrationPrintsOneLineAndTheOthersStillRegister) {
    bool secondRegistered = false;
    const std::vector<PlatformPlugin> plugins = {
        {QStringLiteral("file_selector"), [] { throw std::runtime_error("yok"); }},
        {QStringLiteral("image_picker"), [&] { secondRegistered = true; }},
    };
    std::FILE* console = std::tmpfile();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(registerPlatformPlugins(plugins, console), 1);
    EXPECT_TRUE(secondRegistered);
    EXPECT_EQ(readAll(console), "Kavrix: file_selector eklentisi kaydedilemedi: yok\n");
    std::fclose(console);
}

}  // namespace
}  // namespace kavrix
