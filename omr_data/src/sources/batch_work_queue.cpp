/*
 * Keeps two positions in one list of files: one picks the next page to start, the other hands
 * records out in file and page order. finish() joins them by storing each record in the slot
 * nextReady() waits on, and the first page's count opens the file's later pages. There is no
 * locking, so calls must not overlap.
 */
#include "sources/batch_work_queue.h"

namespace kavrix {

BatchWorkQueue::BatchWorkQueue(int fileCount) : files_(static_cast<std::size_t>(fileCount)), total_(fileCount) {
    for (File& file : files_) {
        file.records.resize(1);
    }
}

std::optional<BatchWorkQueue::Item> BatchWorkQueue::nextToStart() {
    while (startCursor_ < files_.size() && settled(files_[startCursor_])) {
        ++startCursor_;
    }
    for (std::size_t index = startCursor_; index < files_.size(); ++index) {
        File& file = files_[index];
        // Later pages wait until the first page has told how many there are.
        const bool startable = file.started == 0 || (file.firstPageDone && file.started < file.pageCount);
        if (startable) {
            ++file.started;
            return Item{.file = static_cast<int>(index), .page = file.started};
        }
    }
    return std::nullopt;
}

void BatchWorkQueue::finish(Item item, BatchScanFileProgress record, int documentPages) {
    File& file = files_[static_cast<std::size_t>(item.file)];
    // With three files, a first page that reports 5 pages makes room for five records and raises
    // the total from 3 to 7.
    if (item.page == 1 && !file.firstPageDone) {
        file.firstPageDone = true;
        if (documentPages > 1) {
            file.pageCount = documentPages;
            file.records.resize(static_cast<std::size_t>(documentPages));
            total_ += documentPages - 1;
            record.page = 1;
        }
    }
    if (file.pageCount > 1) {
        record.page = item.page;
    }
    file.records[static_cast<std::size_t>(item.page - 1)] = std::move(record);
}

std::optional<BatchScanFileProgress> BatchWorkQueue::nextReady() {
    while (emitFile_ < files_.size()) {
        File& file = files_[emitFile_];
        if (emitPage_ >= file.pageCount && file.firstPageDone) {
            ++emitFile_;
            emitPage_ = 0;
            continue;
        }
        std::optional<BatchScanFileProgress>& slot = file.records[static_cast<std::size_t>(emitPage_)];
        // An unfinished page holds back the finished ones behind it, which keeps the order.
        if (!slot) {
            return std::nullopt;
        }
        BatchScanFileProgress record = std::move(*slot);
        slot.reset();
        ++emitPage_;
        record.completed = ++completed_;
        record.total = total_;
        return record;
    }
    return std::nullopt;
}

// With files to read, this turns true in the nextReady() call after the one that returned the last
// record, when the emit position steps past the last file.
bool BatchWorkQueue::drained() const { return emitFile_ >= files_.size(); }

} // namespace kavrix
