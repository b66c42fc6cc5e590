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
  void close() { emit closed(); }
 signals:
  void closed();
};

// Answers the save dialog as the test says and remembers what it was asked to save.
class FakeSaver : public IExportFileSaver {
 public:
  enum class Answer { path, cancel, failure };

  QCoro::Task<std::optional<QString>> saveFile(QByteArray bytes, QString extension, QString suggestedName) override {
    calls.push_back({bytes, extension, suggestedName});
    if (gate) {
      auto closing = qCoro(gate, &DialogGate::closed);
      co_await closing;
    }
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
  DialogGate* gate = nullptr;
  std::vector<Call> calls;
};

// Writes its own name and the number of results it was given.
class FakeExporter : public IResultExporter {
 public:
  explicit FakeExporter(std::string name) : _name(std::move(name)) {}
  std::string exportResults(const SheetResultList& results, const ExamTemplate&) const override {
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
      : store(nullptr, [this](const std::string&, const std::string&) {
          ++connectorsMade;
          return std::make_unique<FakeConnector>(serviceAccepts);
        }) {
    model.setStore(&store);
    model.setOpener(&opener);
    model.setFileSaver(saver);
    model.setExporters({std::make_shared<FakeExporter>("csv"), std::make_shared<FakeExporter>("json"),
                        std::make_shared<FakeExporter>("dat")});
    model.setMessageSink([this](const QString& text) { messages.append(text); });
  }

  bool serviceAccepts = true;
  int connectorsMade = 0;
  KavrixStore store;
  QObject opener;
  std::shared_ptr<FakeSaver> saver = std::make_shared<FakeSaver>();
  ExportActionsModel model;
  QStringList messages;
};

TEST_F(ExportActionsModelTest, EachTileExportsEveryResultAndSavesUnderTheTemplateName) {
  struct Case {
    const char* format;
    const char* bytes;
  };
  const Case cases[] = {{"csv", "csv:2"}, {"json", "json:2"}, {"dat", "dat:2"}};
  store.addResults({sheet("a"), sheet("b")});
  EXPECT_EQ(model.recordCountLabel(), QStringLiteral("2 Kayıt"));
  for (const Case& c : cases) {
    QSignalSpy closing(&model, &ExportActionsModel::closeRequested);
    QCoro::waitFor(model.exportFile(QString::fromLatin1(c.format)));
    ASSERT_FALSE(saver->calls.empty());
    EXPECT_EQ(saver->calls.back().bytes, QByteArray(c.bytes));
    EXPECT_EQ(saver->calls.back().extension, QString::fromLatin1(c.format));
    EXPECT_EQ(saver->calls.back().suggestedName, QStringLiteral("kavrix_fizik-ktt04"));
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("Kaydedildi: /home/ogretmen/kavrix_fizik-ktt04.%1").arg(c.format));
  }
}

TEST_F(ExportActionsModelTest, EmptyStoreStillOffersTheFile) {
  EXPECT_EQ(model.recordCountLabel(), QStringLiteral("0 Kayıt"));
  QCoro::waitFor(model.exportFile("csv"));
  ASSERT_EQ(saver->calls.size(), 1u);
  EXPECT_EQ(saver->calls[0].bytes, QByteArray("csv:0"));
}

TEST_F(ExportActionsModelTest, CancelledDialogClosesWithoutMessage) {
  saver->answer = FakeSaver::Answer::cancel;
  QSignalSpy closing(&model, &ExportActionsModel::closeRequested);
  QCoro::waitFor(model.exportFile("json"));
  EXPECT_EQ(closing.count(), 1);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ExportActionsModelTest, FailedWriteKeepsTheSheetOpenAndSaysWhy) {
  saver->answer = FakeSaver::Answer::failure;
  QSignalSpy closing(&model, &ExportActionsModel::closeRequested);
  QCoro::waitFor(model.exportFile("dat"));
  EXPECT_EQ(closing.count(), 0);
  EXPECT_EQ(messages, QStringList{QStringLiteral("Dosya kaydedilemedi: /salt/okunur.csv")});
  EXPECT_FALSE(model.busy());
}

TEST_F(ExportActionsModelTest, SheetGoneDuringTheDialogGetsNoMessage) {
  DialogGate gate;
  saver->gate = &gate;
  auto sheet = std::make_unique<ExportActionsModel>();
  sheet->setStore(&store);
  sheet->setFileSaver(saver);
  sheet->setMessageSink([this](const QString& text) { messages.append(text); });
  QCoro::Task<> exporting = sheet->exportFile("csv");
  EXPECT_TRUE(sheet->busy());
  // A second tile while the dialog is open starts no second dialog.
  QCoro::waitFor(sheet->exportFile("json"));
  EXPECT_EQ(saver->calls.size(), 1u);
  sheet.reset();
  gate.close();
  QCoro::waitFor(std::move(exporting));
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ExportActionsModelTest, SendWithoutAddressClosesAndAsksForIt) {
  store.addResult(sheet("a"));
  QSignalSpy closing(&model, &ExportActionsModel::closeRequested);
  QCoro::waitFor(model.sendAfterClosing());
  EXPECT_EQ(closing.count(), 1);
  EXPECT_EQ(messages, QStringList{QStringLiteral("Önce Ayarlar > REST Webhook adresini tanımlayın.")});
  EXPECT_EQ(connectorsMade, 0);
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
    KavrixStore caseStore(nullptr, [&](const std::string&, const std::string&) {
      return std::make_unique<FakeConnector>(c.accepts);
    });
    caseStore.updateWebhook("", "https://okul.example/omr/webhook");
    if (c.withResult) caseStore.addResult(sheet("a"));
    model.setStore(&caseStore);
    messages.clear();
    QCoro::waitFor(model.sendAfterClosing());
    EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)}) << c.message;
    if (c.withResult) {
      EXPECT_EQ(caseStore.resultById("a")->synced, c.accepts) << c.message;
    }
    model.setStore(&store);
  }
}

TEST_F(ExportActionsModelTest, ClosedScreenGetsNoMessageButTheSendStillCounts) {
  std::promise<void> answer;
  KavrixStore slowStore(nullptr, [release = answer.get_future().share()](const std::string&, const std::string&) {
    return std::make_unique<FakeConnector>(true, release);
  });
  slowStore.updateWebhook("", "https://okul.example/omr/webhook");
  slowStore.addResult(sheet("a"));
  auto screen = std::make_unique<QObject>();
  QCoro::Task<> sending =
      triggerWebhookSync(screen.get(), &slowStore, [this](const QString& t) { messages.append(t); });
  screen.reset();
  answer.set_value();
  QCoro::waitFor(std::move(sending));
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(slowStore.resultById("a")->synced);
}

}  // namespace
}  // namespace kavrix

#include "export_actions_model_test.moc"
