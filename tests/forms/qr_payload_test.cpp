#include <gtest/gtest.h>

#include "omr_forms/qr_payload.h"

namespace kavrix::forms {
namespace {

TEST(QrPayload, NamesTheLayoutAndParsesBack) {
    const FormSpec formSpec{
        .family = FormFamily::sekonicTiming, .questionCount = 40, .choiceCount = 5, .templateId = "tyt-sr1800"};
    EXPECT_EQ(qrPayload(formSpec), "KVX1;1;sekonicTiming;40;5;tyt-sr1800");
    EXPECT_EQ(parseQrPayload(qrPayload(formSpec)), formSpec);
}

TEST(QrPayload, EveryFamilyRoundTrips) {
    for (FormFamily family : {FormFamily::sekonicTiming, FormFamily::kttTiming, FormFamily::kttFiducial}) {
        const FormSpec formSpec{
            .family = family, .questionCount = 200, .choiceCount = 3, .templateId = "tpl-1734523200000"};
        EXPECT_EQ(parseQrPayload(qrPayload(formSpec)), formSpec) << familyWord(family);
    }
}

TEST(QrPayload, RefusesTextsThatAreNotOurLayouts) {
    const char* const texts[] = {
        "",
        "KVX1",
        "https://example.com",
        "KVX2;1;kttTiming;20;4;lgs-omr97",    // other prefix
        "KVX1;2;kttTiming;20;4;lgs-omr97",    // unknown layout version
        "KVX1;1;kttTimer;20;4;lgs-omr97",     // unknown family
        "KVX1;1;kttTiming;0;4;lgs-omr97",     // no questions
        "KVX1;1;kttTiming;201;4;lgs-omr97",   // beyond the largest form
        "KVX1;1;kttTiming;20;6;lgs-omr97",    // six choices
        "KVX1;1;kttTiming;+20;4;lgs-omr97",   // signed count
        "KVX1;1;kttTiming;20 ;4;lgs-omr97",   // trailing space in a count
        "KVX1;1;kttTiming;99999999999;4;x",   // count overflow
        "KVX1;1;kttTiming;20;4;",             // empty template id
        "KVX1;1;kttTiming;20;4;lgs/../omr",   // path characters in the id
        "KVX1;1;kttTiming;20;4;lgs-omr97;x",  // extra field
    };
    for (const char* text : texts) EXPECT_FALSE(parseQrPayload(text).has_value()) << text;
}

}  // namespace
}  // namespace kavrix::forms
