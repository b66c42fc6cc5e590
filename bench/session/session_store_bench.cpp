// Keeps 1,000 sheet results in a session database in a temporary folder, the three ways the app
// writes them (one hand-over, one result at a time, a batch run's journal), then loads them as
// the app does at start. Prints the median wall and CPU times of a few rounds, the database size
// per 1,000 results and what the kept images take.
//   session_store_bench [RESULTS] [--rounds N]

#include "data_folder.h"
#include "session_opening.h"

#include "bootstrap/kavrix_store.h"

#include "../engine/bench_figures.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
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

// Wall and CPU time of one piece of work. The machine may be shared: the CPU time of this process
// is the figure that does not grow with other programs' load (SQLite works on this thread).
struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

double cpuMsNow() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

Timing timingOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    const double cpuStart = cpuMsNow();
    work();
    return {std::chrono::duration<double, std::milli>(Clock::now() - start).count(), cpuMsNow() - cpuStart};
}

// The member order matters: members are destroyed in reverse, so the store goes first, while the
// opening that supplied its keeper still exists.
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

// Bytes under the kept images folder, and how many of its files are hard links to the engine's
// temporary images (those cost no extra disk until the temporary folder is emptied).
struct ImagesFootprint {
    qint64 bytes = 0;
    int files = 0;
    int linked = 0;
};

ImagesFootprint imagesFootprint(const QString& folder) {
    ImagesFootprint footprint;
    QDirIterator files(data_folder::imagesPath(folder), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0) continue;
        footprint.bytes += status.st_size;
        ++footprint.files;
        if (status.st_nlink > 1) ++footprint.linked;
    }
    return footprint;
}

// The engine's flat and overlay images (150 KB each) in a temporary folder, as a batch run leaves them.
std::vector<OmrSheetResult> withTemporaryImages(std::vector<OmrSheetResult> sheets, const QTemporaryDir& cache) {
    const QByteArray image(150 * 1024, 'x');
    for (OmrSheetResult& result : sheets) {
        for (auto* path : {&result.flatImagePath, &result.overlayImagePath}) {
            const QString file = cache.filePath(QFileInfo(QString::fromStdString(**path)).fileName());
            QFile out(file);
            if (out.open(QIODevice::WriteOnly)) out.write(image);
            *path = file.toStdString();
        }
    }
    return sheets;
}

struct Round {
    Timing handOver, oneByOne, journal, journalWithImages, load;
    std::size_t loaded = 0;
    qint64 databaseBytes = 0;
    ImagesFootprint images{};
};

Round runRound(const std::vector<OmrSheetResult>& sheets) {
    Round round;
    QTemporaryDir handOverFolder;
    {
        auto kept = open(handOverFolder.path());
        round.handOver = timingOf([&] { kept->store.addResults(sheets); });
    }
    {
        QTemporaryDir folder;
        auto kept = open(folder.path());
        round.oneByOne = timingOf([&] {
            for (const OmrSheetResult& result : sheets) kept->store.addResult(result);
        });
    }
    {
        QTemporaryDir folder;
        auto kept = open(folder.path());
        round.journal = timingOf([&] {
            for (const OmrSheetResult& result : sheets) kept->store.journalRunRecord(result);
        });
    }
    {
        // Journaling each record also keeps its images under the data folder.
        QTemporaryDir imageCache;
        QTemporaryDir folder;
        const std::vector<OmrSheetResult> withImages = withTemporaryImages(sheets, imageCache);
        auto kept = open(folder.path());
        round.journalWithImages = timingOf([&] {
            for (const OmrSheetResult& result : withImages) kept->store.journalRunRecord(result);
        });
        round.images = imagesFootprint(folder.path());
    }
    round.load = timingOf([&] { round.loaded = open(handOverFolder.path())->store.results().size(); });
    round.databaseBytes = databaseBytes(handOverFolder.path());
    return round;
}

void printLine(const char* what, const std::vector<Round>& rounds, Timing Round::*figure, int count) {
    std::vector<double> wall, cpu;
    for (const Round& round : rounds) {
        wall.push_back((round.*figure).wallMs);
        cpu.push_back((round.*figure).cpuMs);
    }
    const double wallMs = bench::median(wall);
    const double cpuMs = bench::median(cpu);
    std::printf("%-40s %9.1f %9.1f %10.3f\n", what, wallMs, cpuMs, cpuMs / count);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int count = 1000;
    int rounds = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::stoi(argv[++i]));
        else
            count = std::max(1, std::stoi(argument));
    }
    std::vector<OmrSheetResult> sheets;
    for (int i = 0; i < count; ++i) sheets.push_back(sheet(i));

    std::vector<Round> done;
    for (int i = 0; i < rounds; ++i) done.push_back(runRound(sheets));

    std::printf("results %d, rounds %d (medians)\n", count, rounds);
    std::printf("%-40s %9s %9s %10s\n", "", "wall ms", "cpu ms", "cpu ms/res");
    printLine("store, one batch hand-over", done, &Round::handOver, count);
    printLine("store, one result per transaction", done, &Round::oneByOne, count);
    printLine("journal, one record per transaction", done, &Round::journal, count);
    printLine("journal with 2 x 150 KB images each", done, &Round::journalWithImages, count);
    printLine("load at start (open, check, read)", done, &Round::load, count);
    const Round& last = done.back();
    std::printf("database size                            %.1f KiB (%.1f KiB per 1,000 results)\n",
                last.databaseBytes / 1024.0, last.databaseBytes / 1024.0 * 1000.0 / count);
    std::printf("kept images                              %.1f MiB in %d files, %d of them hard links\n",
                last.images.bytes / 1048576.0, last.images.files, last.images.linked);
    const bool allLoaded = std::ranges::all_of(
        done, [count](const Round& round) { return round.loaded == static_cast<std::size_t>(count); });
    if (!allLoaded) std::fprintf(stderr, "the load at start did not bring back every result\n");
    return allLoaded ? 0 : 1;
}
