// The file-level rules of the batch source: which files a run lists and which headers it accepts.
#include "sources/batch_folder_scanner_source.h"

#include "sources/scan_file_types.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace kavrix {
namespace {

// First bytes of each accepted format.
const QByteArray kJpegMagic = QByteArray::fromHex("ffd8");
const QByteArray kPngMagic = QByteArray::fromHex("89504e47");
const QByteArray kPdfMagic = QByteArray::fromHex("25504446");
const QByteArray kTiffLittleEndianMagic = QByteArray::fromHex("49492a00");
const QByteArray kTiffBigEndianMagic = QByteArray::fromHex("4d4d002a");
const QByteArray kRiffMagic = QByteArray::fromHex("52494646");
const QByteArray kWebpMagic = QByteArray::fromHex("57454250");
constexpr qsizetype kShortestHeader = 4;
constexpr qsizetype kWebpHeaderLength = 12;
constexpr qsizetype kWebpMagicOffset = 8;

}  // namespace

std::vector<QByteArray> BatchFolderScannerSource::_discoverNativeFiles(const QString& folder) {
    if (folder.isEmpty()) {
        return {};
    }
    // Listed by bytes: a name that is not UTF-8 (an unzipped Windows archive) is a file like any other.
    const QByteArray nativeFolder = QFile::encodeName(folder);
    DIR* dir = ::opendir(nativeFolder.constData());
    if (dir == nullptr) {
        return {};
    }
    std::vector<std::pair<QString, QByteArray>> files;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        struct stat info {};
        // Not followed: a symbolic link is not a file of the folder.
        if (name == "." || name == ".." || ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || !isSupportedScanFile(QString::fromLatin1(name))) {
            continue;
        }
        const QByteArray path = nativeFolder + (nativeFolder.endsWith('/') ? "" : "/") + name;
        files.emplace_back(QFile::decodeName(path).toLower(), path);
    }
    ::closedir(dir);
    // QString compares UTF-16 code units, so this is the character-code order of the lower-case
    // paths; the bytes break ties between names that decode alike.
    std::sort(files.begin(), files.end());
    std::vector<QByteArray> paths;
    for (auto& file : files) {
        paths.push_back(std::move(file.second));
    }
    return paths;
}

QStringList BatchFolderScannerSource::discoverFiles(const QString& folder) {
    QStringList files;
    if (folder.isEmpty()) {
        return files;
    }
    for (const QByteArray& path : _discoverNativeFiles(QDir(folder).absolutePath())) {
        files << QFile::decodeName(path);
    }
    return files;
}

bool BatchFolderScannerSource::_hasValidHeader(const QByteArray& bytes) {
    if (bytes.size() < kShortestHeader) {
        return false;
    }
    if (bytes.startsWith(kJpegMagic) || bytes.startsWith(kPngMagic) || bytes.startsWith(kPdfMagic) ||
        bytes.startsWith(kTiffLittleEndianMagic) || bytes.startsWith(kTiffBigEndianMagic)) {
        return true;
    }
    return bytes.size() >= kWebpHeaderLength && bytes.startsWith(kRiffMagic) &&
           bytes.mid(kWebpMagicOffset, kWebpMagic.size()) == kWebpMagic;
}

bool BatchFolderScannerSource::_mayHoldSeveralPages(const QByteArray& header) {
    return header.startsWith(kPdfMagic) || header.startsWith(kTiffLittleEndianMagic) ||
           header.startsWith(kTiffBigEndianMagic);
}

QString BatchFolderScannerSource::_cleanStudentLabel(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot >= 1 ? fileName.left(dot) : fileName;
}

}  // namespace kavrix
