// The file-level rules of the batch source: which files a run lists and which headers it accepts.
#include "sources/batch_folder_scanner_source.h"

#include "sources/scan_file_types.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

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

} // namespace

QStringList BatchFolderScannerSource::discoverFiles(const QString& folder) {
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) {
        return {};
    }
    QStringList files;
    const auto entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (isSupportedScanFile(entry.fileName())) {
            files << entry.absoluteFilePath();
        }
    }
    // QString compares UTF-16 code units, so this is the character-code order of the lower-case paths.
    std::sort(files.begin(), files.end(),
              [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    return files;
}

bool BatchFolderScannerSource::_hasValidHeader(const QByteArray& bytes) {
    if (bytes.size() < kShortestHeader) {
        return false;
    }
    if (bytes.startsWith(kJpegMagic) || bytes.startsWith(kPngMagic) || bytes.startsWith(kPdfMagic)
        || bytes.startsWith(kTiffLittleEndianMagic) || bytes.startsWith(kTiffBigEndianMagic)) {
        return true;
    }
    return bytes.size() >= kWebpHeaderLength && bytes.startsWith(kRiffMagic)
        && bytes.mid(kWebpMagicOffset, kWebpMagic.size()) == kWebpMagic;
}

QString BatchFolderScannerSource::_cleanStudentLabel(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot >= 1 ? fileName.left(dot) : fileName;
}

} // namespace kavrix
