// Prints two figures of the batch source:
//  1. throughput of 200 mixed sheets (scans and phone photos) with a pool of 4 engine runs against
//     the former chunks of 4 (each chunk waits for its slowest sheet), same engine, same files, in
//     pairs run one after the other in alternating order, so that a change of load on a shared
//     machine touches both of a pair; the engines' CPU time shows both did the same work;
//  2. peak memory of reading scanner stacks (PDF and TIFF) of 10, 50 and 150 pages: the engine run
//     of page 1 and of the last page, and the largest process of the whole `Kavrix scan` run.
// Usage: batch_bench [WORKDIR]   (default: a fresh folder in the temporary directory)
#include "../engine/bench_figures.h"
#include "multi_page_documents.h"

#include "sources/batch_folder_scanner_source.h"
#include "sources/omr_cache_directory.h"
#include "sources/vision_engine_process.h"
#include "sources/vision_engine_resolver.h"
#include "sources/vision_engine_verdict.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace kavrix;

constexpr int kSheetsPerCondition = 100;
constexpr int kEngineRuns = 4;
constexpr int kPairs = 3;
constexpr double kScanDpi = 200.0;

void makeSheets(const QString& folder, int count, const char* condition, const char* seed) {
    QProcess corpus;
    corpus.start(QStringLiteral(KAVRIX_CORPUS_EXECUTABLE),
                 {"--out", folder, "--count", QString::number(count), "--seed", seed, "--condition", condition,
                  "--template-id", "fizik-ktt04"});
    if (!corpus.waitForFinished(600'000) || corpus.exitCode() != 0) throw std::runtime_error("kavrix-corpus failed");
}

QStringList imagesIn(const QString& folder) {
    QStringList images;
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.jpg", "*.png"}, QDir::Files, QDir::Name)) {
        images << file.absoluteFilePath();
    }
    return images;
}

ExamTemplate exam() {
    return {.templateId = "fizik-ktt04",
            .templateTitle = "Fizik",
            .formFamily = FormFamily::kttFiducial,
            .questionCount = 30,
            .choiceCount = 5,
            .paperLabel = "A4",
            .answerKey = {},
            .wrongDivisor = 4.0};
}

QCoro::Task<int> readWithPool(QString folder) {
    const BatchFolderScannerSource source(systemNativeDialogs(), kVisionEngineTimeLimit, kEngineRuns);
    auto stream = source.scanFolder(folder, exam());
    int read = 0;
    auto it = co_await stream.begin();
    while (it != stream.end()) {
        read += (*it).result ? 1 : 0;
        auto next = ++it;
        co_await next;
    }
    co_return read;
}

// The former strategy: start four, wait for all four, then the next four.
QCoro::Task<int> readInChunks(QStringList images) {
    const VisionEngineCommand engine = *VisionEngineResolver::resolve();
    const QString outDir = QString::fromStdString(omrCacheDirectory());
    int read = 0;
    for (qsizetype start = 0; start < images.size(); start += kEngineRuns) {
        std::vector<QCoro::Task<ProcessOutcome>> chunk;
        for (qsizetype i = start; i < std::min(images.size(), start + kEngineRuns); ++i) {
            VisionEngineRequest request{.imagePath = images[i],
                                        .outputDir = outDir,
                                        .shape = EngineAnswerShape{30, 5},
                                        .corners = {},
                                        .detectOnly = false,
                                        // As the pool tells its runs: the same engine work in both.
                                        .concurrentRuns = kEngineRuns};
            chunk.push_back(runVisionEngine(engine, std::move(request), kVisionEngineTimeLimit));
        }
        for (auto& run : chunk) {
            const ProcessOutcome outcome = co_await run;
            read += std::holds_alternative<nlohmann::ordered_json>(engineRunVerdict(outcome, engine)) ? 1 : 0;
        }
    }
    co_return read;
}

// CPU seconds of every engine run this process has waited for so far.
double childCpuSeconds() {
    rusage children{};
    ::getrusage(RUSAGE_CHILDREN, &children);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(children.ru_utime) + seconds(children.ru_stime);
}

struct BatchRun {
    double seconds = 0.0;
    double engineCpuSeconds = 0.0;
    int read = 0;
};

template <typename Task>
BatchRun timed(Task task) {
    const double cpuBefore = childCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    BatchRun run;
    run.read = QCoro::waitFor(std::move(task));
    run.seconds = static_cast<double>(timer.elapsed()) / 1000.0;
    run.engineCpuSeconds = childCpuSeconds() - cpuBefore;
    return run;
}

void printThroughput(const QStringList& images, const QString& folder) {
    std::printf("throughput, %lld mixed sheets (scan + photo), 4 engine runs at once, %d pairs\n",
                static_cast<long long>(images.size()), kPairs);
    std::printf(
        "  pair  first   chunks s  sheets/s  engine CPU s  read   pool s  sheets/s  engine CPU s  read  "
        "pool / chunks\n");
    std::vector<double> ratios;
    for (int pair = 0; pair < kPairs; ++pair) {
        BatchRun chunks;
        BatchRun pool;
        const bool chunksFirst = pair % 2 == 0;
        if (chunksFirst) chunks = timed(readInChunks(images));
        pool = timed(readWithPool(folder));
        if (!chunksFirst) chunks = timed(readInChunks(images));
        ratios.push_back(chunks.seconds / pool.seconds);
        std::printf("  %4d  %-6s  %8.2f  %8.1f  %12.1f  %4d  %7.2f  %8.1f  %12.1f  %4d  %12.2f x\n", pair + 1,
                    chunksFirst ? "chunks" : "pool", chunks.seconds, images.size() / chunks.seconds,
                    chunks.engineCpuSeconds, chunks.read, pool.seconds, images.size() / pool.seconds,
                    pool.engineCpuSeconds, pool.read, ratios.back());
        std::fflush(stdout);
    }
    std::printf("  pool / chunks, median of %d pairs: %.2f x\n", kPairs, bench::median(ratios));
}

// The peak resident size of a program's run and of every process it waited for, measured in a
// child of its own: a process forked from this one would count this one's pages as its own.
long peakOfRunKb(const std::vector<std::string>& command) {
    std::fflush(stdout);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    const pid_t measurer = ::fork();
    if (measurer == 0) {
        ::close(pipeFds[0]);
        const pid_t run = ::fork();
        if (run == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            std::vector<char*> argv;
            for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(run, &status, 0);
        rusage all{};
        ::getrusage(RUSAGE_CHILDREN, &all);
        // Linux gives the largest of the run and the processes it waited for.
        const long peak = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? all.ru_maxrss : -1;
        if (::write(pipeFds[1], &peak, sizeof peak) != sizeof peak) ::_exit(1);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    long peak = 0;
    if (::read(pipeFds[0], &peak, sizeof peak) != sizeof peak || peak < 0) throw std::runtime_error("run failed");
    ::close(pipeFds[0]);
    ::waitpid(measurer, nullptr, 0);
    return peak;
}

long enginePageKb(const QString& document, int page, const QString& outDir) {
    return peakOfRunKb({KAVRIX_ENGINE_EXECUTABLE, "--input", document.toStdString(), "--out-dir", outDir.toStdString(),
                        "--questions", "30", "--choices", "5", "--page", std::to_string(page)});
}

long scanPeakKb(const QString& folder) {
    // `Kavrix scan` exits with 1 when a page was rejected; every page of these stacks is a sheet.
    return peakOfRunKb({KAVRIX_EXECUTABLE, "scan", folder.toStdString()});
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QTemporaryDir scratch;
    // Before the sheets are made: a copy of the benchmark away from the build finds no engine.
    if (!VisionEngineResolver::resolve()) {
        std::fprintf(stderr, "no engine found beside %s\n", qPrintable(QCoreApplication::applicationDirPath()));
        return 1;
    }
    const QString work = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();
    const QString mixed = work + "/mixed";
    QDir().mkpath(mixed);
    makeSheets(mixed, kSheetsPerCondition, "scan", "201");
    makeSheets(mixed, kSheetsPerCondition, "photo", "202");
    const QStringList images = imagesIn(mixed);

    printThroughput(images, mixed);

    const QStringList scans = imagesIn(mixed).filter("-scan-");
    std::printf("peak memory of scanner stacks of scan sheets (PDF at %.0f dpi, deflated grey TIFF)\n", kScanDpi);
    std::printf("  file  pages  file MB  engine page 1 MB  engine last page MB  largest process of Kavrix scan MB\n");
    for (const char* kind : {"pdf", "tif"}) {
        for (const int pages : {10, 50, 150}) {
            QStringList stack;
            for (int i = 0; i < pages; ++i) stack << scans[i % scans.size()];
            const QString folder = work + QStringLiteral("/stack%1-%2").arg(kind).arg(pages);
            QDir().mkpath(folder);
            const QString document = folder + "/stack." + kind;
            if (QString::fromLatin1(kind) == "pdf") {
                kavrix::testing::writePdfOfImages(stack, document, kScanDpi);
            } else {
                kavrix::testing::writeTiffOfImages(stack, document);
            }
            const long first = enginePageKb(document, 1, work);
            const long last = enginePageKb(document, pages, work);
            const long largestKb = scanPeakKb(folder);
            std::printf("  %4s  %5d  %7.1f  %16.1f  %19.1f  %33.1f\n", kind, pages,
                        QFileInfo(document).size() / 1048576.0, first / 1024.0, last / 1024.0, largestKb / 1024.0);
        }
    }
    return 0;
}
