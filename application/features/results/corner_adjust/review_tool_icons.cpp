/*
 * Looks up SVG path data by icon name in a fixed table; names are matched exactly, including case.
 */
#include "review_tool_icons.h"

#include <QHash>

namespace kavrix {

QString ReviewToolIcons::path(const QString& name) {
  // Built once on the first call and shared by later ones. Where a literal is split before a
  // number, the space at its end must stay, or 2.3 and 7.6 in "undo" would be read as 2.37 and .6.
  // A contour inside another becomes a hole under odd-even fill, which is how the arrow in
  // "cloudUpload" shows.
  static const QHash<QString, QString> paths{
      {QStringLiteral("undo"),
       QStringLiteral("M12.5 8c-2.6 0-5 1-6.9 2.6L2 7v9h9l-3.6-3.6c1.4-1.2 3.2-1.9 5.1-1.9 3.5 0 6.5 2.3 "
                      "7.6 5.5l2.4-.8C21 11.5 17.1 8 12.5 8z")},
      {QStringLiteral("fullscreen"),
       QStringLiteral("M3 3h7v2H5v5H3z M14 3h7v7h-2V5h-5z M3 14h2v5h5v2H3z M19 14h2v7h-7v-2h5z")},
      {QStringLiteral("autoFix"),
       QStringLiteral("M2.6 19.8L16.8 5.6l1.6 1.6L4.2 21.4z M19 1l.9 2.1L22 4l-2.1.9L19 7l-.9-2.1L16 4"
                      "l2.1-.9z M9 2l.6 1.4L11 4l-1.4.6L9 6l-.6-1.4L7 4l1.4-.6z M20 11l.6 1.4L22 13"
                      "l-1.4.6L20 15l-.6-1.4L18 13l1.4-.6z")},
      {QStringLiteral("refresh"),
       QStringLiteral("M17.65 6.35A8 8 0 1 0 19.73 14h-2.08A6 6 0 1 1 12 6c1.66 0 3.14.69 4.22 1.78L13 11h7V4z")},
      {QStringLiteral("moreVert"),
       QStringLiteral("M10 4h4v4h-4z M10 10h4v4h-4z M10 16h4v4h-4z")},
      {QStringLiteral("expandLess"), QStringLiteral("M7.4 15.4L12 10.8l4.6 4.6L18 14l-6-6-6 6z")},
      {QStringLiteral("expandMore"), QStringLiteral("M7.4 8.6L12 13.2l4.6-4.6L18 10l-6 6-6-6z")},
      {QStringLiteral("cloudUpload"),
       QStringLiteral("M6.5 20a4.5 4.5 0 0 1-.4-9A6 6 0 0 1 17.6 9.6 5.2 5.2 0 0 1 17.5 20z "
                      "M12 9l-4 4h3v4h2v-4h3z")},
  };
  // A missing key yields a default-constructed, empty string and adds nothing to the table.
  return paths.value(name);
}

}  // namespace kavrix
