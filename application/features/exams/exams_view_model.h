#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "kavrix_option.h"
#include "store_listener.h"
#include "template_card_item.h"

namespace kavrix {

// The exams screen's rules: the family filter, the template cards it keeps and which card is the
// active one. A tap on a card makes its template active.
class ExamsViewModel : public StoreListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(QList<kavrix::KavrixOption> filterSegments READ filterSegments CONSTANT)
    Q_PROPERTY(QList<TemplateCardItem> cards READ cards NOTIFY cardsChanged)

public:
    enum Filter { All, Sekonic, Ktt };
    Q_ENUM(Filter)

    explicit ExamsViewModel(QObject* parent = nullptr);

    int filter() const { return _filter; }
    void setFilter(int filter);
    static KavrixOptions filterSegments();
    QList<TemplateCardItem> cards() const;

    Q_INVOKABLE void select(const QString& templateId);

    static bool passes(Filter filter, FormFamily family);

signals:
    void filterChanged();
    void cardsChanged();

private:
    Filter _filter = All;
};

}  // namespace kavrix
