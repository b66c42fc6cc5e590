/*
 * Gives every block of a text document the same proportional line height. The document is checked
 * first and left untouched when all its blocks already have it, which ends the chain of change
 * notifications.
 */
#include "code_line_height.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace kavrix {

namespace {

// Setting the format again would announce a change of the text, and with it another call.
bool alreadyApplied(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (format.lineHeightType() != QTextBlockFormat::ProportionalHeight ||
            format.lineHeight() != CodeLineHeight::kLineHeightPercent)
            return false;
    }
    return true;
}

}  // namespace

void CodeLineHeight::apply(QQuickTextDocument* document) {
    if (!document || !document->textDocument() || alreadyApplied(*document->textDocument())) return;
    QTextCursor cursor(document->textDocument());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(kLineHeightPercent, QTextBlockFormat::ProportionalHeight);
    // Merging changes just the line height and keeps the blocks' other format properties, such as
    // margins and alignment.
    cursor.mergeBlockFormat(format);
}

}  // namespace kavrix
