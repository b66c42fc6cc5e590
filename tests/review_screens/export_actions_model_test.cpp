/*
 * Tests exporting results to a file and sending them to a web service, with fakes for the dialog,
 * the exporters and the remote connector. An export runs from the store through an exporter to the
 * saver, whose answer decides whether the sheet closes and which message appears. A send goes
 * through the store, which has a connector made and calls it on a worker. Both are coroutines, so
 * the tests wait for them with QCoro::waitFor. Some tests hold them midway to destroy the sheet or
 * screen in the meantime.
 */
#include "export_actions_model.h"
#include "exporters/file_save_error.h"
#include "webhook_sync.h"

#include <QSignalSpy>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <future>

namespace kavrix {
namespace {

// Holds the save dialog open until the test closes it.
class DialogGate : public QObject {
    Q_OBJECT
public:
    // Resumes a saver that is waiting in saveFile.
    void close() { emit closed(); }
signals:
    // A Q_OBJECT class defined in a .cpp file needs its moc output included there, which the last
    // line of the file does.
    void closed();
};

// Answers the save dialog as the test says and remembers what it was asked to save.
class FakeSaver : public IExportFileSaver {
public:
    // The three ways a save can end: a chosen path, no value, or an exception.
    enum class Answer { path, cancel, failure };

    // The parameters are taken by value because the coroutine may stay suspended long after the
    // caller's arguments are gone.
    QCoro::Task<std::optional<QString>> saveFile(QByteArray bytes, QString extension, QString suggestedName) override {
        // Recorded before any waiting, so a test can count the dialogs while one is still open.
        calls.push_back({bytes, extension, suggestedName});
        if (gate) {
            auto closing = qCoro(gate, &DialogGate::closed);
            co_await closing;
        }
        // Thrown inside a coroutine, so it reaches the caller when the task is awaited. The text
        // is fixed and does not depend on the requested extension.
        if (answer == Answer::failure) throw FileSaveError("Dosya kaydedilemedi: /salt/okunur.csv");
        if (answer == Answer::cancel) co_return std::nullopt;
        co_return QStringLiteral("/home/ogretmen/%1.%2").arg(suggestedName, extension);
    }

    struct Call {
        QByteArray bytes;
        QString extension;
        QString suggestedName;
    };
    Answer answer = Answer::path;
    // Null means the saver answers at once. The gate belongs to the test and must outlive the
    // waiting coroutine.
    DialogGate* gate = nullptr;
    std::vector<Call> calls;
};

// Writes its own name and the number of results it was given.
class FakeExporter : public IResultExporter {
public:
    explicit FakeExporter(std::string name) : _name(std::move(name)) {}
    std::string exportResults(const SheetResultList& results, const ExamTemplate&) const override {
        // Two results given to the "csv" exporter yield "csv:2", which shows both which exporter
        // ran and how much it received.
        return _name + ":" + std::to_string(results.size());
    }

private:
    std::string _name;
};

// Answers on the store's worker; with a release it waits for the test first.
class FakeConnector : public IRemoteServiceConnector {
public:
    explicit FakeConnector(bool accepts, std::shared_future<void> release = {})
        : _accepts(accepts), _release(std::move(release)) {}
    bool sendResults(const SheetResultList&, const ExamTemplate&) override {
        // A default-constructed future is not valid, so a connector without a release answers at
        // once.
        if (_release.valid()) _release.wait();
        return _accepts;
    }

private:
    bool _accepts;
    std::shared_future<void> _release;
};

OmrSheetResult sheet(const std::string& id) {
    OmrSheetResult result;
    result.id = id;
    result.studentNumber = "1234";
    result.booklet = "A";
    return result;
}

class ExportActionsModelTest : public ::testing::Test {
protected:
    ExportActionsModelTest()
        : _store(nullptr, [this](const std::string&, const std::string&) {
              // Counts the connectors, so a test can prove that a send never got that far. The
              // acceptance flag is read when a connector is made, not when the fixture is built.
              ++_connectorsMade;
              return std::make_unique<FakeConnector>(_serviceAccepts);
          }) {
        _model.setStore(&_store);
        _model.setOpener(&_opener);
        _model.setFileSaver(_saver);
        // These fakes expose no format of their own, so their position in the list is what ties
        // them to csv, json and dat.
        _model.setExporters({std::make_shared<FakeExporter>("csv"), std::make_shared<FakeExporter>("json"),
                             std::make_shared<FakeExporter>("dat")});
        _model.setMessageSink([this](const QString& text) { _messages.append(text); });
    }

