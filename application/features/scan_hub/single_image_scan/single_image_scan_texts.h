#pragma once

#include "../common/scan_status_pill.h"
#include "corners_source.h"
#include "scan_stage_mode.h"

#include "entities/omr_sheet_result.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace kavrix {

// The hint beside the view switcher; an empty text shows none.
struct StageHint {
    Q_GADGET
    QML_VALUE_TYPE(stageHint)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool warning MEMBER warning)

public:
    QString text;
    bool warning = false;

    bool operator==(const StageHint&) const = default;
};

// One open suspect under the read's figures; a double mark shows in red.
struct SuspectLine {
    Q_GADGET
    QML_VALUE_TYPE(suspectLine)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool doubleMark MEMBER doubleMark CONSTANT)

public:
    QString text;
    bool doubleMark = false;

    bool operator==(const SuspectLine&) const = default;
};

// The texts and pills of the single-image screen, worked out from the controller's state.
namespace single_image_texts {

// The part of the path after the last "/" or "\".
QString fileNameOf(const QString& path);

// The side panel's pill for where the corners came from.
StatusPill cornersSourcePill(CornersSource source);

std::optional<StageHint> stageHint(ScanStageMode view, bool flatStale, bool resultStale);

// The dock's status pill: the first of error, live result, detection state that applies.
StatusPill dockStatusPill(bool hasError, const OmrSheetResult* liveResult, std::optional<CornersSource> cornersSource);

// The snack bar after a successful read.
QString readFinishedText(const OmrSheetResult& result);

// "{name}: {choices}" per section; a choice is its letter, "·" when blank.
QStringList resultSectionLines(const OmrSheetResult& result);

// "⚠ Soru {n}: {kind}{choices}" per open suspect strip.
QList<SuspectLine> resultSuspectLines(const OmrSheetResult& result);

}  // namespace single_image_texts
}  // namespace kavrix
