#pragma once

#include "bootstrap/i_store_keeper.h"
#include "kept_images.h"
#include "session_database.h"
#include "webhook_token_vault.h"

#include <QObject>

#include <memory>

namespace kavrix {

class KavrixStore;

// Writes each change of the store into the session database (one transaction per change), keeps
// the images of kept results, and the webhook token in the keyring. Without a database (it could
// not be opened, or it belongs to a newer build) nothing is written to a file.
class SessionKeeper : public QObject, public IStoreKeeper {
    Q_OBJECT

public:
    SessionKeeper(std::unique_ptr<SessionDatabase> database, KeptImages images,
                  std::shared_ptr<IWebhookTokenVault> vault, QObject* parent = nullptr);

    bool keepsResults() const { return _database && !_database->isReadOnly(); }
    const KeptImages& images() const { return _images; }

    // Reads the kept token and tells the store; the store learns too whether a keyring answered.
    void restoreWebhookToken(KavrixStore& store);

    void keepAddedTemplate(const ExamTemplate& examTemplate) override;
    void keepTemplateLayout(const std::string& templateId, const std::string& formLayout) override;
    void keepSetting(const QString& key, const QString& value) override;
    void keepAddedResults(const SheetResultList& added) override;
    void keepReplacedResults(const SheetResultList& replaced) override;
    void forgetAllResults() override;
    void journalRunRecord(const OmrSheetResult& record) override;
    void dropRunRecords(const std::vector<std::string>& resultIds) override;
    void keepWebhookToken(const QString& token) override;

signals:
    // A change that could not be written, in words for the operator.
    void writeFailed(const QString& message);
    // Whether the keyring took the last token.
    void webhookTokenKeptChanged(bool kept);

private:
    template <typename Write>
    void _write(Write write);
    std::vector<OmrSheetResult> _keptImagesOf(const SheetResultList& results) const;

    std::unique_ptr<SessionDatabase> _database;
    KeptImages _images;
    std::shared_ptr<IWebhookTokenVault> _vault;
};

}  // namespace kavrix
