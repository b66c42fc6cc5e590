/*
 * Checks how EngineStatus turns the answer of an injected probe into availability, a label and a
 * pill tone.
 */
#include <gtest/gtest.h>

#include "engine_status.h"
#include "pill_tone.h"

namespace kavrix {
namespace {

TEST(EngineStatus, SaysSoWhenNoEngineIsFound) {
    EngineStatus status([] { return false; });
    EXPECT_FALSE(status.available());
    EXPECT_EQ(status.label(), QStringLiteral("Motor yok"));
    EXPECT_EQ(status.tone(), PillTone::Warn);
}

TEST(EngineStatus, ReadyOnlyWithAnEngineAndLooksAgainOnRefresh) {
    bool installed = false;
    // The probe captures the flag by reference, so a later change shows at the next refresh.
    EngineStatus status([&] { return installed; });
    int notifications = 0;
    QObject::connect(&status, &EngineStatus::availableChanged, [&] { ++notifications; });
    installed = true;
    status.refresh();
    EXPECT_EQ(status.label(), QStringLiteral("Motor hazır"));
    EXPECT_EQ(status.tone(), PillTone::Ok);
    status.refresh();
    // The second refresh found the same answer and stayed silent.
    EXPECT_EQ(notifications, 1);
}

}  // namespace
}  // namespace kavrix
