#include "terminal_text.h"

namespace kavrix {

namespace {

constexpr char16_t kDelete = 0x7f;
constexpr char16_t kLastC1Control = 0x9f;
constexpr int kHexDigits = 2;

bool isControl(char16_t code) { return code < u' ' || (code >= kDelete && code <= kLastC1Control); }

QString escapeOf(char16_t code) {
    switch (code) {
        case u'\n':
            return QStringLiteral("\\n");
        case u'\r':
            return QStringLiteral("\\r");
        case u'\t':
            return QStringLiteral("\\t");
        default:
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

}  // namespace kavrix
