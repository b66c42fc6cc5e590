#pragma once

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace kavrix::testing {

// A fixture with the application object that coroutine waits and workers need.
class EventLoopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "scan_screens_test";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
    }
};

// Holds a fake's step back until the test opens it, to act while the step is running.
class Gate : public QObject {
    Q_OBJECT
public:
    void open() { emit opened(); }
signals:
    void opened();
};

} // namespace kavrix::testing
