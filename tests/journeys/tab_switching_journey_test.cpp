#include "journey_test.h"

#include <QString>

#include <vector>

namespace kavrix::testing {
namespace {

struct TabStop {
    int index;
    QString text;  // shown by that tab's screen alone
};

// Left from "Özet" and back to it, so every tab is entered from another.
const std::vector<TabStop> kTabStops = {
    {1, QStringLiteral("Yeni Anahtar")},
    {2, QStringLiteral("Henüz okunan kağıt yok")},
    {3, QStringLiteral("GÖRÜNÜM")},
    {0, QStringLiteral("Optik okuma durumunuza genel bakış")},
};

struct TabLayout {
    const char* name;
    QSize size;
    QString tabPrefix;  // the sidebar's items on a wide window, the footer's tabs on a narrow one
};

void PrintTo(const TabLayout& layout, std::ostream* out) { *out << layout.name; }

class TabSwitchingJourney : public JourneyTest, public ::testing::WithParamInterface<TabLayout> {};

TEST_P(TabSwitchingJourney, EveryTabShowsItsScreen) {
    open(GetParam().size);
    for (const TabStop& stop : kTabStops) {
        _app->click(GetParam().tabPrefix + QString::number(stop.index));
        EXPECT_TRUE(_app->waitShown(stop.text)) << "tab " << stop.index;
        for (const TabStop& other : kTabStops) {
            if (other.index != stop.index) {
                EXPECT_FALSE(_app->shows(other.text)) << "tab " << stop.index << " also shows tab " << other.index;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TabSwitchingJourney,
                         ::testing::Values(TabLayout{"wide", {1280, 800}, QStringLiteral("sidebarItem")},
                                           TabLayout{"tablet", {800, 800}, QStringLiteral("tab")},
                                           TabLayout{"narrow", {420, 800}, QStringLiteral("tab")}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::testing

namespace kavrix::testing {
namespace {

class LayoutSwitchJourney : public JourneyTest {};

// Crossing the desktop breakpoint swaps the sidebar for the footer (and back) on the same tab.
TEST_F(LayoutSwitchJourney, ResizingAcrossTheBreakpointKeepsTheTab) {
    open({1280, 800});
    _app->click(QStringLiteral("sidebarItem3"));
    ASSERT_TRUE(_app->waitShown(QStringLiteral("GÖRÜNÜM")));
    _app->resize({700, 800});
    EXPECT_NE(_app->waitFor(QStringLiteral("tab3")), nullptr);
    EXPECT_EQ(_app->find(QStringLiteral("sidebarItem3")), nullptr);
    EXPECT_TRUE(_app->shows(QStringLiteral("GÖRÜNÜM")));
    _app->click(QStringLiteral("tab1"));
    ASSERT_TRUE(_app->waitShown(QStringLiteral("Yeni Anahtar")));
    _app->resize({1280, 800});
    EXPECT_NE(_app->waitFor(QStringLiteral("sidebarItem1")), nullptr);
    EXPECT_TRUE(_app->shows(QStringLiteral("Yeni Anahtar")));
}

}  // namespace
}  // namespace kavrix::testing
