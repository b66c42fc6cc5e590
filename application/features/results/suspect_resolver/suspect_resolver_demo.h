#pragma once

#include "bootstrap/kavrix_store.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace kavrix {

// A store for the screenshots of the suspect resolver: "demo-levels" with measured levels and
// "demo-patch" with a grey patch only (the reader measured no levels).
class SuspectResolverDemo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(kavrix::KavrixStore* store READ store CONSTANT)

public:
    explicit SuspectResolverDemo(QObject* parent = nullptr);

    KavrixStore* store() { return &_store; }

private:
    KavrixStore _store;
};

}  // namespace kavrix
