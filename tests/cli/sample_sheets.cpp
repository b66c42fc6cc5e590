/*
 * Runs the corpus maker as a child process and hands tests the absolute paths of the images it
 * wrote. The shared set is made on first use and kept in a temporary folder until the test program
 * exits; copies for a test's own folder come from that set. A failed run or copy throws, so a test
 * does not go on with missing sheets.
 */
#include "sample_sheets.h"

#include "kavrix_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

namespace kavrix::testing {

namespace {

constexpr auto kSeed = "41";
constexpr int kCorpusTimeLimitMs = 300'000;

}  // namespace

QStringList makeCorpusSheets(const QString& folder, int count, const QString& seed) {
    QProcess corpus;
    corpus.start(QStringLiteral(KAVRIX_CORPUS_EXECUTABLE),
                 {QStringLiteral("--out"), folder, QStringLiteral("--count"), QString::number(count),
                  QStringLiteral("--seed"), seed, QStringLiteral("--condition"), QStringLiteral("scan"),
                  QStringLiteral("--template-id"), QString::fromLatin1(kSheetTemplateId)});
    if (!corpus.waitForFinished(kCorpusTimeLimitMs) || corpus.exitCode() != 0) {
        throw std::runtime_error("kavrix-corpus failed: " + corpus.readAllStandardError().toStdString());
    }
    QStringList images;
    for (const QFileInfo& file :
         QDir(folder).entryInfoList({QStringLiteral("*.jpg"), QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        images.append(file.absoluteFilePath());
    }
    // The count covers every image in the folder, so images that were there before the run make
    // this throw too.
    if (images.size() != count) throw std::runtime_error("kavrix-corpus wrote another number of sheets");
    return images;
}

const QStringList& sampleSheets() {
    // Must stay above the sheets, whose initializer uses the folder.
    static QTemporaryDir folder;
    static const QStringList sheets = [] {
        // Readable by the unprivileged user the program may run as.
        openToEveryone(folder.path());
        return makeCorpusSheets(folder.path(), kSheetCount, QString::fromLatin1(kSeed));
    }();
    return sheets;
}

QStringList copySheetsInto(const QString& folder) {
    QStringList copies;
    for (const QString& sheet : sampleSheets()) {
        const QString copy = folder + QLatin1Char('/') + QFileInfo(sheet).fileName();
        // QFile::copy does not overwrite: a second copy into the same folder throws.
        if (!QFile::copy(sheet, copy)) throw std::runtime_error("cannot copy " + sheet.toStdString());
        copies.append(copy);
    }
    return copies;
}

}  // namespace kavrix::testing
