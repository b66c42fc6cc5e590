#pragma once

#include <QString>

#include "journey_window.h"

namespace kavrix::testing {

inline bool isWide(const JourneyWindow& app) { return app.window()->width() >= 1024; }

// The scan hub from the sidebar's engine card on a wide window, from the footer's centre button
// on a narrow one.
inline void openScanHub(JourneyWindow& app) {
    app.click(isWide(app) ? QStringLiteral("startScanButton") : QStringLiteral("scanButton"));
}

// Scan hub → "Klasör" → "Test Klasörü", until the run has finished.
inline bool readSampleFolder(JourneyWindow& app) {
    openScanHub(app);
    app.click(QStringLiteral("scanHubFolder"));
    app.click(QStringLiteral("sampleFolderButton"));
    return app.waitShown(QStringLiteral("Tamamlandı ✓"), 60000);
}

inline void selectTab(JourneyWindow& app, int index) {
    app.click((isWide(app) ? QStringLiteral("sidebarItem") : QStringLiteral("tab")) + QString::number(index));
}

}  // namespace kavrix::testing
