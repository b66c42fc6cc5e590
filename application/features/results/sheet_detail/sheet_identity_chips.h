#pragma once

#include "entities/omr_sheet_result.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <vector>

namespace kavrix {

// One chip of the identity strip.
struct SheetIdentityChip {
    Q_GADGET
    QML_VALUE_TYPE(sheetIdentityChip)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(bool fromGrid MEMBER fromGrid CONSTANT)
    Q_PROPERTY(QString doubt MEMBER doubt CONSTANT)

public:
    QString label;
    // "-" when the value is empty.
    QString value;
    // True when a detected field of the same kind holds a value: the reader found this on a grid.
    // Only the detected fields count, so a chip stays highlighted after a manual edit.
    bool fromGrid = false;
    // What a person must check before trusting the value (identityDoubtText); empty when nothing.
    QString doubt;

    bool operator==(const SheetIdentityChip&) const = default;
};

// Number, name, booklet, and the T.C. number when it is present and not empty or in doubt (two
// T.C. grids leave the number empty, and the operator must still see why).
std::vector<SheetIdentityChip> sheetIdentityChips(const OmrSheetResult& result);

}  // namespace kavrix
