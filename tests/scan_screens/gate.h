#pragma once

#include <QObject>

namespace kavrix::testing {

// Holds a fake's step back until the test opens it, to act while the step is running.
class Gate : public QObject {
    Q_OBJECT
public:
    void open() { emit opened(); }
signals:
    void opened();
};

}  // namespace kavrix::testing
