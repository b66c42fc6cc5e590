#pragma once

#include "bootstrap/kavrix_store.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

namespace kavrix {

// The records of a batch run that ended before its hand-over, offered back at start: added to
// the results, or dropped for good. Left unanswered, they are offered again at the next start.
class UnfinishedRunOffer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the dialog at start")
    Q_PROPERTY(QString message READ message CONSTANT)

public:
    UnfinishedRunOffer(KavrixStore* store, std::vector<OmrSheetResult> records, QObject* parent = nullptr);

    QString message() const;
    Q_INVOKABLE void accept();
    Q_INVOKABLE void decline();

private:
    QPointer<KavrixStore> _store;
    std::vector<OmrSheetResult> _records;
};

}  // namespace kavrix
