#include "sources/batch_work_queue.h"

namespace kavrix {

BatchWorkQueue::BatchWorkQueue(int fileCount) : _files(static_cast<std::size_t>(fileCount)), _total(fileCount) {
    for (File& file : _files) {
        file.records.resize(1);
    }
}

std::optional<BatchWorkQueue::Item> BatchWorkQueue::nextToStart() {
    while (_startCursor < _files.size() && settled(_files[_startCursor])) {
        ++_startCursor;
    }
    for (std::size_t index = _startCursor; index < _files.size(); ++index) {
        File& file = _files[index];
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
    File& file = _files[static_cast<std::size_t>(item.file)];
    if (item.page == 1 && !file.firstPageDone) {
        file.firstPageDone = true;
        if (documentPages > 1) {
            file.pageCount = documentPages;
            file.records.resize(static_cast<std::size_t>(documentPages));
            _total += documentPages - 1;
            record.page = 1;
        }
    }
    if (file.pageCount > 1) {
        record.page = item.page;
    }
    file.records[static_cast<std::size_t>(item.page - 1)] = std::move(record);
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
