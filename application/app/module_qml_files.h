#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

namespace kavrix {

// The QML files of the Kavrix.App module by type name, read once from its resources.
const QHash<QString, QUrl>& moduleQmlFiles();

// Those whose type name ends with `suffix` (e.g. "Scenes"), sorted by type name.
QList<QUrl> moduleQmlFilesEndingWith(const QString& suffix);

}  // namespace kavrix
