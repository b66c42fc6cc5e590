#pragma once

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace kavrix::testing {

// The application object that coroutine waits and the clipboard need (offscreen platform).
class ReviewScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance())
            return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "review_screens_test";
        static char* argv[] = {name, nullptr};
        // Never destroyed: tearing it down after the QML engine's own statics crashes at exit.
        new QGuiApplication(argc, argv);
    }
};

} // namespace kavrix::testing
