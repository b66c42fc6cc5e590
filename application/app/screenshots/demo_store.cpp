#include "demo_store.h"

#include "demo_results.h"

#include <QCoroSignal>
#include <QTimer>

namespace kavrix {

namespace {

// A re-reading that waits for a signal that never comes.
class EndlessRescanner : public ISheetRescanner {
public:
    QCoro::Task<SheetRescanOutcome> rescanWithCorners(std::optional<std::vector<double>>, OmrSheetResult, ExamTemplate,
                                                      std::vector<ExamTemplate>) override {
        auto never = qCoro(&_never, &QTimer::timeout);
        co_await never;
        co_return SheetRescanOutcome{};
    }

private:
    QTimer _never;
};

}  // namespace

DemoStore::DemoStore(QObject* parent)
    : QObject(parent), _store(std::make_unique<KavrixStore>(std::make_shared<EndlessRescanner>())) {}

DemoStore::~DemoStore() = default;

void DemoStore::componentComplete() {
    std::vector<OmrSheetResult> kept;
    for (const OmrSheetResult& result : demoResults()) {
        if (_resultIds.isEmpty() || _resultIds.contains(QString::fromStdString(result.id))) kept.push_back(result);
    }
    _store->addResults(std::move(kept));
    _store->setThemeMode(_dark ? KavrixStore::ThemeMode::dark : KavrixStore::ThemeMode::light);
    if (!_webhookUrl.isEmpty()) _store->updateWebhook(_webhookToken, _webhookUrl);
    // The task is dropped: it only has to hold the sheet in the re-reading state.
    if (!_rescanningId.isEmpty()) _store->rescanWithCorners(std::nullopt, _rescanningId);
}

}  // namespace kavrix
