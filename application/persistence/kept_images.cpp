/*
 * Gives the images of a result a lasting place. keep() derives a folder from the result's id,
 * takes each image path through _kept(), which copies what lies in a passing folder, and returns a
 * copy of the result with the new paths before it sweeps that folder. The forget methods delete
 * whole folders, so they rely on _folderOf() giving the same name for the same id. The path tests
 * compare canonical paths, which the constructor prepares for the folders.
 */
#include "kept_images.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <set>

#include <unistd.h>

namespace kavrix {

namespace {

// canonicalFilePath() is empty for a path that does not exist, so an absent folder falls back to
// its cleaned spelling. Resolving links matters where the temporary folder is reached through one,
// as /tmp is on macOS.
QString canonicalFolder(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

// The added slash keeps /tmp/ab/x.png from counting as inside /tmp/a.
bool isInside(const QString& path, const QString& folder) { return path.startsWith(folder + QLatin1Char('/')); }

// A hard link costs nothing and outlives the passing folder's own name for the file (the engine
// writes each image once under a new name); across file systems the bytes are copied.
bool linkOrCopy(const QString& source, const QString& target) {
    if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0) return true;
    return QFile::copy(source, target);
}

}  // namespace

KeptImages::KeptImages(QString folder, QStringList passingFolders) {
    // Created first, because only an existing folder has a canonical path.
    QDir().mkpath(folder);
    _folder = canonicalFolder(folder);
    for (const QString& passing : passingFolders) _passingFolders.append(canonicalFolder(passing));
}

bool KeptImages::_isPassing(const QString& canonicalPath) const {
    return std::ranges::any_of(_passingFolders, [&](const QString& folder) { return isInside(canonicalPath, folder); });
}

QString KeptImages::_folderOf(const std::string& resultId) const {
    // Ids come from the reading sources; hashing keeps any id a single safe folder name.
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(resultId), QCryptographicHash::Sha1);
    return _folder + QLatin1Char('/') + QString::fromLatin1(hash.toHex());
}

std::optional<std::string> KeptImages::_kept(const std::optional<std::string>& path,
                                             const QString& resultFolder) const {
    if (!path || path->empty()) return path;
    const QString source = QString::fromStdString(*path);
    const QString canonical = QFileInfo(source).canonicalFilePath();
    // An image already under _folder keeps its path, even when the data folder itself lies in a
    // passing folder, so keeping a kept result again copies nothing.
    if (canonical.isEmpty() || !_isPassing(canonical) || isInside(canonical, _folder)) return path;
    const QString target = resultFolder + QLatin1Char('/') + QFileInfo(canonical).fileName();
    if (!QFileInfo::exists(target)) {
        QDir().mkpath(resultFolder);
        // Copied under a temporary name first, so a crash never leaves half an image under the real one.
        const QString partial = target + QStringLiteral(".part");
        // Neither link(), copy() nor rename() replaces an existing file, so a leftover .part has
        // to go first.
        QFile::remove(partial);
        if (!linkOrCopy(canonical, partial) || !QFile::rename(partial, target)) {
            QFile::remove(partial);
            return path;
        }
    }
    return target.toStdString();
}

OmrSheetResult KeptImages::keep(const OmrSheetResult& result) const {
    const QString resultFolder = _folderOf(result.id);
    OmrSheetResult kept = result;
    kept.imagePath = _kept(result.imagePath, resultFolder).value_or(result.imagePath);
    kept.flatImagePath = _kept(result.flatImagePath, resultFolder);
    kept.overlayImagePath = _kept(result.overlayImagePath, resultFolder);

    std::set<QString> referred;
    for (const auto& path : {std::optional<std::string>(kept.imagePath), kept.flatImagePath, kept.overlayImagePath})
        if (path) referred.insert(QFileInfo(QString::fromStdString(*path)).fileName());
    // Runs after the copying, so it also clears stray .part files.
    for (const QFileInfo& file : QDir(resultFolder).entryInfoList(QDir::Files | QDir::Hidden))
        if (!referred.contains(file.fileName())) QFile::remove(file.absoluteFilePath());
    return kept;
}

void KeptImages::forget(const std::string& resultId) const { QDir(_folderOf(resultId)).removeRecursively(); }

void KeptImages::forgetAll() const {
    for (const QFileInfo& entry : QDir(_folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(entry.absoluteFilePath()).removeRecursively();
}

void KeptImages::forgetAllBut(const std::vector<std::string>& keptIds) const {
    std::set<QString> keptFolders;
    // A hash cannot be turned back into its id, so the ids are hashed and the folder names
    // compared. An empty list removes every folder.
    for (const std::string& id : keptIds) keptFolders.insert(QFileInfo(_folderOf(id)).fileName());
    for (const QFileInfo& entry : QDir(_folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!keptFolders.contains(entry.fileName())) QDir(entry.absoluteFilePath()).removeRecursively();
}

}  // namespace kavrix
