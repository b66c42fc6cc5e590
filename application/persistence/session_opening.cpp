/*
 * Opens the kept session at start and builds the keeper that goes on writing it. The database is
 * opened and loaded in one step; damage found in either half moves the files aside and starts the
 * step once more, and any other failure leaves an empty session with no database. At most one
 * notice is passed on. Images without a kept id are swept last, while the database is still here,
 * before it is handed to the keeper.
 */
#include "session_opening.h"

#include "data_folder.h"
#include "sources/omr_cache_directory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kavrix {

namespace {

// The local time is added down to the second, so the names of several damaged files sort by age.
QString damagedName(const QString& path) {
    return path + QStringLiteral(".bozuk-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// The damaged file, its write-ahead log and its images go aside together, so nothing is lost
// for someone who may still recover it; the shared-memory index is only a cache.
QString moveAside(const QString& folder) {
    const QString database = data_folder::databasePath(folder);
    // The name is made once for both files: SQLite looks for the log under the database name plus
    // "-wal", so the pair can still be opened together.
    const QString aside = damagedName(database);
    QFile::rename(database, aside);
    QFile::rename(database + QStringLiteral("-wal"), aside + QStringLiteral("-wal"));
    QFile::remove(database + QStringLiteral("-shm"));
    const QString images = data_folder::imagesPath(folder);
    // The images take their own time stamp, which can be a second later than that of the database.
    if (QFileInfo::exists(images)) QDir().rename(images, damagedName(images));
    return QFileInfo(aside).fileName();
}

struct Opened {
    std::unique_ptr<SessionDatabase> database;
    KeptSession session;
};

// When loading throws, the database object is destroyed on the way out, so the connection is
// closed before the caller's handler renames the file.
Opened openAndLoad(const QString& folder) {
    Opened opened;
    opened.database = std::make_unique<SessionDatabase>(data_folder::databasePath(folder));
    opened.session = opened.database->load();
    return opened;
}

QString unreadableNotice(int rows) {
    return QStringLiteral("%1 kayıt okunamadı; dosyada duruyor ama bu oturuma alınmadı.").arg(rows);
}

}  // namespace

SessionOpening openKeptSession(const QString& folder, std::shared_ptr<IWebhookTokenVault> vault) {
    SessionOpening opening;
    Opened opened;
    if (!QDir().mkpath(folder)) {
        opening.notice =
            QStringLiteral("Veri klasörü oluşturulamadı: %1. Bu oturumdaki sonuçlar kaydedilmeyecek.").arg(folder);
    } else {
        try {
            try {
                opened = openAndLoad(folder);
            } catch (const SqliteError& error) {
                // Only damage moves the file. A locked file, for one, goes to the outer handler
                // and stays in place.
                if (!error.meansDamagedFile()) throw;
                const QString aside = moveAside(folder);
                // A second failure also lands in the outer handler. The notice is set after this
                // call, so it speaks of a new database only once there is one.
                opened = openAndLoad(folder);
                opening.notice = QStringLiteral(
                                     "Veritabanı bozuk bulundu ve kenara alındı: %1. "
                                     "Yeni bir veritabanı başlatıldı; önceki sonuçlar bu oturumda yok.")
                                     .arg(aside);
            }
        } catch (const std::exception& error) {
            // An empty database pointer is what tells the keeper to write nothing.
            opened = {};
            opening.notice = QStringLiteral("Veritabanı açılamadı (%1). Bu oturumdaki sonuçlar kaydedilmeyecek.")
                                 .arg(QString::fromUtf8(error.what()));
        }
    }
    // Unreadable rows are mentioned only when nothing weightier is to be said: the read-only
    // notice takes this branch first, and a notice of damage blocks the next one.
    if (opened.database && opened.database->isReadOnly()) {
        opening.notice = QStringLiteral(
            "Veritabanı Kavrix'in daha yeni bir sürümüne ait; salt okunur açıldı. "
            "Bu oturumdaki değişiklikler kaydedilmeyecek.");
    } else if (opened.session.unreadableRows > 0 && !opening.notice) {
        opening.notice = unreadableNotice(opened.session.unreadableRows);
    }

    KeptImages images(data_folder::imagesPath(folder),
                      {QDir::tempPath(), QString::fromStdString(omrCacheDirectoryPath())});
    // A read-only database skips the sweep, so the images beside it stay untouched.
    if (opened.database && !opened.database->isReadOnly()) {
        try {
            images.forgetAllBut(opened.database->keptIds());
        } catch (const std::exception&) {
            // Left-over images only cost space; the session itself is fine.
        }
    }
    opening.session = std::move(opened.session);
    opening.keeper = std::make_shared<SessionKeeper>(std::move(opened.database), std::move(images), std::move(vault));
    return opening;
}

}  // namespace kavrix
