#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace kavrix {

// One file format's tile of the export actions sheet.
struct ExportTileItem {
    Q_GADGET
    QML_VALUE_TYPE(exportTileItem)
    Q_PROPERTY(QString format MEMBER format CONSTANT)
    Q_PROPERTY(QString badge MEMBER badge CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)

public:
    // "csv", "json" or "dat", as exportWith takes it.
    QString format;
    QString badge;
    QString title;
    QString subtitle;
    // A theme token name.
    QString tone;
};

}  // namespace kavrix
