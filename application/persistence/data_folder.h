#pragma once

#include <QString>

namespace kavrix::data_folder {

// Where the session is kept: KAVRIX_DATA_DIR when set (tests, portable use), else the platform's
// application data folder (~/.local/share/Kavrix, ~/Library/Application Support/Kavrix).
QString location();

QString databasePath(const QString& folder);
QString imagesPath(const QString& folder);
QString lockPath(const QString& folder);

}  // namespace kavrix::data_folder
