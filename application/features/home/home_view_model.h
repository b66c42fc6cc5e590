#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QString>

#include "home_kpi_card_item.h"
#include "recent_result_row.h"
#include "store_listener.h"

namespace kavrix {

// The home dashboard's rules: the four key-figure cards, the card grid, the reading quality and
// the newest results. Everything follows the store.
class HomeViewModel : public StoreListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<HomeKpiCardItem> kpiCards READ kpiCards NOTIFY changed)
    Q_PROPERTY(int readinessTotal READ readinessTotal NOTIFY changed)
    Q_PROPERTY(int readinessClean READ readinessClean NOTIFY changed)
    Q_PROPERTY(double readinessRatio READ readinessRatio NOTIFY changed)
    Q_PROPERTY(QString readinessPercentText READ readinessPercentText NOTIFY changed)
    Q_PROPERTY(QString readinessLine READ readinessLine NOTIFY changed)
    Q_PROPERTY(QList<RecentResultRow> recentRows READ recentRows NOTIFY changed)
    Q_PROPERTY(bool hasRecent READ hasRecent NOTIFY changed)

public:
    static constexpr int kRecentCount = 6;
    static constexpr double kFourColumnMinWidth = 900;
    static constexpr double kGridGap = 14;

    using StoreListener::StoreListener;

    QList<HomeKpiCardItem> kpiCards() const;
    int readinessTotal() const;
    int readinessClean() const;
    double readinessRatio() const;
    QString readinessPercentText() const;
    QString readinessLine() const;
    QList<RecentResultRow> recentRows() const;
    bool hasRecent() const { return readinessTotal() > 0; }

    // The card grid: 4 columns from 900 px of available width, else 2.
    Q_INVOKABLE static int gridColumns(double availableWidth);
    Q_INVOKABLE static double cardWidth(double availableWidth);

    // Avatar letter: the first character of the trimmed name in upper case, "?" for a blank name.
    static QString avatarLetter(const QString& studentName);
    // Percent of clean sheets, halves rounded up.
    static int readinessPercent(int clean, int total);
};

}  // namespace kavrix