    bool _serviceAccepts = true;
    int _connectorsMade = 0;
    // Declared before the model that is given its address, so the model is destroyed first.
    KavrixStore _store;
    QObject _opener;
    std::shared_ptr<FakeSaver> _saver = std::make_shared<FakeSaver>();
    ExportActionsModel _model;
    QStringList _messages;
};

TEST_F(ExportActionsModelTest, EachTileExportsEveryResultAndSavesUnderTheTemplateName) {
    struct Case {
        const char* format;
        const char* bytes;
    };
    const Case cases[] = {{"csv", "csv:2"}, {"json", "json:2"}, {"dat", "dat:2"}};
    _store.addResults({sheet("a"), sheet("b")});
    EXPECT_EQ(_model.recordCountLabel(), QStringLiteral("2 Kayıt"));
    for (const Case& c : cases) {
        // A new spy for each format, so the count of 1 belongs to this export alone.
        QSignalSpy closing(&_model, &ExportActionsModel::closeRequested);
        QCoro::waitFor(_model.exportFile(QString::fromLatin1(c.format)));
        // Calling back() on an empty vector would be undefined, so the test stops here if nothing
        // was saved.
        ASSERT_FALSE(_saver->calls.empty());
        EXPECT_EQ(_saver->calls.back().bytes, QByteArray(c.bytes));
        EXPECT_EQ(_saver->calls.back().extension, QString::fromLatin1(c.format));
        EXPECT_EQ(_saver->calls.back().suggestedName, QStringLiteral("kavrix_fizik-ktt04"));
        EXPECT_EQ(closing.count(), 1);
        EXPECT_EQ(_messages.last(), QStringLiteral("Kaydedildi: /home/ogretmen/kavrix_fizik-ktt04.%1").arg(c.format));
    }
}

TEST_F(ExportActionsModelTest, EmptyStoreStillOffersTheFile) {
    EXPECT_EQ(_model.recordCountLabel(), QStringLiteral("0 Kayıt"));
    QCoro::waitFor(_model.exportFile("csv"));
    ASSERT_EQ(_saver->calls.size(), 1u);
    // The exporter still runs, with zero results, and its output is saved like any other.
    EXPECT_EQ(_saver->calls[0].bytes, QByteArray("csv:0"));
}

TEST_F(ExportActionsModelTest, CancelledDialogClosesWithoutMessage) {
    // The saver then returns no value, which is the user's own choice and needs no message.
    _saver->answer = FakeSaver::Answer::cancel;
    QSignalSpy closing(&_model, &ExportActionsModel::closeRequested);
    QCoro::waitFor(_model.exportFile("json"));
    EXPECT_EQ(closing.count(), 1);
    EXPECT_TRUE(_messages.isEmpty());
}

TEST_F(ExportActionsModelTest, FailedWriteKeepsTheSheetOpenAndSaysWhy) {
    _saver->answer = FakeSaver::Answer::failure;
    QSignalSpy closing(&_model, &ExportActionsModel::closeRequested);
    QCoro::waitFor(_model.exportFile("dat"));
    // The sheet stays open and is no longer busy, so the user can try again.
    EXPECT_EQ(closing.count(), 0);
    EXPECT_EQ(_messages, QStringList{QStringLiteral("Dosya kaydedilemedi: /salt/okunur.csv")});
    EXPECT_FALSE(_model.busy());
}

TEST_F(ExportActionsModelTest, SheetGoneDuringTheDialogGetsNoMessage) {
    DialogGate gate;
    _saver->gate = &gate;
    // A model of its own, because the fixture's model cannot be destroyed in the middle of a test.
    auto sheet = std::make_unique<ExportActionsModel>();
    sheet->setStore(&_store);
    sheet->setFileSaver(_saver);
    sheet->setMessageSink([this](const QString& text) { _messages.append(text); });
    // Runs up to the gate and then returns the unfinished task, so the model is already busy on
    // the next line.
    QCoro::Task<> exporting = sheet->exportFile("csv");
    EXPECT_TRUE(sheet->busy());
    // A second tile while the dialog is open starts no second dialog, and the send does not close
    // the sheet under it.
    QSignalSpy closing(sheet.get(), &ExportActionsModel::closeRequested);
    QCoro::waitFor(sheet->exportFile("json"));
    QCoro::waitFor(sheet->sendAfterClosing());
    EXPECT_EQ(_saver->calls.size(), 1u);
    EXPECT_EQ(closing.count(), 0);
    // The model must be gone before the dialog closes, so that the export resumes without its
    // sheet.
    sheet.reset();
    gate.close();
    // Only once the export has run to its end does the missing message prove anything.
    QCoro::waitFor(std::move(exporting));
    EXPECT_TRUE(_messages.isEmpty());
}

TEST_F(ExportActionsModelTest, SendWithoutAddressClosesAndAsksForIt) {
    _store.addResult(sheet("a"));
    QSignalSpy closing(&_model, &ExportActionsModel::closeRequested);
    QCoro::waitFor(_model.sendAfterClosing());
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(_messages, QStringList{QStringLiteral("Önce Ayarlar > REST Webhook adresini tanımlayın.")});
    // The address is checked before a connector is made, so nothing leaves the application.
    EXPECT_EQ(_connectorsMade, 0);
}

TEST_F(ExportActionsModelTest, SendOutcomeTable) {
    struct Case {
        bool withResult;
        bool accepts;
        const char* message;
    };
    const Case cases[] = {
        {true, true, "Sonuçlar servise gönderildi ✓"},
        {true, false, "Servise gönderim başarısız"},
        // The store sends nothing without results.
        {false, true, "Servise gönderim başarısız"},
    };
    for (const Case& c : cases) {
        // Each case has its own store, so results and their synced flags do not carry over.
        KavrixStore caseStore(nullptr, [&](const std::string&, const std::string&) {
            return std::make_unique<FakeConnector>(c.accepts);
        });
        // Without an address the send would stop at the message that asks for one.
        caseStore.updateWebhook("", "https://okul.example/omr/webhook");
        if (c.withResult) caseStore.addResult(sheet("a"));
        _model.setStore(&caseStore);
        _messages.clear();
        QCoro::waitFor(_model.sendAfterClosing());
        EXPECT_EQ(_messages, QStringList{QString::fromUtf8(c.message)}) << c.message;
        if (c.withResult) {
            // The flag follows the service's answer, so a refused result remains unsynced.
            EXPECT_EQ(caseStore.resultById("a")->synced, c.accepts) << c.message;
        }
        // The case's store ends with this iteration, so the model must not keep pointing to it.
        _model.setStore(&_store);
    }
}

TEST_F(ExportActionsModelTest, ClosedScreenGetsNoMessageButTheSendStillCounts) {
    // Holds the connector back on the worker until the test sets the value, which makes the order
    // of events certain.
    std::promise<void> answer;
    // A shared future can be copied into each connector that the factory makes.
    KavrixStore slowStore(nullptr, [release = answer.get_future().share()](const std::string&, const std::string&) {
        return std::make_unique<FakeConnector>(true, release);
    });
    slowStore.updateWebhook("", "https://okul.example/omr/webhook");
    slowStore.addResult(sheet("a"));
    auto screen = std::make_unique<QObject>();
    QCoro::Task<> sending =
        triggerWebhookSync(screen.get(), &slowStore, [this](const QString& t) { _messages.append(t); });
    // Destroying the screen first ensures the answer arrives when nobody is left to show it to.
    // The other way round the message might already have been delivered.
    screen.reset();
    answer.set_value();
    QCoro::waitFor(std::move(sending));
    EXPECT_TRUE(_messages.isEmpty());
    // The synced flag lives in the store, so it is set even though the screen is gone.
    EXPECT_TRUE(slowStore.resultById("a")->synced);
}

}  // namespace
}  // namespace kavrix

#include "export_actions_model_test.moc"
