#include "batch_folder_scan_demo.h"

#include "demo_results.h"
#include "scan_demo_pictures.h"

#include <QCoroSignal>
#include <QFileInfo>
#include <QTimer>

#include <limits>

namespace kavrix {

namespace {

constexpr int kRejectedFileIndex = 2;
// The elapsed time the figures show comes from a real stopwatch; the records take this long each.
constexpr int kRecordDelayMs = 12;

// A folder of the demonstration sheets with one rejected file; a running scene stops halfway.
class DemoBatchScanSource : public BatchScanPort {
public:
    explicit DemoBatchScanSource(bool stopHalfway) : m_stopHalfway(stopHalfway) {}

    QCoro::Task<std::optional<QString>> pickFolderNative() override { co_return std::nullopt; }

    QStringList discoverFiles(const QString& folder) override
    {
        QStringList files;
        for (std::size_t i = 0; i <= demoResults().size(); ++i)
            files << QStringLiteral("%1/tarama_%2.jpg").arg(folder).arg(i + 1, 2, 10, QLatin1Char('0'));
        return files;
    }

    QCoro::AsyncGenerator<BatchScanRecord> scanFolder(QString folder, ExamTemplate) override
    {
        const QStringList files = discoverFiles(folder);
        const std::vector<OmrSheetResult> results = demoResults();
        const int total = static_cast<int>(files.size());
        const int shown = m_stopHalfway ? total / 2 : total;
        std::size_t next = 0;
        for (int i = 0; i < total; ++i) {
            QTimer delay;
            delay.setSingleShot(true);
            delay.start(i < shown ? kRecordDelayMs : std::numeric_limits<int>::max());
            auto timeout = qCoro(&delay, &QTimer::timeout);
            co_await timeout;
            // Half the sheets show their flat image, the others the scanned file itself.
            const QString path = i % 2 == 0 ? files[i] : scanDemoPictures().photoPath;
            // The demonstration's rejected file shows the reason a real run gives a text named .jpg.
            BatchScanRecord record{path, i + 1, total, nullptr, QFileInfo(path).fileName(),
                                   QStringLiteral("Dosya desteklenen bir görsel ya da PDF değil")};
            if (i != kRejectedFileIndex) {
                OmrSheetResult result = results[next++];
                if (i % 2 == 0)
                    result = result.copyWith({.flatImagePath = scanDemoPictures().flatPath.toStdString()});
                record.result = std::make_shared<const OmrSheetResult>(std::move(result));
            }
            co_yield record;
        }
    }

    std::optional<QString> resolveSampleFolder() override { return QStringLiteral("/Örnekler/optik_formlar"); }

private:
    bool m_stopHalfway;
};

} // namespace

BatchFolderScanDemo::BatchFolderScanDemo(QObject* parent) : QObject(parent), m_store(std::make_unique<KavrixStore>())
{
}

BatchFolderScanDemo::~BatchFolderScanDemo() = default;

void BatchFolderScanDemo::componentComplete()
{
    if (!m_model || m_scene.isEmpty())
        return;
    m_model->setSource(std::make_shared<DemoBatchScanSource>(m_scene == QLatin1String("running")));
    m_model->requestSampleTestFolder();
}

} // namespace kavrix
