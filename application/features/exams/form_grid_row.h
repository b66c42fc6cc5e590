#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariantList>

namespace kavrix {

// One grid of the layout being defined, as its row in the list and its frame over the sheet.
// Positions are fractions of the page (0..1 of its width and height).
struct FormGridRow {
    Q_GADGET
    QML_VALUE_TYPE(formGridRow)
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(int kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(bool answers MEMBER answers CONSTANT)
    Q_PROPERTY(bool ignored MEMBER ignored CONSTANT)
    Q_PROPERTY(int firstQuestionNumber MEMBER firstQuestionNumber CONSTANT)
    Q_PROPERTY(bool canMoveUp MEMBER canMoveUp CONSTANT)
    Q_PROPERTY(bool canMoveDown MEMBER canMoveDown CONSTANT)
    Q_PROPERTY(QRectF frame MEMBER frame CONSTANT)
    Q_PROPERTY(QString frameLabel MEMBER frameLabel CONSTANT)
    Q_PROPERTY(QString frameCaption MEMBER frameCaption CONSTANT)
    Q_PROPERTY(QList<QPointF> bubbles MEMBER bubbles CONSTANT)
    Q_PROPERTY(double bubbleRadius MEMBER bubbleRadius CONSTANT)

public:
    int index = 0;
    // A FormGridKind.
    int kind = 0;
    // "2. blok · Cevaplar"
    QString title;
    // "25 × 5 · Soru 26–50", "Öğrenci No · 10 × 10"
    QString detail;
    bool answers = false;
    bool ignored = false;
    // 1-based, for answer blocks.
    int firstQuestionNumber = 0;
    bool canMoveUp = false;
    bool canMoveDown = false;
    // The bubbles' bounding box, one radius around.
    QRectF frame;
    // What the frame over the sheet says: "2 · Soru 26–50", "Öğrenci No".
    QString frameLabel;
    // The label without its number, for a frame too narrow for the whole: "26–50", "Öğrenci No".
    QString frameCaption;
    // The centres, as fractions of the page.
    QList<QPointF> bubbles;
    // A fraction of the page width.
    double bubbleRadius = 0;
};

}  // namespace kavrix
