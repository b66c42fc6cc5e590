#pragma once

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace kavrix::testing {

// The application object that coroutine waits, workers and images need (offscreen platform).
class ReviewApplicationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "review_b_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt Quick's own clean-up at exit must not run after the application object.
    new QGuiApplication(argc, argv);
  }
};

}  // namespace kavrix::testing
