#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>

#include <cstdint>

#include "entities/exam_template.h"
#include "kavrix_option.h"
#include "store_listener.h"

namespace kavrix {

// The create dialog's state and the template it makes: the typed answer key is cleaned up into
// choices, an empty title becomes "Özel Sınav", the paper label follows the family.
class TemplateDraft : public StoreListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title MEMBER _title NOTIFY draftChanged)
    Q_PROPERTY(QString keyText MEMBER _keyText NOTIFY draftChanged)
    Q_PROPERTY(int family MEMBER _family NOTIFY draftChanged)
    Q_PROPERTY(int choiceCount MEMBER _choiceCount NOTIFY draftChanged)
    Q_PROPERTY(QList<kavrix::KavrixOption> familyOptions READ familyOptions CONSTANT)
    Q_PROPERTY(QList<kavrix::KavrixOption> choiceCountOptions READ choiceCountOptions CONSTANT)

public:
    static constexpr int kFallbackQuestionCount = 20;
    static constexpr double kWrongDivisor = 4;

    explicit TemplateDraft(QObject* parent = nullptr);

    // Back to the dialog's initial texts and choices.
    Q_INVOKABLE void reset();
    // Adds the template to the store, which makes it the active one.
    Q_INVOKABLE void save();

    ExamTemplate build(std::int64_t nowMsSinceEpoch) const;

    static KavrixOptions familyOptions();
    static KavrixOptions choiceCountOptions();
    // Upper case, only the letters A to E kept; a letter at or past the choice count becomes A;
    // no letter at all gives 20 questions of A.
    static ChoiceList parseKey(const QString& text, int choiceCount);

signals:
    void draftChanged();

private:
    QString _title;
    QString _keyText;
    int _family = 0;
    int _choiceCount = 0;
};

}  // namespace kavrix
