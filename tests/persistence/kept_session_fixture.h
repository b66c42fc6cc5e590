/*
 * Opens a store whose session is kept on disk, and builds a richly filled result to put in it.
 * openKeptStore opens the session first, hands its state to a new store, attaches the keeper and
 * asks for the webhook token last. Opening the same folder again with the same vault stands for
 * the next start: the folder carries the rows and the vault the token. fullResult gives equal
 * values for equal arguments, so a test can compare a reloaded record with a second call.
 */
#pragma once

#include "fake_token_vault.h"
#include "session_opening.h"

#include "bootstrap/kavrix_store.h"

#include <QTemporaryDir>

#include <memory>

namespace kavrix::testing {

// A store on a real session database in a temporary data folder, opened and reopened as the
// app does at start.
struct KeptStore {
    // Declared before the store so that it is destroyed after it: members go in reverse order, and
    // the store ends while the opening still holds the keeper.
    SessionOpening opening;
    std::unique_ptr<KavrixStore> store;
};

inline KeptStore openKeptStore(const QString& folder, std::shared_ptr<IWebhookTokenVault> vault,
                               std::shared_ptr<ISheetRescanner> rescanner = nullptr,
                               RemoteConnectorFactory connectors = {}) {
    KeptStore kept{openKeptSession(folder, std::move(vault)),
                   std::make_unique<KavrixStore>(std::move(rescanner), std::move(connectors))};
    // The state goes in before the keeper is attached, so nothing the store does during the
    // restore can reach the keeper through it.
    kept.store->restore(kept.opening.session.state);
    kept.store->setKeeper(kept.opening.keeper);
    // Connected before the token is asked for: a vault may answer at once, and a signal sent
    // before the connection would be lost.
    QObject::connect(kept.opening.keeper.get(), &SessionKeeper::webhookTokenKeptChanged, kept.store.get(),
                     &KavrixStore::setWebhookTokenKept);
    kept.opening.keeper->restoreWebhookToken(*kept.store);
    return kept;
}

// A result with every field set to something other than its default.
inline OmrSheetResult fullResult(const std::string& id, const std::string& imagePath = "/srv/taramalar/a.jpg") {
    // The numbers fit together: the two sections' choices joined in order give detectedChoices,
    // the counts 2 + 1 + 2 cover the five questions, and 1.75 is 2 correct less a quarter for 1
    // wrong. Keep them in step when changing one.
    return {.id = id,
            .studentNumber = "20481",
            .studentName = "Çağla Öztürk",
            .booklet = "B",
            .correctCount = 2,
            .wrongCount = 1,
            .blankCount = 2,
            .netScore = 1.75,
            .processingMs = 412,
            .suspectStrips = {{.questionIndex = 1,
                               .grayPatch = {0, 17, 255, 128},
                               .resolvedChoice = std::nullopt,
                               .resolved = false,
                               .kind = SuspectKind::faintSecond,
                               .choices = {1, 3},
                               .levels = {0.125, 0.8125}},
                              {.questionIndex = 3,
                               .grayPatch = {},
                               .resolvedChoice = 2,
                               .resolved = true,
                               .kind = SuspectKind::doubleMark,
                               .choices = {0, 2},
                               .levels = {}}},
            .synced = true,
            .imagePath = imagePath,
            .flatImagePath = "/srv/taramalar/a_flat.jpg",
            .overlayImagePath = std::string(),
            .sections =
                {{.sectionIndex = 0,
                  .name = "Türkçe",
                  .questionCount = 3,
                  .choiceCount = 5,
                  .detectedChoices = {0, std::nullopt, 4}},
                 {.sectionIndex = 1, .name = "Fen", .questionCount = 2, .choiceCount = 5, .detectedChoices = {2, 1}}},
            .detectedChoices = {0, std::nullopt, 4, 2, 1},
            .answerKey = {0, 1, 4, 3, std::nullopt},
            .choiceCount = 5,
            .engineNote = "omr_vision_cli 2.1",
            .paperCorners = std::vector<double>{0.01, 0.02, 0.98, 0.015, 0.99, 0.97, 0.02, 0.985},
            .cornersSource = "manual",
            .tcKimlikNo = "10000000146",
            .qrCode = "KVX|fizik-ktt04",
            .detectedFields = {{.kind = "studentNumber",
                                .label = "Öğrenci No",
                                .value = "20481",
                                .columns = 5,
                                .rows = 10,
                                .markedCount = 5,
                                .suspectColumns = {2}}},
            .reviewReason = "Bu form başka bir sınava ait: 11. Sınıf Fizik",
            .sourcePage = 12};
}

}  // namespace kavrix::testing
