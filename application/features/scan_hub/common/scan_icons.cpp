/*
 * Looks up the outline of an icon by its name and returns it as SVG path data, ready for a path
 * element to draw. The table is built on the first call and shared by later ones. The shapes stay
 * between 0 and 24 on both axes, so one scale suits them all.
 */
#include "scan_icons.h"

#include <QHash>

namespace kavrix {

QString ScanIcons::path(const QString& name)
{
    // Where a shape has a hole, the inner outline runs against the outer one: portraitCrop draws
    // 6..18 by 2..22 clockwise and 8..16 by 4..20 counterclockwise. The hole therefore stays open
    // under both the nonzero and the even-odd fill rule, and a new icon should keep to this.
    // Literals split over two lines join without a space, so a break must fall where a command
    // letter, a minus sign or a written space parts the numbers, as between 7.3 and -1.4 in
    // openInNew. noCamera holds only the camera body and lens; the diagonal bar is the separate
    // entry slash.
    static const QHash<QString, QString> paths{
        {QStringLiteral("cropFree"), QStringLiteral("M3 3h6v2H5v4H3z M15 3h6v6h-2V5h-4z M3 15h2v4h4v2H3z "
                                                    "M19 15h2v6h-6v-2h4z")},
        {QStringLiteral("portraitCrop"), QStringLiteral("M6 2h12v20H6z M8 4v16h8V4z")},
        {QStringLiteral("factCheck"), QStringLiteral("M2 4h20v16H2z M4 6v12h16V6z M6 8h6v2H6z M6 12h6v2H6z "
                                                     "M13 13.4l1.4-1.4 1.6 1.6 3-3 1.4 1.4-4.4 4.4z")},
        {QStringLiteral("crop"), QStringLiteral("M5 1h2v16h16v2h-4v4h-2v-4H5V7H1V5h4z M9 5h10v10h-2V7H9z")},
        {QStringLiteral("autoFix"), QStringLiteral("M2.6 19.8L16.8 5.6l1.6 1.6L4.2 21.4z M19 1l.9 2.1L22 4l-2.1.9L19 7"
                                                   "l-.9-2.1L16 4l2.1-.9z M9 2l.6 1.4L11 4l-1.4.6L9 6l-.6-1.4L7 4"
                                                   "l1.4-.6z M20 11l.6 1.4L22 13l-1.4.6L20 15l-.6-1.4L18 13l1.4-.6z")},
        {QStringLiteral("fullscreen"), QStringLiteral("M2 2h7v2H4v5H2z M15 2h7v7h-2V4h-5z M2 15h2v5h5v2H2z "
                                                      "M20 15h2v7h-7v-2h5z")},
        {QStringLiteral("openInNew"), QStringLiteral("M4 4h7v2H6v12h12v-5h2v7H4z M13 3h8v8h-2V6.4l-7.3 7.3"
                                                     "-1.4-1.4L17.6 5H13z")},
        {QStringLiteral("image"), QStringLiteral("M3 4h18v16H3z M5 6v12h14V6z M6 16l3.5-4.5 2.5 3 3.5-4.5L18 16z "
                                                 "M8.5 7.5a1.5 1.5 0 1 0 0 3a1.5 1.5 0 1 0 0-3z")},
        {QStringLiteral("search"), QStringLiteral("M10 3a7 7 0 1 0 0 14a7 7 0 1 0 0-14z M10 5a5 5 0 1 1 0 10"
                                                  "a5 5 0 1 1 0-10z M15 16.4l1.4-1.4 5.6 5.6-1.4 1.4z")},
        {QStringLiteral("description"), QStringLiteral("M5 2h10l5 5v15H5z M7 4v16h11V8h-4V4z M9 11h7v2H9z "
                                                       "M9 15h7v2H9z")},
        {QStringLiteral("download"), QStringLiteral("M11 3h2v9.2l3.6-3.6 1.4 1.4-6 6-6-6 1.4-1.4 3.6 3.6z "
                                                    "M4 18h16v2H4z")},
        {QStringLiteral("send"), QStringLiteral("M2 21l21-9L2 3v7l15 2-15 2z")},
        {QStringLiteral("sparkle"), QStringLiteral("M10 2l2.2 5.8L18 10l-5.8 2.2L10 18l-2.2-5.8L2 10l5.8-2.2z "
                                                   "M18 14l1 2.5 2.5 1-2.5 1L18 21l-1-2.5-2.5-1 2.5-1z")},
        {QStringLiteral("noCamera"), QStringLiteral("M2 7h4l2-3h8l2 3h4v14H2z M4 9v10h16V9z "
                                                    "M12 10.5a3.5 3.5 0 1 0 0 7a3.5 3.5 0 1 0 0-7z")},
        {QStringLiteral("slash"), QStringLiteral("M3.4 2L22 20.6 20.6 22 2 3.4z")},
        {QStringLiteral("expandLess"), QStringLiteral("M7.4 15.4L12 10.8l4.6 4.6L18 14l-6-6-6 6z")},
        {QStringLiteral("expandMore"), QStringLiteral("M7.4 8.6L12 13.2l4.6-4.6L18 10l-6 6-6-6z")},
        {QStringLiteral("plus"), QStringLiteral("M11 4h2v7h7v2h-7v7h-2v-7H4v-2h7z")},
    };
    // An unknown name gives an empty string and adds nothing to the table, so a misspelt icon
    // draws nothing instead of failing.
    return paths.value(name);
}

} // namespace kavrix
