/*
 * Turns the outcomes of a webhook delivery into Turkish sentences for the operator. Setup problems
 * have fixed texts, transfer errors are grouped by what the operator can act on, and a refused
 * request shows its HTTP status.
 */
#include "connectors/webhook_failure_text.h"

namespace kavrix {

std::string invalidWebhookAddressText() {
    return "Webhook adresi geçersiz: http:// ya da https:// ile başlayan bir adres girin";
}

std::string unsafeWebhookTokenText() {
    return "Webhook anahtarı geçersiz: satır sonu ya da denetim karakteri içeriyor";
}

std::string webhookTransferFailureText(CURLcode code, bool responseTimedOut) {
    // Must come before the switch: a missed response deadline also carries
    // CURLE_OPERATION_TIMEDOUT, which below means that no connection was made.
    if (responseTimedOut) return "Sunucu zamanında yanıt vermedi (zaman aşımı)";
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return "Sunucuya bağlanılamadı (zaman aşımı)";
        case CURLE_COULDNT_CONNECT:
            return "Sunucu bağlantıyı reddetti ya da erişilemiyor";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "Sunucu adı bulunamadı (DNS)";
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "Vekil sunucu adı bulunamadı";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE:
            return "Güvenli bağlantı kurulamadı (TLS sertifikası)";
        // CURLE_RECV_ERROR is also what the transfer loop returns when the multi handle itself
        // fails.
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return "Bağlantı yanıt gelmeden kesildi";
        default:
            // libcurl's own description is in English, so only the lead-in is Turkish here.
            return "Ağ hatası: " + std::string(curl_easy_strerror(code));
    }
}

std::string webhookStatusFailureText(long status) {
    return "Sunucu isteği kabul etmedi (HTTP " + std::to_string(status) + ")";
}

}  // namespace kavrix
