/*
 * Turns the store's results and totals into the texts, ratios and rows of the home dashboard. The
 * class keeps no copy of the data: each getter asks the store again, and the readiness getters
 * build on readinessTotal() and readinessClean(), so the ring, the percent and the line agree.
 * Without a store the counts are 0 and the list of recent rows is empty. The card grid, the
 * percent and the avatar letter are static calculations that need no store.
 */
#include "home_view_model.h"

#include <cmath>

#include "pill_tone.h"

namespace kavrix {

namespace {

// The sparklines show a fixed trend; they do not follow the data.
const QList<double> kScannedTrend{2, 3, 3, 5, 4, 7, 8};
const QList<double> kSpeedTrend{6, 5, 5, 4, 4, 3, 3};
const QList<double> kMarksTrend{1, 2, 4, 4, 6, 7, 9};
const QList<double> kSuspectTrend{3, 4, 2, 3, 2, 1, 1};

// Titles hold Turkish letters and are read as UTF-8; the icon and accent names are plain ASCII
// words, for which Latin-1 is enough.
HomeKpiCardItem card(const char* title, const char* icon, const char* accent, const QString& value,
                     const QString& subtitle, const QList<double>& trend) {
    return {.title = QString::fromUtf8(title),
            .icon = QString::fromLatin1(icon),
            .accent = QString::fromLatin1(accent),
            .value = value,
            .subtitle = subtitle,
            .trend = trend};
}

}  // namespace

// The scanned and marks cards choose their subtitle by the number of results, so an empty store
// shows a waiting text; the suspect card changes both its accent and its subtitle as soon as one
// suspect exists.
QList<HomeKpiCardItem> HomeViewModel::kpiCards() const {
    const int n = readinessTotal();
    int synced = 0;
    if (store()) {
        for (const SheetResultPtr& result : store()->results()) synced += result->synced ? 1 : 0;
    }
    const int suspects = store() ? store()->suspectCount() : 0;
    const int averageMs = store() ? store()->averageProcessingMs() : 0;
    const int marks = store() ? store()->totalMarks() : 0;
    return {
        card("Bugün Okunan", "documentScanner", "primary", QString::number(n),
             n > 0 ? QStringLiteral("%1 aktarıldı").arg(synced) : QStringLiteral("Tarama bekleniyor"), kScannedTrend),
        card("Ortalama Hız", "speed", "accent", QStringLiteral("%1 ms").arg(averageMs),
             QStringLiteral("Isolate havuzu"), kSpeedTrend),
        card("Toplam İşaret", "radioChecked", "success", QString::number(marks),
             n > 0 ? QStringLiteral("Doğrudan okuma") : QStringLiteral("İşaret bekleniyor"), kMarksTrend),
        card("Şüpheli İşaret", "warning", suspects > 0 ? "warning" : "success", QString::number(suspects),
             suspects > 0 ? QStringLiteral("Kontrol bekliyor") : QStringLiteral("Temiz"), kSuspectTrend),
    };
}

int HomeViewModel::readinessTotal() const { return store() ? store()->resultCount() : 0; }

// The total is already 0 without a store, but the suspect count needs the store itself, hence the
// check here.
int HomeViewModel::readinessClean() const { return store() ? readinessTotal() - store()->suspectCount() : 0; }

// No sheets count as fully clean: the ratio is 1.0, which also avoids dividing by zero and matches
// the 100 of readinessPercent().
double HomeViewModel::readinessRatio() const {
    const int total = readinessTotal();
    return total == 0 ? 1.0 : static_cast<double>(readinessClean()) / total;
}

// Adding 0.5 before floor rounds to the nearest whole: 1 of 8 is 12.5 and gives 13, 2 of 3 is
// 66.67 and gives 67.
int HomeViewModel::readinessPercent(int clean, int total) {
    if (total == 0) return 100;
    return static_cast<int>(std::floor(100.0 * clean / total + 0.5));
}

// The first % is literal and %1 is the placeholder, so 67 reads "%67", with the sign in front as
// Turkish writes it.
QString HomeViewModel::readinessPercentText() const {
    return QStringLiteral("%%1").arg(readinessPercent(readinessClean(), readinessTotal()));
}

QString HomeViewModel::readinessLine() const {
    const int total = readinessTotal();
    if (total == 0) return QStringLiteral("Doğrudan okuma için hazır");
    return QStringLiteral("%1 / %2 kâğıt temiz okundu").arg(readinessClean()).arg(total);
}

QString HomeViewModel::avatarLetter(const QString& studentName) {
    const QString name = studentName.trimmed();
    if (name.isEmpty()) return QStringLiteral("?");
    // A letter outside the basic plane is two UTF-16 units; keep it whole.
    const int length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

// Takes the first results in the store's own order, at most kRecentCount of them; nothing is
// sorted here.
QList<RecentResultRow> HomeViewModel::recentRows() const {
    QList<RecentResultRow> rows;
    if (!store()) return rows;
    const SheetResultList results = store()->results();
    const std::size_t count = std::min<std::size_t>(results.size(), kRecentCount);
    for (std::size_t i = 0; i < count; ++i) {
        const OmrSheetResult& result = *results[i];
        const QString name = QString::fromStdString(result.studentName);
        const bool suspect = result.hasSuspects();
        // A suspect sheet shows as suspect even when it is already synced, so the need for a check
        // is not hidden by the transfer.
        const QString pill = suspect         ? QStringLiteral("Şüpheli")
                             : result.synced ? QStringLiteral("Aktarıldı")
                                             : QStringLiteral("Okundu");
        rows.append({
            .resultId = QString::fromStdString(result.id),
            .avatar = avatarLetter(name),
            .title = name,
            .subtitle = QStringLiteral("Kitapçık %1 · %2 işaretli · %3 boş")
                            .arg(QString::fromStdString(result.booklet))
                            .arg(result.markedCount())
                            .arg(result.emptyCount()),
            .pillLabel = pill,
            .pillTone = suspect ? PillTone::Warn : PillTone::Ok,
        });
    }
    return rows;
}

int HomeViewModel::gridColumns(double availableWidth) { return availableWidth >= kFourColumnMinWidth ? 4 : 2; }

// Gaps lie only between cards, one fewer than the columns: 900 px gives (900 - 3 * 14) / 4 =
// 214.5, and 600 px gives (600 - 14) / 2 = 293.
double HomeViewModel::cardWidth(double availableWidth) {
    const int columns = gridColumns(availableWidth);
    return (availableWidth - (columns - 1) * kGridGap) / columns;
}

}  // namespace kavrix
