/*
 * Sends the sample results through the webhook connector to a recording server on the local
 * machine and checks the return value, the recorded request and the reason kept for a failure. The
 * table tests start a fresh server per case, put its address into the case's URL, send, and then
 * compare. The received body is held against a JSON export made on the spot, with the export
 * moment blanked in both. Late answers come from a server told to hold them, refused connections
 * from one destroyed before the send.
 */
#include "connectors/rest_webhook_connector.h"
#include "exporters/json_result_exporter.h"

#include "recording_webhook_server.h"
#include "sample_results.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

namespace kavrix {
namespace {

using namespace std::chrono_literals;
using testing::RecordingWebhookServer;

constexpr const char* kJsonContentType = "application/json; charset=utf-8";
// Short enough for a test, far shorter than any answer the held server might give.
constexpr WebhookTimeouts kShortResponseWait{.connect = WebhookTimeouts::kDefaultConnect, .response = 200ms};

// Accepts three or six digits of a second, such as 10:00:00.123 or 10:00:00.123456, with the
// closing quote directly after them. The raw string needs its own delimiter because the pattern
// itself contains a parenthesis followed by a quote, which would end a plain one.
const std::regex kExportedAtMember(R"re("exportedAt": "(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(\d{3})?)")re");

// The export moment differs between the body and a fresh export; everything else must match.
std::string withoutExportMoment(const std::string& document) {
    // The member stays and just its value is emptied, so its place in the document is still
    // compared. A document without a matching member comes back unchanged.
    return std::regex_replace(document, kExportedAtMember, R"("exportedAt": "")");
}

// Replaces the first occurrence and returns a text without the placeholder as it came. The text is
// taken by value, so the case table keeps its templates.
std::string replaced(std::string text, const std::string& placeholder, const std::string& value) {
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

void expectJsonExportBody(const std::string& body) {
    // Checked apart from the comparison, so that a missing or differently written export moment
    // shows up as such, with the whole body printed.
    EXPECT_TRUE(std::regex_search(body, kExportedAtMember)) << body;
    const std::string expected = JsonResultExporter().exportResults(testing::richResults(), testing::physicsTemplate());
    EXPECT_EQ(withoutExportMoment(body), withoutExportMoment(expected));
}

struct DeliveryCase {
    const char* what;
    // {base} stands for the server's "http://127.0.0.1:{port}", {port} for its port.
    std::string url;
    std::string token;
    int status;
    // Kept apart from expectedRequest because a 404 means a request without a delivery, while a
    // refused URL or token means neither.
    bool expectedDelivered;
    bool expectedRequest;
    std::optional<std::string> expectedAuthorization;
};

TEST(RestWebhookConnectorTest, PostsTheJsonExportAndReportsOnlyA2xxStatusAsDelivered) {
    // The rows that expect no request still give the server status 200. It would have accepted the
    // delivery, so the false result has to come from the connector before it sends anything.
    const DeliveryCase cases[] = {
        {"204 is success", "{base}/hook", "", 204, true, true, std::nullopt},
        {"299 is success", "{base}/hook", "", 299, true, true, std::nullopt},
        {"404 fails", "{base}/hook", "", 404, false, true, std::nullopt},
        {"500 fails", "{base}/hook", "", 500, false, true, std::nullopt},
        {"a redirect is not followed", "{base}/hook", "", 302, false, true, std::nullopt},
        {"token trimmed after Bearer", "{base}/hook", "  s3cr3t.t0ken \t", 200, true, true, "Bearer s3cr3t.t0ken"},
        {"token of blanks sends no authorization", "{base}/hook", "   ", 200, true, true, std::nullopt},
        {"URL with blanks around", "  {base}/hook \n", "", 200, true, true, std::nullopt},
        {"scheme in capitals", "HTTP://127.0.0.1:{port}/hook", "", 200, true, true, std::nullopt},
        {"ftp URL", "ftp://127.0.0.1:{port}/hook", "", 200, false, false, std::nullopt},
        {"URL without a scheme", "127.0.0.1:{port}/hook", "", 200, false, false, std::nullopt},
        {"URL that does not parse", "http://[127.0.0.1:{port}/hook", "", 200, false, false, std::nullopt},
        {"URL with a blank inside", "{base}/ho ok", "", 200, false, false, std::nullopt},
        {"empty URL", "", "", 200, false, false, std::nullopt},
        {"token with a line break would add a header", "{base}/hook", "abc\r\nX-Injected: 1", 200, false, false,
         std::nullopt},
    };
    for (const DeliveryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server per case starts with an empty record, so the count below belongs to this
        // case alone.
        RecordingWebhookServer server(c.status);
        const std::string url =
            replaced(replaced(c.url, "{base}", server.baseUrl()), "{port}", std::to_string(server.port()));

        RestWebhookConnector connector(url, c.token);
        EXPECT_EQ(connector.sendResults(testing::richResults(), testing::physicsTemplate()), c.expectedDelivered);

        const auto requests = server.requests();
        // Has to be an ASSERT, since requests[0] is read below. A mismatch ends the whole test, so
        // the later cases do not run.
        ASSERT_EQ(requests.size(), c.expectedRequest ? 1u : 0u);
        if (!c.expectedRequest) continue;
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].path, RecordingWebhookServer::kHookPath);
        EXPECT_EQ(requests[0].contentType, kJsonContentType);
        EXPECT_EQ(requests[0].authorization, c.expectedAuthorization);
        expectJsonExportBody(requests[0].body);
    }
}

TEST(RestWebhookConnectorTest, AnswerAfterTheResponseTimeOutFails) {
    RecordingWebhookServer server(200);
    // Must come before the send. Status 200 would otherwise count as delivered, so a false result
    // here can be put down to the 200 ms wait.
    server.holdAnswers();

    RestWebhookConnector connector(server.baseUrl() + "/hook", "", kShortResponseWait);
    EXPECT_FALSE(connector.sendResults(testing::richResults(), testing::physicsTemplate()));
    // The request itself arrived: it was the answer that came too late.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(RestWebhookConnectorTest, RefusedConnectionFails) {
    int closedPort = 0;
    {
        // The inner block destroys the server before the connector is built, which leaves a port
        // number that was just in use but has no listener any more.
        const RecordingWebhookServer gone;
        closedPort = gone.port();
    }
    RestWebhookConnector connector("http://127.0.0.1:" + std::to_string(closedPort) + "/hook", "token");
    EXPECT_FALSE(connector.sendResults(testing::richResults(), testing::physicsTemplate()));
}

// The operator must learn why a delivery failed, not only that it did.
TEST(RestWebhookConnectorTest, NamesTheCauseOfEveryFailureInTurkish) {
    // closedPort starts a server like the other two, but destroys it once its address has been
    // read.
    enum class Endpoint { answers, holdsTheAnswer, closedPort };
    struct Case {
        const char* what;
        Endpoint endpoint;
        int status;
        std::string url;
        std::string token;
        // Empty stands for a delivery that must succeed, so this one field settles both the
        // expected result and the expected text.
        std::string expectedReason;
    };
    const Case cases[] = {
        {"not found", Endpoint::answers, 404, "{base}/hook", "", "Sunucu isteği kabul etmedi (HTTP 404)"},
        {"server error", Endpoint::answers, 500, "{base}/hook", "", "Sunucu isteği kabul etmedi (HTTP 500)"},
        {"redirect", Endpoint::answers, 302, "{base}/hook", "", "Sunucu isteği kabul etmedi (HTTP 302)"},
        {"answer too late", Endpoint::holdsTheAnswer, 200, "{base}/hook", "",
         "Sunucu zamanında yanıt vermedi (zaman aşımı)"},
        {"refused", Endpoint::closedPort, 200, "{base}/hook", "", "Sunucu bağlantıyı reddetti ya da erişilemiyor"},
        {"ftp address", Endpoint::answers, 200, "ftp://127.0.0.1:{port}/hook", "",
         "Webhook adresi geçersiz: http:// ya da https:// ile başlayan bir adres girin"},
        {"address that does not parse", Endpoint::answers, 200, "http://[127.0.0.1:{port}/hook", "",
         "Webhook adresi geçersiz: http:// ya da https:// ile başlayan bir adres girin"},
        {"token with a line break", Endpoint::answers, 200, "{base}/hook", "abc\r\nX: 1",
         "Webhook anahtarı geçersiz: satır sonu ya da denetim karakteri içeriyor"},
        {"delivered", Endpoint::answers, 204, "{base}/hook", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An optional, so that the closedPort case can destroy the server in the middle of the
        // loop body.
        std::optional<RecordingWebhookServer> server(std::in_place, c.status);
        if (c.endpoint == Endpoint::holdsTheAnswer) server->holdAnswers();
        // Both are copied while the server still exists, because the closedPort case needs them
        // after the reset.
        const std::string base = server->baseUrl();
        const std::string port = std::to_string(server->port());
        if (c.endpoint == Endpoint::closedPort) server.reset();

        RestWebhookConnector connector(replaced(replaced(c.url, "{base}", base), "{port}", port), c.token,
                                       kShortResponseWait);
        const bool delivered = connector.sendResults(testing::richResults(), testing::physicsTemplate());
        EXPECT_EQ(delivered, c.expectedReason.empty());
        EXPECT_EQ(connector.failureReason(), c.expectedReason);
    }
}

}  // namespace
}  // namespace kavrix
