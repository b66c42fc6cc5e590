// `Kavrix scan --webhook`: the JSON export posted to a real HTTP server on 127.0.0.1.
#include "export_results.h"
#include "kavrix_process.h"
#include "sample_sheets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <httplib.h>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace kavrix::testing {
namespace {

constexpr auto kHost = "127.0.0.1";
constexpr auto kSecret = "s3cret-token";
// A success status without a response body; the program must count it as delivered.
constexpr int kStatusAccepted = 204;
constexpr int kStatusServerError = 500;

// A webhook that answers every POST with one status and keeps the last request.
class RecordingWebhook {
 public:
  // The handler runs on a server thread while the test reads from its own, so the mutex guards
  // both recorded strings. It is registered before listening starts, so no request can arrive
  // without it.
  explicit RecordingWebhook(int status) {
    server_.Post("/hook", [this, status](const httplib::Request& request, httplib::Response& response) {
      const std::lock_guard lock(mutex_);
      body_ = request.body;
      authorization_ = request.get_header_value("Authorization");
      response.status = status;
    });
    // Binding comes before the thread starts, so the port the system picked is known by the time
    // url() is used.
    port_ = server_.bind_to_any_port(kHost);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // This cpp-httplib has no wait_until_ready.
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~RecordingWebhook() {
    // Stopping first makes the listening call return; without it join() would wait forever. The
    // join is needed because destroying a running std::thread ends the process.
    server_.stop();
    thread_.join();
  }

  QString url() const { return QStringLiteral("http://%1:%2/hook").arg(QString::fromLatin1(kHost)).arg(port_); }
  std::string body() const {
    const std::lock_guard lock(mutex_);
    return body_;
  }
  std::string authorization() const {
    const std::lock_guard lock(mutex_);
    return authorization_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  // Mutable so that the const getters can lock it.
  mutable std::mutex mutex_;
  std::string body_;
  std::string authorization_;
};

class ScanWebhookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(work_.isValid());
    openToEveryone(work_.path());
    ASSERT_TRUE(QDir(work_.path()).mkdir(QStringLiteral("sheets")));
    openToEveryone(work_.filePath(QStringLiteral("sheets")));
    // One sheet is enough here, as these tests look at the delivery and not at the reading.
    ASSERT_TRUE(QFile::copy(sampleSheets().constFirst(), work_.filePath(QStringLiteral("sheets/sheet.jpg"))));
  }

  // Asks for the JSON file and the webhook in the same run, so that the posted body can be
  // compared with the file.
  KavrixRun scanTo(const RecordingWebhook& webhook) const {
    return runKavrix({QStringLiteral("scan"), work_.filePath(QStringLiteral("sheets")), QStringLiteral("--json"),
                      jsonPath(), QStringLiteral("--webhook"), webhook.url(), QStringLiteral("--token"),
                      QString::fromLatin1(kSecret)},
                     work_.path());
  }

  QString jsonPath() const { return work_.filePath(QStringLiteral("out.json")); }

  QTemporaryDir work_;
};

TEST_F(ScanWebhookTest, PostsTheJsonExportWithTheBearerTokenAndNeverPrintsIt) {
  const RecordingWebhook webhook(kStatusAccepted);

  const KavrixRun run = scanTo(webhook);

  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("Sonuçlar servise gönderildi ✓")));
  EXPECT_EQ(webhook.authorization(), std::string("Bearer ") + kSecret);
  // Apart from the export time, the service must receive the same bytes as the file holds.
  EXPECT_EQ(withoutExportedAt(QByteArray::fromStdString(webhook.body())), withoutExportedAt(readBytes(jsonPath())));
  // The token is passed on the command line and must not be echoed on either stream.
  EXPECT_FALSE(run.out.contains(QString::fromLatin1(kSecret)));
  EXPECT_FALSE(run.err.contains(QString::fromLatin1(kSecret)));
}

TEST_F(ScanWebhookTest, AFailedDeliveryIsReportedAndFailsTheRun) {
  const RecordingWebhook webhook(kStatusServerError);

  const KavrixRun run = scanTo(webhook);

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral("Servise gönderim başarısız"))) << run.err.toStdString();
  // A recorded body shows that the request did arrive, so the failure comes from the 500 answer
  // and not from a missing connection.
  EXPECT_FALSE(webhook.body().empty());
}

}  // namespace
}  // namespace kavrix::testing
