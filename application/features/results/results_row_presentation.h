#pragma once

#include "entities/omr_sheet_result.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <string>
#include <vector>

namespace kavrix {

// Which results the list keeps.
enum class ResultsFilter { all, ok, suspect };

bool resultsFilterKeeps(ResultsFilter filter, const OmrSheetResult& result);

// The theme token a booklet is drawn in ("primary" for A, "accent" for B, "warning" for C,
// "success" for D, else "textMuted"), whatever its case.
QString bookletToneName(const std::string& booklet);
// The text of the square booklet badge: the booklet, or "?" when it is empty.
QString bookletBadgeText(const std::string& booklet);

// The short answer line: "-" printed as "*", cut to 20 characters followed by "...".
QString answerPreview(const std::string& answersString);

// A small label of a row, drawn in its tone's colour.
struct ResultMetaChip {
    Q_GADGET
    QML_VALUE_TYPE(resultMetaChip)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    // A theme token name.
    Q_PROPERTY(QString toneName MEMBER toneName CONSTANT)
    Q_PROPERTY(bool monospace MEMBER monospace CONSTANT)

public:
    QString text;
    QString toneName;
    bool monospace = false;

    bool operator==(const ResultMetaChip&) const = default;
};
std::vector<ResultMetaChip> resultMetaChips(const OmrSheetResult& result);

// The one status badge of a row. Only a badge naming an open suspect question opens the resolver.
struct ResultStatusBadge {
    QString label;
    bool warn = false;
    bool opensSuspectResolver = false;

    bool operator==(const ResultStatusBadge&) const = default;
};
ResultStatusBadge resultStatusBadge(const OmrSheetResult& result);

}  // namespace kavrix
