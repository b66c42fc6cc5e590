#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>

namespace kavrix {

// One key-figure card of the home dashboard.
struct HomeKpiCardItem {
    Q_GADGET
    QML_VALUE_TYPE(homeKpiCardItem)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString accent MEMBER accent CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QList<double> trend MEMBER trend CONSTANT)

public:
    QString title;
    // An icon name of the design system.
    QString icon;
    // A theme token name: "primary", "warning"...
    QString accent;
    QString value;
    QString subtitle;
    // The sparkline's points, oldest first.
    QList<double> trend;
};

}  // namespace kavrix
