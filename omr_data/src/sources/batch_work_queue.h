#pragma once

#include "sources/batch_scan_file_progress.h"

#include <optional>
#include <vector>

namespace kavrix {

// Pages of a document refused in a row, each at the engine's cap (too complex to render, or out of
// time), after which its other pages are not worth the engine: a crafted file of a thousand such
// pages would otherwise hold a batch for about ten seconds a page.
inline constexpr int kCostlyPagesInARowBeforeGivingUp = 3;

// The pages of one batch run in file order: which page to start next and which records may be
// handed out. Pages start in order as slots free up; records leave in order however the runs
// finish. Every file counts as one page until its first page's reading says how many it has.
class BatchWorkQueue {
public:
    struct Item {
        int file = 0;
        // 1-based.
        int page = 1;
        // The document was given up before this page: it gets a rejected record without an engine run.
        bool documentGivenUp = false;
    };

    // A page's record and what the queue learns from it.
    struct FinishedPage {
        BatchScanFileProgress record;
        // The page count the first page's reading reported (1 for a single image); later pages'
        // counts are ignored.
        int documentPages = 1;
        // Refused at a cap of the engine: too complex to render, or out of time.
        bool costly = false;
    };

    explicit BatchWorkQueue(int fileCount);

    // The first page not yet started whose file's page count is known far enough; marks it started.
    std::optional<Item> nextToStart();
    // Once kCostlyPagesInARowBeforeGivingUp pages of a document in a row were costly, its pages not
    // started yet come out of nextToStart given up.
    void finish(Item item, FinishedPage page);
    // The next record in file and page order once it has finished, with `completed` and `total` set.
    std::optional<BatchScanFileProgress> nextReady();
    // Every record has been handed out.
    bool drained() const;
    int total() const { return _total; }

private:
    struct File {
        // 1 until the first page has finished.
        int pageCount = 1;
        bool firstPageDone = false;
        int started = 0;
        std::vector<std::optional<BatchScanFileProgress>> records;
        // By page, as the pages finish.
        std::vector<bool> costly;
        bool givenUp = false;
    };

    // Whether the costly pages around `page` make a run long enough to give the document up.
    static bool costlyRunAround(const File& file, int page);

    bool settled(const File& file) const { return file.firstPageDone && file.started == file.pageCount; }

    std::vector<File> _files;
    // Files before these have started (or handed out) every page.
    std::size_t _startCursor = 0;
    std::size_t _emitFile = 0;
    int _emitPage = 0;
    int _completed = 0;
    int _total = 0;
};

}  // namespace kavrix
