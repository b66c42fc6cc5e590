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
    app->click(GetParam().tabPrefix + QString::number(stop.index));
    EXPECT_TRUE(app->waitShown(stop.text)) << "tab " << stop.index;
    for (const TabStop& other : kTabStops) {
      if (other.index != stop.index) {
        EXPECT_FALSE(app->shows(other.text)) << "tab " << stop.index << " also shows tab " << other.index;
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
