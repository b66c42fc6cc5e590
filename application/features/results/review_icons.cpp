/*
 * Resolves an icon name to its SVG path data through one fixed table, so QML can draw the icon
 * without an image file.
 */
#include "review_icons.h"

#include <QHash>

namespace kavrix {

QString ReviewIcons::path(const QString& name)
{
    // Built on the first call and shared by later ones. Where a path is split over several
    // literals, the compiler joins them with nothing between, so a separator the path needs must
    // stand inside one of the pieces.
    static const QHash<QString, QString> paths{
        {QStringLiteral("download"), QStringLiteral("M11 3h2v9.2l3.6-3.6 1.4 1.4-6 6-6-6 1.4-1.4 3.6 3.6z M4 18h16v2H4z")},
        {QStringLiteral("send"), QStringLiteral("M2 21l21-9L2 3v7l15 2-15 2z")},
        {QStringLiteral("delete"), QStringLiteral("M6 19c0 1.1.9 2 2 2h8c1.1 0 2-.9 2-2V7H6v12z M19 4h-3.5l-1-1h-5l-1 1H5v2h14z")},
        {QStringLiteral("grid"), QStringLiteral("M3 3h8v8H3z M5 5v4h4V5z M13 3h8v8h-8z M15 5v4h4V5z M3 13h8v8H3z "
                                                "M5 15v4h4v-4z M13 13h8v8h-8z M15 15v4h4v-4z")},
        {QStringLiteral("dataObject"), QStringLiteral("M8 3h2v2H8v5a2 2 0 0 1-2 2a2 2 0 0 1 2 2v5h2v2H8a2 2 0 0 1-2-2"
                                                      "v-4a2 2 0 0 0-2-2v-2a2 2 0 0 0 2-2V5a2 2 0 0 1 2-2z M16 3"
                                                      "a2 2 0 0 1 2 2v4a2 2 0 0 0 2 2v2a2 2 0 0 0-2 2v4a2 2 0 0 1-2 2"
                                                      "h-2v-2h2v-5a2 2 0 0 1 2-2a2 2 0 0 1-2-2V5h-2V3z")},
        {QStringLiteral("copy"), QStringLiteral("M8 7h12v15H8z M10 9v11h8V9z M4 2h12v2H6v13H4z")},
        {QStringLiteral("save"), QStringLiteral("M3 3h14l4 4v14H3z M5 5v14h14V7.8L16.2 5H15v4H7V5z M9 5v2h4V5z "
                                                "M12 12a3 3 0 1 0 0 6a3 3 0 1 0 0-6z")},
        {QStringLiteral("crop"), QStringLiteral("M5 1h2v16h16v2h-4v4h-2v-4H5V7H1V5h4z M9 5h10v10h-2V7H9z")},
        {QStringLiteral("arrowUp"), QStringLiteral("M7.4 15.4L12 10.8l4.6 4.6L18 14l-6-6-6 6z")},
        {QStringLiteral("arrowDown"), QStringLiteral("M7.4 8.6L12 13.2l4.6-4.6L18 10l-6 6-6-6z")},
    };
    // value() returns a default QString for an unknown key and inserts nothing, so a misspelt name
    // shows up as an empty path rather than an error.
    return paths.value(name);
}

} // namespace kavrix
