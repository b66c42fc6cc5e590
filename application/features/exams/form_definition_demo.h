#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace kavrix {

// A learned proposal for the screenshots of "Form Tanımla": a form of another maker drawn once
// into the temporary directory (40 questions in two blocks, a student number, a booklet row) and
// its layout, with the two answer blocks proposed in the wrong order.
class FormDefinitionDemo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString layoutJson READ layoutJson CONSTANT)
    Q_PROPERTY(QString flatImagePath READ flatImagePath CONSTANT)

public:
    using QObject::QObject;

    static QString layoutJson();
    static QString flatImagePath();
};

}  // namespace kavrix
