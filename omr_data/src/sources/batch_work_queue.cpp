/*
 * Keeps two cursors over the files of a run: one finds pages to start, the other finds records to
 * hand out. nextToStart numbers a page and marks it started, finish puts its record into that
 * page's slot and may widen the file to its real page count, and nextReady moves records out until
 * it meets an empty slot. The members are changed without a lock, so calls must not overlap.
 */
#include "sources/batch_work_queue.h"

#include <algorithm>

namespace kavrix {

BatchWorkQueue::BatchWorkQueue(int fileCount) : _files(static_cast<std::size_t>(fileCount)), _total(fileCount) {
    for (File& file : _files) {
        file.records.resize(1);
        file.costly.resize(1);
    }
}

std::optional<BatchWorkQueue::Item> BatchWorkQueue::nextToStart() {
    while (_startCursor < _files.size() && settled(_files[_startCursor])) {
        ++_startCursor;
    }
    // A file still waiting for its first page is passed over, so later files can start meanwhile.
    for (std::size_t index = _startCursor; index < _files.size(); ++index) {
        File& file = _files[index];
        // Later pages wait until the first page has told how many there are.
        const bool startable = file.started == 0 || (file.firstPageDone && file.started < file.pageCount);
        if (startable) {
            ++file.started;
            return Item{.file = static_cast<int>(index), .page = file.started, .documentGivenUp = file.givenUp};
        }
    }
    return std::nullopt;
}

// A run of three that includes `page` lies within two pages on either side, so only those are
// scanned: page 5 of 10 looks at pages 3 to 7. Unfinished pages count as not costly.
bool BatchWorkQueue::costlyRunAround(const File& file, int page) {
    int inARow = 0;
    const int last = std::min(file.pageCount, page + kCostlyPagesInARowBeforeGivingUp - 1);
    for (int other = std::max(1, page - kCostlyPagesInARowBeforeGivingUp + 1); other <= last; ++other) {
        inARow = file.costly[static_cast<std::size_t>(other - 1)] ? inARow + 1 : 0;
        if (inARow == kCostlyPagesInARowBeforeGivingUp) {
            return true;
        }
    }
    return false;
}

void BatchWorkQueue::finish(Item item, FinishedPage page) {
    File& file = _files[static_cast<std::size_t>(item.file)];
    BatchScanFileProgress& record = page.record;
    if (item.page == 1 && !file.firstPageDone) {
        file.firstPageDone = true;
        if (page.documentPages > 1) {
            file.pageCount = page.documentPages;
            file.records.resize(static_cast<std::size_t>(page.documentPages));
            file.costly.resize(static_cast<std::size_t>(page.documentPages));
            // The file was already counted as one page, so a document of 5 pages adds 4.
            _total += page.documentPages - 1;
            record.page = 1;
        }
    }
    if (file.pageCount > 1) {
        record.page = item.page;
    }
    file.records[static_cast<std::size_t>(item.page - 1)] = std::move(record);
    file.costly[static_cast<std::size_t>(item.page - 1)] = page.costly;
    file.givenUp = file.givenUp || (page.costly && costlyRunAround(file, item.page));
}

std::optional<BatchScanFileProgress> BatchWorkQueue::nextReady() {
    while (_emitFile < _files.size()) {
        File& file = _files[_emitFile];
        if (_emitPage >= file.pageCount && file.firstPageDone) {
            ++_emitFile;
            _emitPage = 0;
            continue;
        }
        std::optional<BatchScanFileProgress>& slot = file.records[static_cast<std::size_t>(_emitPage)];
        if (!slot) {
            return std::nullopt;
        }
        BatchScanFileProgress record = std::move(*slot);
        slot.reset();
        ++_emitPage;
        record.completed = ++_completed;
        record.total = _total;
        return record;
    }
    return std::nullopt;
}

bool BatchWorkQueue::drained() const { return _emitFile >= _files.size(); }

}  // namespace kavrix
