#pragma once

#include "bootstrap/i_sheet_rescanner.h"
#include "bootstrap/i_store_keeper.h"
#include "bootstrap/kept_store_state.h"
#include "bootstrap/remote_connector_factory.h"
#include "bootstrap/sheet_identity.h"
#include "entities/exam_template.h"
#include "entities/omr_sheet_result.h"
#include "policies/standard_exam_scoring_policy.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace kavrix {

// The single state of the application: exam templates and the active one, every sheet result of
// the session (newest first), the theme and the webhook settings. Lives on the interface thread.
// Every change replaces values by changed copies, emits changed() once and then hands the change
// to the keeper, when one is set, so that the session outlives the process.
class KavrixStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(ThemeMode themeMode READ themeMode NOTIFY changed)
    Q_PROPERTY(QString activeTemplateId READ activeTemplateId NOTIFY changed)
    Q_PROPERTY(int suspectCount READ suspectCount NOTIFY changed)
    Q_PROPERTY(int totalMarks READ totalMarks NOTIFY changed)
    Q_PROPERTY(int averageProcessingMs READ averageProcessingMs NOTIFY changed)
    Q_PROPERTY(int resultCount READ resultCount NOTIFY changed)
    Q_PROPERTY(QString webhookUrl READ webhookUrl NOTIFY changed)
    Q_PROPERTY(bool webhookTokenKept READ webhookTokenKept NOTIFY changed)

public:
    enum class ThemeMode { light, dark, system };
    Q_ENUM(ThemeMode)

    // Without a rescanner every rescan fails; without a connector factory every sync fails.
    explicit KavrixStore(std::shared_ptr<ISheetRescanner> rescanner = nullptr,
                         RemoteConnectorFactory connectorFactory = {}, QObject* parent = nullptr);

    void setSheetRescanner(std::shared_ptr<ISheetRescanner> rescanner);
    void setConnectorFactory(RemoteConnectorFactory connectorFactory);
    // From here on every change is also handed to the keeper.
    void setKeeper(std::shared_ptr<IStoreKeeper> keeper);

    // Takes over a kept session without handing it back to the keeper; notifies once.
    void restore(const KeptStoreState& state);
    // The kept token arrives later than the rest; one the operator set meanwhile wins.
    void restoreWebhookToken(const QString& token);
    // False where no keyring answers: the token then lives only as long as the process.
    void setWebhookTokenKept(bool kept);

    // Copies: later changes of the store do not show in them.
    std::vector<ExamTemplate> templates() const;
    SheetResultList results() const;
    // The template with activeTemplateId, else the first of the list.
    ExamTemplate activeTemplate() const;
    // Absent when no result has that id.
    SheetResultPtr resultById(const QString& id) const;

    ThemeMode themeMode() const { return _themeMode; }
    QString activeTemplateId() const { return _activeTemplateId; }
    int suspectCount() const;
    int totalMarks() const;
    // Mean reading time, halves rounded away from zero; 0 without results.
    int averageProcessingMs() const;
    int resultCount() const { return static_cast<int>(_results.size()); }
    QString webhookUrl() const { return _webhookUrl; }
    QString webhookToken() const { return _webhookToken; }
    // The folder the last batch read was chosen in, where the next folder dialog opens.
    QString lastBatchFolder() const { return _lastBatchFolder; }
    bool isRescanning(const QString& id) const { return _rescanning.contains(id); }
    // Why the last rescan of the sheet brought no fresh reading; empty after a successful one.
    QString rescanFailureReason(const QString& id) const { return _rescanFailures.value(id); }
    bool webhookTokenKept() const { return _webhookTokenKept; }

    // The id need not belong to a template of the list.
    void selectTemplate(const QString& templateId);
    // Inserted at the front and made active.
    void addTemplate(ExamTemplate examTemplate);
    // The template reads its form with this layout from now on; empty: the engine finds it.
    // Does nothing for an id no template has.
    void setTemplateLayout(const QString& templateId, const std::string& formLayout);
    void addResult(OmrSheetResult result);
    // Inserted at the front in their own order.
    void addResults(std::vector<OmrSheetResult> results);
    // Ends the session: every result goes. Notifies when there was one.
    void clearResults();
    // A batch run's record as it arrives, kept so that a crash mid-run loses none of them; the
    // run's addResults takes them over. Changes nothing the screens show and does not notify.
    void journalRunRecord(const OmrSheetResult& record);
    // The records of a run that will not hand them over.
    void dropRunRecords(const std::vector<std::string>& resultIds);
    // `questionIndex` is sheet-wide and 0-based; rescores the sheet.
    void updateQuestionChoice(Choice choice, int questionIndex, const QString& resultId);
    // `questionIndex` counts within the section with `sectionIndex`; keeps the stored score.
    void updateSectionQuestionChoice(Choice choice, int questionIndex, const QString& resultId, int sectionIndex);
    // Texts are stored trimmed; an absent identity number keeps the stored one. The sheet becomes unsynced,
    // and the reader's doubts on its identity grids count as settled: the operator has seen and saved them.
    void updateSheetMetadata(const QString& resultId, const SheetIdentity& identity);
    // Always notifies.
    void updateWebhook(const QString& token, const QString& url);
    void setThemeMode(ThemeMode mode);
    // Kept, but no screen shows it: does not notify.
    void setLastBatchFolder(const QString& folder);

    // Reads the sheet again (absent corners: detect the paper). True when the stored result was
    // replaced by the fresh reading. One rescan per sheet at a time.
    QCoro::Task<bool> rescanWithCorners(std::optional<std::vector<double>> corners, QString resultId);
    // Sends every result to the webhook; true when it accepted them. Marks as synced only the
    // values that were sent and are still unchanged in the list.
    QCoro::Task<bool> syncToWebhook();
    // Why the last sync failed, in Turkish (the connector's reason); empty when it did not fail or
    // the reason is unknown.
    QString lastSyncFailure() const { return _lastSyncFailure; }

Q_SIGNALS:
    void changed();

private:
    std::optional<std::size_t> _indexOf(const QString& resultId) const;
    SheetResultPtr _replaceAt(std::size_t index, OmrSheetResult result);
    void _keepReplaced(const SheetResultPtr& replaced);
    // The result's own key (or the active one when it has none) with the active template's settings.
    ExamTemplate _buildEvalTemplate(const OmrSheetResult& result) const;

    std::shared_ptr<ISheetRescanner> _rescanner;
    std::shared_ptr<IStoreKeeper> _keeper;
    RemoteConnectorFactory _connectorFactory;
    StandardExamScoringPolicy _scoringPolicy;
    ThemeMode _themeMode = ThemeMode::light;
    std::vector<ExamTemplate> _templates;
    QString _activeTemplateId;
    SheetResultList _results;
    QString _webhookUrl;
    QString _webhookToken;
    QString _lastBatchFolder;
    bool _webhookTokenSetInSession = false;
    bool _webhookTokenKept = true;
    QString _lastSyncFailure;
    QSet<QString> _rescanning;
    QHash<QString, QString> _rescanFailures;
};

}  // namespace kavrix
