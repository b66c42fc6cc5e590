// Writes to a session until the crash test kills it with SIGKILL. Each line on standard output
// names a write that was committed.
//   persistence_crash_child handover FOLDER N   journal N records, then hand them over at once
//   persistence_crash_child save FOLDER         edit one result again and again
//   persistence_crash_child lock FOLDER         hold the data folder, as a window does

#include "data_folder_lock.h"
#include "kept_session_fixture.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

using namespace kavrix;
using namespace kavrix::testing;

namespace {

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

OmrSheetResult heavyRecord(int index) {
    OmrSheetResult record = fullResult("f" + std::to_string(index));
    // A large grey patch makes each row heavy, so the hand-over lasts long enough to be cut.
    record.suspectStrips[0].grayPatch.assign(4096, static_cast<std::uint8_t>(index));
    return record;
}

int handOver(const QString& folder, int count) {
    KeptStore kept = openKeptStore(folder, std::make_shared<FakeTokenVault>());
    std::vector<OmrSheetResult> records;
    for (int i = 0; i < count; ++i) {
        records.push_back(heavyRecord(i));
        kept.store->journalRunRecord(records.back());
    }
    say("handing-over");
    kept.store->addResults(std::move(records));
    say("handed-over");
    for (;;) std::getchar();
}

int saveAgainAndAgain(const QString& folder) {
    KeptStore kept = openKeptStore(folder, std::make_shared<FakeTokenVault>());
    kept.store->addResult(fullResult("r0"));
    for (int i = 0;; ++i) {
        kept.store->updateSheetMetadata(
            "r0", {.studentNumber = "1", .studentName = QStringLiteral("edit-%1").arg(i), .booklet = "A"});
        say("saved " + std::to_string(i));
    }
}

int holdTheFolder(const QString& folder) {
    const std::unique_ptr<DataFolderLock> lock = DataFolderLock::tryTake(folder);
    say(lock ? "locked" : "refused");
    for (;;) std::getchar();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string mode = argc > 2 ? argv[1] : "";
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode == "handover" && argc > 3) return handOver(folder, std::stoi(argv[3]));
    if (mode == "save") return saveAgainAndAgain(folder);
    if (mode == "lock") return holdTheFolder(folder);
    std::fprintf(stderr, "usage: persistence_crash_child handover FOLDER N | save FOLDER | lock FOLDER\n");
    return 2;
}
