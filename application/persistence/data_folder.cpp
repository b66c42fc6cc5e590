#include "data_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace kavrix::data_folder {

namespace {

constexpr auto kOverrideVariable = "KAVRIX_DATA_DIR";
// The folder's name under the platform's data location, also for the headless commands, whose
// application name is whatever the executable is called.
const QString kApplicationFolder = QStringLiteral("Kavrix");

}  // namespace

QString location() {
    const QString overridden = qEnvironmentVariable(kOverrideVariable);
    if (!overridden.isEmpty()) return QDir::cleanPath(overridden);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
           kApplicationFolder;
}

QString databasePath(const QString& folder) { return folder + QStringLiteral("/kavrix.db"); }

QString imagesPath(const QString& folder) { return folder + QStringLiteral("/images"); }

QString lockPath(const QString& folder) { return folder + QStringLiteral("/kavrix.lock"); }

}  // namespace kavrix::data_folder
