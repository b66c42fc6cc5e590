// Keeps 1,000 sheet results in a session database in a temporary folder, the three ways the app
// writes them (one hand-over, one result at a time, a batch run's journal), then loads them as
// the app does at start. Prints the times and the database size per 1,000 results.
//   session_store_bench [RESULTS]

#include "data_folder.h"
#include "session_opening.h"

#include "bootstrap/kavrix_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using namespace kavrix;
using Clock = std::chrono::steady_clock;

// A 40-question sheet as the engine returns it: two suspects, identity fields, corners.
OmrSheetResult sheet(int index) {
    ChoiceList choices;
    for (int q = 0; q < 40; ++q) choices.push_back(q % 9 == 0 ? Choice() : Choice((q * 3 + index) % 5));
    std::vector<OmrDetectedField> fields;
    for (const char* kind : {"studentNumber", "booklet", "tcKimlikNo", "studentName"})
        fields.push_back({.kind = kind, .label = kind, .value = "20481", .columns = 10, .rows = 10, .markedCount = 5});
    const std::string id = "scan-20261218-" + std::to_string(index);
    return {.id = id,
            .studentNumber = std::to_string(20000 + index),
            .studentName = "Öğrenci " + std::to_string(index),
            .booklet = "A",
            .correctCount = 25,
            .wrongCount = 8,
            .blankCount = 7,
            .netScore = 23.0,
            .processingMs = 180,
            .suspectStrips = {{.questionIndex = 4,
                               .kind = SuspectKind::doubleMark,
                               .choices = {1, 3},
                               .levels = {0.12, 0.81, 0.1, 0.78, 0.09}},
                              {.questionIndex = 17,
                               .kind = SuspectKind::faintSecond,
                               .choices = {0, 2},
                               .levels = {0.7, 0.1, 0.35, 0.1, 0.1}}},
            .imagePath = "/srv/taramalar/" + id + ".jpg",
            .flatImagePath = "/srv/taramalar/" + id + "_flat.jpg",
            .overlayImagePath = "/srv/taramalar/" + id + "_overlay.jpg",
            .detectedChoices = choices,
            .answerKey = ChoiceList(40, 1),
            .choiceCount = 5,
            .engineNote = "omr_vision_cli",
            .paperCorners = std::vector<double>{0.01, 0.02, 0.98, 0.015, 0.99, 0.97, 0.02, 0.985},
            .cornersSource = "auto",
            .detectedFields = fields};
}

double millisecondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct KeptStore {
    SessionOpening opening;
    KavrixStore store;
};

std::unique_ptr<KeptStore> open(const QString& folder) {
    auto kept = std::make_unique<KeptStore>();
    kept->opening = openKeptSession(folder, nullptr);
    kept->store.restore(kept->opening.session.state);
    kept->store.setKeeper(kept->opening.keeper);
    return kept;
}

qint64 databaseBytes(const QString& folder) {
    const QString database = data_folder::databasePath(folder);
    return QFileInfo(database).size() + QFileInfo(database + QStringLiteral("-wal")).size();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::stoi(argv[1]) : 1000;
    std::vector<OmrSheetResult> sheets;
    for (int i = 0; i < count; ++i) sheets.push_back(sheet(i));

    QTemporaryDir handOverFolder;
    const double handOverMs = millisecondsOf([&] { open(handOverFolder.path())->store.addResults(sheets); });

    QTemporaryDir oneByOneFolder;
    double oneByOneMs = 0;
    {
        auto kept = open(oneByOneFolder.path());
        oneByOneMs = millisecondsOf([&] {
            for (const OmrSheetResult& result : sheets) kept->store.addResult(result);
        });
    }

    QTemporaryDir journalFolder;
    double journalMs = 0;
    {
        auto kept = open(journalFolder.path());
        journalMs = millisecondsOf([&] {
            for (const OmrSheetResult& result : sheets) kept->store.journalRunRecord(result);
        });
    }

    // A batch run with the engine's flat and overlay images (150 KB each) in the temporary folder:
    // journaling each record copies its images under the data folder.
    QTemporaryDir imageCache;
    QTemporaryDir imagesFolder;
    double imagesMs = 0;
    {
        const QByteArray image(150 * 1024, 'x');
        std::vector<OmrSheetResult> withImages = sheets;
        for (OmrSheetResult& result : withImages) {
            for (auto* path : {&result.flatImagePath, &result.overlayImagePath}) {
                const QString file = imageCache.filePath(QFileInfo(QString::fromStdString(**path)).fileName());
                QFile out(file);
                if (out.open(QIODevice::WriteOnly)) out.write(image);
                *path = file.toStdString();
            }
        }
        auto kept = open(imagesFolder.path());
        imagesMs = millisecondsOf([&] {
            for (const OmrSheetResult& result : withImages) kept->store.journalRunRecord(result);
        });
    }

    std::size_t loaded = 0;
    const double loadMs = millisecondsOf([&] { loaded = open(handOverFolder.path())->store.results().size(); });

    std::printf("results                                 %d\n", count);
    std::printf("store, one batch hand-over              %.1f ms\n", handOverMs);
    std::printf("store, one result per transaction       %.1f ms (%.3f ms each)\n", oneByOneMs, oneByOneMs / count);
    std::printf("journal, one record per transaction     %.1f ms (%.3f ms each)\n", journalMs, journalMs / count);
    std::printf("journal with 2 x 150 KB images each     %.1f ms (%.3f ms each)\n", imagesMs, imagesMs / count);
    std::printf("load at start (open, check, read)       %.1f ms (%zu results)\n", loadMs, loaded);
    std::printf("database size                           %.1f KiB (%.2f KiB per result)\n",
                databaseBytes(handOverFolder.path()) / 1024.0, databaseBytes(handOverFolder.path()) / 1024.0 / count);
    return loaded == static_cast<std::size_t>(count) ? 0 : 1;
}
