/*
 * Puts an identity doubt into one short phrase and gives identity fields their labels. Rival
 * values come first, then suspect positions, then a general phrase, so a doubt with candidates
 * does not show its columns.
 */
#include "identity_doubt_text.h"

#include <QStringList>

namespace kavrix {

namespace {

QString rivalGridsText(const std::vector<std::string>& candidates) {
    QStringList values;
    // An empty value is listed as "-" so that the list agrees with the count: "0123" and an empty
    // one give "2 ayrı alan okundu: 0123 / -".
    for (const std::string& value : candidates)
        values << (value.empty() ? QStringLiteral("-") : QString::fromStdString(value));
    return QStringLiteral("%1 ayrı alan okundu: %2").arg(candidates.size()).arg(values.join(QStringLiteral(" / ")));
}

QString positionsText(const IdentityDoubt& doubt) {
    QStringList positions;
    // Columns count from 0, the shown positions from 1: column 9 is shown as 10.
    for (const int column : doubt.suspectColumns) positions << QString::number(column + 1);
    const bool several = positions.size() > 1;
    const bool letters = doubt.kind == "studentName";
    const QString noun = letters ? (several ? QStringLiteral("harfler") : QStringLiteral("harf"))
                                 : (several ? QStringLiteral("haneler") : QStringLiteral("hane"));
    return QStringLiteral("Şüpheli %1: %2").arg(noun, positions.join(QStringLiteral(", ")));
}

}  // namespace

QString identityDoubtText(const IdentityDoubt& doubt) {
    if (!doubt.candidates.empty()) return rivalGridsText(doubt.candidates);
    if (doubt.columns > 1) return positionsText(doubt);
    return QStringLiteral("Okuma şüpheli");
}

QString identityFieldLabel(const std::string& kind) {
    if (kind == "studentNumber") return QStringLiteral("Öğrenci No");
    if (kind == "studentName") return QStringLiteral("Ad Soyad");
    if (kind == "booklet") return QStringLiteral("Kitapçık");
    // Any other kind ends here, so a new kind needs its own test above.
    return QStringLiteral("T.C. Kimlik");
}

}  // namespace kavrix
