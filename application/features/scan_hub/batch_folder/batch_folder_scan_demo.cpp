#include "batch_folder_scan_demo.h"

#include "demo_results.h"

#include <QCoroSignal>
#include <QFileInfo>
#include <QTimer>

#include <limits>

namespace kavrix {

namespace {

constexpr int kRejectedFileIndex = 2;
// Records follow each other quickly so that every picture shows them all.
constexpr int kRecordDelayMs = 12;
// The figures' clock advances by this much per reading, so that they read the same every time.
constexpr qint64 kMsPerReading = 412;

enum class DemoFolder { running, finished, empty, noSampleFolder };

DemoFolder folderOf(const QString& scene) {
    if (scene == QLatin1String("running")) return DemoFolder::running;
    if (scene == QLatin1String("empty")) return DemoFolder::empty;
    if (scene == QLatin1String("noSampleFolder")) return DemoFolder::noSampleFolder;
    return DemoFolder::finished;
}

// The drawn demonstration sheets with one rejected file in between; a running scene stops
// halfway, an empty folder holds nothing the reader takes, and a missing sample folder is missing.
class DemoBatchScanSource : public BatchScanPort {
public:
    explicit DemoBatchScanSource(DemoFolder folder) : _folder(folder) {}

    QCoro::Task<std::optional<QString>> pickFolderNative(QString) override { co_return std::nullopt; }

    QStringList discoverFiles(const QString& folder) override {
        QStringList files;
        if (_folder == DemoFolder::empty) return files;
        for (const OmrSheetResult& result : demoResults()) files << QString::fromStdString(result.imagePath);
        files.insert(kRejectedFileIndex, QStringLiteral("%1/bozuk_tarama.jpg").arg(folder));
        return files;
    }

    QCoro::AsyncGenerator<BatchScanRecord> scanFolder(QString folder, ExamTemplate) override {
        const QStringList files = discoverFiles(folder);
        const std::vector<OmrSheetResult>& results = demoResults();
        const int total = static_cast<int>(files.size());
        const int shown = _folder == DemoFolder::running ? total / 2 : total;
        std::size_t next = 0;
        for (int i = 0; i < total; ++i) {
            QTimer delay;
            delay.setSingleShot(true);
            delay.start(i < shown ? kRecordDelayMs : std::numeric_limits<int>::max());
            auto timeout = qCoro(&delay, &QTimer::timeout);
            co_await timeout;
            BatchScanRecord record{files[i], i + 1, total, nullptr, QFileInfo(files[i]).fileName(), {}};
            if (i == kRejectedFileIndex)
                // The reason a real run gives a text named .jpg.
                record.rejectionReason = QStringLiteral("Dosya desteklenen bir görsel ya da PDF değil");
            else
                record.result = std::make_shared<const OmrSheetResult>(results[next++]);
            co_yield record;
        }
    }

    std::optional<QString> resolveSampleFolder() override {
        if (_folder == DemoFolder::noSampleFolder) return std::nullopt;
        return QStringLiteral("/Örnekler/optik_formlar");
    }

private:
    DemoFolder _folder;
};

}  // namespace

void BatchFolderScanDemo::componentComplete() {
    if (!_model || scene().isEmpty()) return;
    _model->setSource(std::make_shared<DemoBatchScanSource>(folderOf(scene())));
    _model->setClock([ticks = qint64{0}]() mutable { return ticks++ * kMsPerReading; });
    _model->requestSampleTestFolder();
}

}  // namespace kavrix
