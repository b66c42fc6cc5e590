/*
 * Makes outside text printable and pads it by terminal cells instead of string length. Escaping
 * works on UTF-16 units, measuring on whole code points. Escape before measuring: a raw control
 * character counts as one cell here, but its escape takes two or four.
 */
#include "terminal_text.h"

#include <QList>

#include <algorithm>

namespace kavrix {

namespace {

constexpr char16_t kDelete = 0x7f;
constexpr char16_t kLastC1Control = 0x9f;
constexpr int kHexDigits = 2;

// The range after delete matters as much as the one below the blank: some terminals take 0x9b
// alone as the start of a control sequence.
bool isControl(char16_t code) { return code < u' ' || (code >= kDelete && code <= kLastC1Control); }

// The blocks of characters a terminal draws two cells wide: Hangul Jamo, CJK, Hangul syllables,
// compatibility ideographs, full-width forms, and the pictographs of the supplementary planes.
bool isWide(uint code) {
    return (code >= 0x1100 && code <= 0x115f) || (code >= 0x2e80 && code <= 0xa4cf) ||
           (code >= 0xac00 && code <= 0xd7a3) || (code >= 0xf900 && code <= 0xfaff) ||
           (code >= 0xfe30 && code <= 0xfe4f) || (code >= 0xff00 && code <= 0xff60) ||
           (code >= 0xffe0 && code <= 0xffe6) || (code >= 0x1f300 && code <= 0x1faff) ||
           (code >= 0x20000 && code <= 0x3fffd);
}

// Format characters include the zero-width joiner. Marks that take up space of their own are not
// listed and count as a normal cell.
bool takesNoCell(uint code) {
    switch (QChar::category(code)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_Enclosing:
        case QChar::Other_Format:
            return true;
        default:
            return false;
    }
}

QString escapeOf(char16_t code) {
    switch (code) {
        case u'\n':
            return QStringLiteral("\\n");
        case u'\r':
            return QStringLiteral("\\r");
        case u'\t':
            return QStringLiteral("\\t");
        default:
            // Two digits are enough, as the highest code that arrives here is 0x9f. The zero fill
            // keeps the length fixed: 7 becomes "\x07".
            return QStringLiteral("\\x%1").arg(static_cast<int>(code), kHexDigits, 16, QLatin1Char('0'));
    }
}

}  // namespace

QString terminalSafe(const QString& text) {
    QString safe;
    safe.reserve(text.size());
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (isControl(code)) {
            safe += escapeOf(code);
        } else {
            safe += character;
        }
    }
    return safe;
}

qsizetype terminalWidth(const QString& text) {
    qsizetype width = 0;
    // toUcs4 joins surrogate pairs, so a pictograph is looked up as one code and counts two. An
    // "O", a combining diaeresis and a "k" give 1 + 0 + 1 = 2.
    for (const uint code : text.toUcs4()) width += takesNoCell(code) ? 0 : isWide(code) ? 2 : 1;
    return width;
}

QString padEnd(const QString& text, qsizetype width) {
    // Text already wider than `width` comes back uncut; the lower bound of zero keeps the blank
    // count from going negative.
    return text + QString(std::max<qsizetype>(0, width - terminalWidth(text)), QLatin1Char(' '));
}

QString padStart(const QString& text, qsizetype width) {
    return QString(std::max<qsizetype>(0, width - terminalWidth(text)), QLatin1Char(' ')) + text;
}

}  // namespace kavrix
