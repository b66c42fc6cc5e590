#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>

namespace kavrix {

// Whether the vision engine is there, for the home pill and the sidebar's engine card. It looks
// again on refresh() (the engine may be installed while the application runs); without an engine
// it says so instead of a fixed "ready".
class EngineStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(QString label READ label NOTIFY availableChanged)
    Q_PROPERTY(int tone READ tone NOTIFY availableChanged)

public:
    using Probe = std::function<bool()>;

    explicit EngineStatus(QObject* parent = nullptr);
    EngineStatus(Probe probe, QObject* parent = nullptr);

    bool available() const { return _available; }
    QString label() const;
    int tone() const;

    Q_INVOKABLE void refresh();

    // Asks VisionEngineResolver for an engine beside the running program.
    static bool engineResolves();

signals:
    void availableChanged();

private:
    Probe _probe;
    bool _available = false;
};

}  // namespace kavrix
