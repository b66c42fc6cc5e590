#pragma once

#include <QObject>
#include <QProcess>

namespace kavrix {

// One signal for both ways a process run ends: it finished (normally or by a crash), or it never
// started. QProcess reports the second only through errorOccurred, so waiting for `finished`
// alone would wait out the whole time limit for a program that does not exist.
class ProcessEndSignal : public QObject {
    Q_OBJECT

public:
    explicit ProcessEndSignal(QProcess& process);

signals:
    void ended();
};

}  // namespace kavrix
