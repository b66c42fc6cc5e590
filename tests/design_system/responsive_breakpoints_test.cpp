/*
 * Checks that window width alone picks the layout: 1024 is already Desktop and 600 already Tablet,
 * while fractional widths just below, such as 1023.5 and 599.9, get the smaller layout.
 */
#include <gtest/gtest.h>

#include "responsive_breakpoints.h"

namespace kavrix {
namespace {

TEST(ResponsiveBreakpoints, ChoosesTheLayoutByWindowWidthOnly) {
    const struct {
        double width;
        KavrixLayoutSize::Value size;
    } cases[] = {
        {1440, KavrixLayoutSize::Desktop}, {1024, KavrixLayoutSize::Desktop}, {1023.5, KavrixLayoutSize::Tablet},
        {600, KavrixLayoutSize::Tablet},   {599.9, KavrixLayoutSize::Mobile}, {0, KavrixLayoutSize::Mobile},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResponsiveBreakpoints::sizeFor(c.width), c.size) << "width " << c.width;
    }
}

}  // namespace
}  // namespace kavrix
