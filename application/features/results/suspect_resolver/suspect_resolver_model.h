#pragma once

#include "bootstrap/kavrix_store.h"
#include "entities/suspect_strip.h"
#include "suspect_preview_circle.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace kavrix {

// The suspect resolver sheet: the first open suspect strip of one result, picked once when the
// sheet opens (the sheet is not redrawn from the store while open), and one answer per choice
// letter plus "Boş". Opened through the "suspectResolver" route with the arguments resultId and
// choiceCount (the active template's); with no open strip the sheet closes at once.
class SuspectResolverModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(kavrix::KavrixStore* store READ store WRITE setStore NOTIFY changed)
    Q_PROPERTY(QString resultId READ resultId WRITE setResultId NOTIFY changed)
    Q_PROPERTY(int choiceCount READ choiceCount WRITE setChoiceCount NOTIFY changed)

    Q_PROPERTY(bool hasStrip READ hasStrip NOTIFY changed)
    // "Kontrol Et (Soru n)".
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString kindLabel READ kindLabel NOTIFY changed)
    // "{name} · Kitapçık {booklet}".
    Q_PROPERTY(QString identityLine READ identityLine NOTIFY changed)
    // Empty when the strip names fewer than two candidates.
    Q_PROPERTY(QString reasonText READ reasonText NOTIFY changed)
    Q_PROPERTY(QStringList letters READ letters NOTIFY changed)
    // The levels preview when the reader measured levels, else the grey patch preview.
    Q_PROPERTY(bool showsLevels READ showsLevels NOTIFY changed)
    // One entry per letter: letter, fill, border, letterColor.
    Q_PROPERTY(QList<kavrix::SuspectPreviewCircle> previewCircles READ previewCircles NOTIFY changed)

public:
    explicit SuspectResolverModel(QObject* parent = nullptr);

    KavrixStore* store() const { return _store; }
    void setStore(KavrixStore* store);
    QString resultId() const { return _resultId; }
    void setResultId(const QString& id);
    int choiceCount() const { return _choiceCount; }
    void setChoiceCount(int count);

    bool hasStrip() const { return _strip.has_value(); }
    QString title() const;
    QString kindLabel() const;
    QString identityLine() const { return _identityLine; }
    QString reasonText() const;
    QStringList letters() const;
    bool showsLevels() const { return _strip && !_strip->levels.empty(); }
    QList<SuspectPreviewCircle> previewCircles() const;

    // The letter's choice (0 = A) for the shown question, then closeRequested().
    Q_INVOKABLE void choose(int choice);
    // A blank answer for the shown question, then closeRequested().
    Q_INVOKABLE void chooseBlank();

signals:
    void changed();
    void closeRequested();

private:
    void _pickStrip();
    void _answer(Choice choice);

    QPointer<KavrixStore> _store;
    QString _resultId;
    int _choiceCount = 0;
    std::optional<SuspectStrip> _strip;
    QString _identityLine;
    bool _answered = false;
};

}  // namespace kavrix
