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
constexpr int kStatusAccepted = 204;
constexpr int kStatusServerError = 500;

// A webhook that answers every POST with one status and keeps the last request.
class RecordingWebhook {
public:
    explicit RecordingWebhook(int status) {
        // The handler runs on the server's thread while the test reads from its own, so both
        // fields change under the lock. status is captured by value because the constructor's
        // argument is gone when a request arrives.
        _server.Post("/hook", [this, status](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(_mutex);
            _body = request.body;
            _authorization = request.get_header_value("Authorization");
            response.status = status;
        });
        // The system picks a free port, so webhooks can live side by side. Binding comes before
        // the thread starts, which means _port is settled before url() can be called.
        _port = _server.bind_to_any_port(kHost);
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // This cpp-httplib has no wait_until_ready.
        while (!_server.is_running()) std::this_thread::yield();
    }
    ~RecordingWebhook() {
        // stop() makes listen_after_bind() return, and only then can join() finish. Joining first
        // would wait forever, and destroying a thread still joinable would terminate the program.
        _server.stop();
        _thread.join();
    }

    QString url() const { return QStringLiteral("http://%1:%2/hook").arg(QString::fromLatin1(kHost)).arg(_port); }
    // Returns a copy made under the lock, so the caller's string can't change with a later
    // request. It is empty until a POST has arrived.
    std::string body() const {
        const std::lock_guard lock(_mutex);
        return _body;
    }
    std::string authorization() const {
        const std::lock_guard lock(_mutex);
        return _authorization;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    // mutable, so that the const getters can lock it.
    mutable std::mutex _mutex;
    std::string _body;
    std::string _authorization;
};

class ScanWebhookTest : public ::testing::Test {
protected:
    // Leaves one image in sheets/. A failed ASSERT here keeps the test body from running on a
    // half-made folder.
    void SetUp() override {
        ASSERT_TRUE(_work.isValid());
        openToEveryone(_work.path());
        ASSERT_TRUE(QDir(_work.path()).mkdir(QStringLiteral("sheets")));
        openToEveryone(_work.filePath(QStringLiteral("sheets")));
        ASSERT_TRUE(QFile::copy(sampleSheets().constFirst(), _work.filePath(QStringLiteral("sheets/sheet.jpg"))));
    }

    // Asks for the file and the delivery in one run, so a test can compare the posted body with
    // out.json.
    KavrixRun scanTo(const RecordingWebhook& webhook) const {
        return runKavrix(
            {QStringLiteral("scan"), _work.filePath(QStringLiteral("sheets")), QStringLiteral("--json"), jsonPath(),
             QStringLiteral("--webhook"), webhook.url(), QStringLiteral("--token"), QString::fromLatin1(kSecret)},
            _work.path());
    }
    // The token from the environment, as the help advises: it stays out of the process list.
    KavrixRun scanWithTokenVariableTo(const RecordingWebhook& webhook) const {
        qputenv("KAVRIX_WEBHOOK_TOKEN", kSecret);
        const KavrixRun run = runKavrix({QStringLiteral("scan"), _work.filePath(QStringLiteral("sheets")),
                                         QStringLiteral("--webhook"), webhook.url()},
                                        _work.path());
        // Removed right after the run, or later tests in this process would inherit the token.
        qunsetenv("KAVRIX_WEBHOOK_TOKEN");
        return run;
    }

    QString jsonPath() const { return _work.filePath(QStringLiteral("out.json")); }

    QTemporaryDir _work;
};

TEST_F(ScanWebhookTest, PostsTheJsonExportWithTheBearerTokenAndNeverPrintsIt) {
    const RecordingWebhook webhook(kStatusAccepted);

    const KavrixRun run = scanTo(webhook);

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Sonuçlar servise gönderildi ✓")));
    EXPECT_EQ(webhook.authorization(), std::string("Bearer ") + kSecret);
    // Two separate outputs of one run are compared, each passed through withoutExportedAt first.
    EXPECT_EQ(withoutExportedAt(QByteArray::fromStdString(webhook.body())), withoutExportedAt(readBytes(jsonPath())));
    EXPECT_FALSE(run.out.contains(QString::fromLatin1(kSecret)));
    EXPECT_FALSE(run.err.contains(QString::fromLatin1(kSecret)));
}

// Given on the command line, the token is visible to every local user: the run says so, and the
// variable is the way that says nothing.
TEST_F(ScanWebhookTest, ATokenOnTheCommandLineIsWarnedAboutAndOneFromTheEnvironmentIsNot) {
    const RecordingWebhook byOption(kStatusAccepted);
    const KavrixRun optionRun = scanTo(byOption);
    EXPECT_EQ(optionRun.exitCode, 0) << optionRun.err.toStdString();
    EXPECT_TRUE(optionRun.err.contains(QStringLiteral("Uyarı: --token"))) << optionRun.err.toStdString();

    // A fresh webhook for the second run: the header checked below can't be left over from the
    // first.
    const RecordingWebhook byVariable(kStatusAccepted);
    const KavrixRun variableRun = scanWithTokenVariableTo(byVariable);
    EXPECT_EQ(variableRun.exitCode, 0) << variableRun.err.toStdString();
    EXPECT_EQ(byVariable.authorization(), std::string("Bearer ") + kSecret);
    EXPECT_FALSE(variableRun.err.contains(QStringLiteral("Uyarı")));
}

TEST_F(ScanWebhookTest, AFailedDeliveryIsReportedAndFailsTheRun) {
    const RecordingWebhook webhook(kStatusServerError);

    const KavrixRun run = scanTo(webhook);

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Servise gönderim başarısız"))) << run.err.toStdString();
    // A recorded body shows that the request reached the server, so the run failed on the 500
    // answer and not on a connection that was never made.
    EXPECT_FALSE(webhook.body().empty());
}

}  // namespace
}  // namespace kavrix::testing
