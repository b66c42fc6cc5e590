#pragma once

#include "batch_folder/batch_scan_port.h"
#include "gate.h"

#include <QCoroSignal>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kavrix::testing {

// A batch scanner that reports the records the test lists, one by one.
class FakeBatchScanSource : public BatchScanPort {
public:
    QStringList files;
    std::vector<BatchScanRecord> records;
    // The stream ends with this failure after all records when set.
    std::optional<std::string> failureAtEnd;
    // When set, every record after the first waits for the gate to open.
    Gate* gate = nullptr;
    std::optional<QString> pickedFolder;
    std::optional<QString> sampleFolder;
    ExamTemplate lastTemplate;

    // Where the last folder dialog was asked to open.
    QString startFolder;

    QCoro::Task<std::optional<QString>> pickFolderNative(QString start) override {
        startFolder = start;
        co_return pickedFolder;
    }
    QStringList discoverFiles(const QString&) override { return files; }
    std::optional<QString> resolveSampleFolder() override { return sampleFolder; }

    QCoro::AsyncGenerator<BatchScanRecord> scanFolder(QString, ExamTemplate exam) override {
        lastTemplate = exam;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (gate && i > 0) {
                auto opened = qCoro(gate, &Gate::opened);
                co_await opened;
            }
            co_yield records[i];
        }
        if (failureAtEnd) throw std::runtime_error(*failureAtEnd);
    }
};

}  // namespace kavrix::testing
