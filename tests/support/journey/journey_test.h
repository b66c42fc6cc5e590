#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "journey_window.h"

namespace kavrix::testing {

// A journey through the real window at one size; it fails when Qt reported any warning or
// script error on the way.
class JourneyTest : public ::testing::Test {
protected:
    void open(QSize size) { _app = std::make_unique<JourneyWindow>(size); }

    void TearDown() override {
        _app.reset();
        EXPECT_TRUE(_warnings.messages().isEmpty()) << "Qt reported:\n"
                                                    << _warnings.messages().join(QLatin1Char('\n')).toStdString();
    }

    WarningRecorder _warnings;
    std::unique_ptr<JourneyWindow> _app;
};

}  // namespace kavrix::testing
