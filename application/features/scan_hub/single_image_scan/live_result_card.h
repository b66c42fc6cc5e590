#pragma once

#include "single_image_scan_texts.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace kavrix {

// The figures of the sheet just read, for the result card; an empty id means no read yet.
struct LiveResultCard {
    Q_GADGET
    QML_VALUE_TYPE(liveResultCard)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString timePill MEMBER timePill CONSTANT)
    Q_PROPERTY(int markedCount MEMBER markedCount CONSTANT)
    Q_PROPERTY(int emptyCount MEMBER emptyCount CONSTANT)
    Q_PROPERTY(int correctCount MEMBER correctCount CONSTANT)
    Q_PROPERTY(QString net MEMBER net CONSTANT)
    Q_PROPERTY(QStringList sectionLines MEMBER sectionLines CONSTANT)
    Q_PROPERTY(QList<kavrix::SuspectLine> suspectLines MEMBER suspectLines CONSTANT)
    Q_PROPERTY(bool hasSections MEMBER hasSections CONSTANT)

public:
    QString id;
    // "412 ms ✓"
    QString timePill;
    int markedCount = 0;
    int emptyCount = 0;
    int correctCount = 0;
    QString net;
    QStringList sectionLines;
    QList<SuspectLine> suspectLines;
    bool hasSections = false;
};

}  // namespace kavrix
