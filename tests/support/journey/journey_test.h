#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "journey_window.h"

namespace kavrix::testing {

// A journey through the real window at one size; it fails when Qt reported any warning or
// script error on the way.
class JourneyTest : public ::testing::Test {
 protected:
  void open(QSize size) { app = std::make_unique<JourneyWindow>(size); }

  void TearDown() override {
    app.reset();
    EXPECT_TRUE(warnings.messages().isEmpty())
        << "Qt reported:\n" << warnings.messages().join(QLatin1Char('\n')).toStdString();
  }

  WarningRecorder warnings;
  std::unique_ptr<JourneyWindow> app;
};

}  // namespace kavrix::testing
