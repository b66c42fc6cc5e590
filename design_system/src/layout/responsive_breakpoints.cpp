/*
 * Maps a window width to a layout, widest limit first: 1024 gives Desktop, 1023.5 Tablet, 599
 * Mobile.
 */
#include "responsive_breakpoints.h"

namespace kavrix {

KavrixLayoutSize::Value ResponsiveBreakpoints::sizeFor(double windowWidth) {
    if (windowWidth >= kDesktopMinWidth) return KavrixLayoutSize::Desktop;
    if (windowWidth >= kTabletMinWidth) return KavrixLayoutSize::Tablet;
    return KavrixLayoutSize::Mobile;
}

}  // namespace kavrix
