// Help, version and wrong usage of the command line.
#include "kavrix_process.h"

#include <QDir>

#include <gtest/gtest.h>

#include <ostream>

namespace kavrix::testing {
namespace {

// Differs from the 1 that a failed webhook delivery ends with, so a script can tell a mistyped
// command from a run that went wrong.
constexpr int kExitUsage = 2;

TEST(UsageTest, VersionIsPrintedAlone) {
    const KavrixRun run = runKavrix({QStringLiteral("--version")});

    EXPECT_EQ(run.exitCode, 0);
    // Compared whole, line end included: a banner or a second line would break scripts that read
    // the version. The text has to change together with the program's version.
    EXPECT_EQ(run.out, QStringLiteral("v1.0.6\n"));
}

TEST(UsageTest, HelpListsEveryCommandInTurkish) {
    const KavrixRun run = runKavrix({QStringLiteral("--help")});

    EXPECT_EQ(run.exitCode, 0);
    // The literals hold Turkish letters as UTF-8 bytes, hence fromUtf8 below. EXPECT lets the loop
    // go on, so one run lists all the texts that are missing.
    for (const char* text : {"Kullanım:", "Kavrix scan KLASÖR", "Kavrix read GÖRSEL", "Kavrix forms print", "--csv",
                             "--webhook", "--corners", "--no-qr"}) {
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(text))) << text;
    }
}

TEST(UsageTest, ACommandsHelpShowsItsOptions) {
    const KavrixRun run = runKavrix({QStringLiteral("scan"), QStringLiteral("--help")});

    EXPECT_EQ(run.exitCode, 0);
    // startsWith, not contains: the command's own usage line has to come first, with no general
    // help before it.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Kullanım: Kavrix scan KLASÖR [seçenekler]")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("--key ANAHTAR")));
}

// One wrong command line. name becomes the last part of the test's name, so it must be unique and
// made of letters and digits; message is a fragment that stderr has to contain, not the full text.
struct UsageCase {
    const char* name;
    QStringList arguments;
    const char* message;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const UsageCase& testCase, std::ostream* stream) { *stream << testCase.name; }

class UsageErrorTest : public ::testing::TestWithParam<UsageCase> {};

// Nothing may reach stdout on wrong usage, since a caller may be piping it; the message and the
// usage both go to stderr.
TEST_P(UsageErrorTest, GivesAClearMessageAndTheUsage) {
    const KavrixRun run = runKavrix(GetParam().arguments);

    EXPECT_EQ(run.exitCode, kExitUsage);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().message))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Kullanım:"))) << run.err.toStdString();
}

// A folder that exists, so a case gets past the folder check and fails on the mistake it is about.
const QString kFolder = QDir::tempPath();

// Where a command line has more than one fault, the row also fixes which is reported. BadCorners
// names an image that doesn't exist, yet expects the message about corners, so options are checked
// before the file is looked for. ABXQ holds two foreign letters and the first, X, is named, with 5
// choices assumed when --choices is not given. In abcde with 3 choices, a to c pass in lower case
// and d is reported as typed. form.PDF shows that the extension is compared without regard to
// case. A new row needs its own name.
INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageErrorTest,
    ::testing::Values(
        UsageCase{"UnknownCommand", {"frobnicate"}, "bilinmeyen komut ya da seçenek: frobnicate"},
        UsageCase{"UnknownFormsCommand", {"forms", "fold"}, "bilinmeyen komut ya da seçenek: forms fold"},
        UsageCase{"MissingFolder", {"scan"}, "KLASÖR gerekli."},
        UsageCase{"TwoFolders", {"scan", kFolder, kFolder}, "Fazla argüman"},
        UsageCase{"UnknownOption", {"scan", kFolder, "--bogus"}, "Bilinmeyen seçenek: --bogus"},
        UsageCase{"MissingValue", {"scan", kFolder, "--csv"}, "--csv için bir DOSYA gerekli."},
        UsageCase{"ValueForAFlag", {"forms", "print", "--png=yes", "--out", "x.png"}, "--png bir değer almaz."},
        UsageCase{"UnknownTemplate", {"scan", kFolder, "--template", "nope"}, "Bilinmeyen şablon: nope"},
        UsageCase{"TemplateAndKey", {"scan", kFolder, "--template", "lgs-omr97", "--key", "ABC"}, "birlikte"},
        UsageCase{"ChoicesOutOfRange", {"scan", kFolder, "--key", "ABC", "--choices", "7"}, "--choices 3, 4 ya da 5"},
        UsageCase{"ChoicesWithoutKey", {"scan", kFolder, "--choices", "4"}, "yalnızca --key ile"},
        UsageCase{"TokenWithoutWebhook", {"scan", kFolder, "--token", "t"}, "--token yalnızca --webhook ile"},
        UsageCase{"FolderNotFound", {"scan", "/nonexistent-folder"}, "Klasör bulunamadı: /nonexistent-folder"},
        UsageCase{"ImageNotFound", {"read", "/nonexistent.jpg"}, "Dosya bulunamadı: /nonexistent.jpg"},
        UsageCase{"ReadAFolder", {"read", kFolder}, "bir klasör: tek bir görsel verin (klasör için Kavrix scan)."},
        UsageCase{"BadCorners", {"read", "/nonexistent.jpg", "--corners", "0,0,1"}, "--corners virgülle ayrılmış"},
        // A key the create dialog would quietly mend (a letter dropped, turned into A, 20 questions of A).
        UsageCase{
            "KeyWithAForeignLetter", {"scan", kFolder, "--key", "ABXQ"}, "geçersiz harf: X (5 şıkta yalnızca A-E)"},
        UsageCase{"KeyLetterPastTheChoices",
                  {"scan", kFolder, "--key", "abcde", "--choices", "3"},
                  "geçersiz harf: d (3 şıkta yalnızca A-C)"},
        UsageCase{"KeyOfBlanks", {"scan", kFolder, "--key", "  "}, "--key boş"},
        // Outputs are checked before the first sheet is read: nothing is read for nothing.
        UsageCase{"ExportInAMissingFolder",
                  {"scan", kFolder, "--csv", "/nonexistent-folder/out.csv"},
                  "--csv /nonexistent-folder/out.csv: klasör bulunamadı: /nonexistent-folder"},
        UsageCase{"ExportOntoAFolder", {"scan", kFolder, "--json", kFolder}, "bu bir klasör, dosya adı verin"},
        UsageCase{"TwoExportsToOneFile",
                  {"scan", kFolder, "--csv", kFolder + "/out", "--dat", kFolder + "/out"},
                  "İki çıktı aynı dosyaya yazılamaz"},
        UsageCase{"WebhookNotHttp",
                  {"scan", kFolder, "--webhook", "ftp://example.org/in"},
                  "Webhook adresi geçersiz: http:// ya da https:// ile başlayan bir adres girin"},
        UsageCase{"FormWithoutOut", {"forms", "print"}, "--out gerekli."},
        UsageCase{"DpiWithoutPng", {"forms", "print", "--out", "x.pdf", "--dpi", "100"}, "--dpi yalnızca --png"},
        UsageCase{"DpiOutOfRange",
                  {"forms", "print", "--out", "x.png", "--png", "--dpi", "50"},
                  "--dpi 72 ile 1200 arasında"},
        UsageCase{"PdfNamedPng", {"forms", "print", "--out", "form.png"}, "PNG için --png ekleyin"},
        UsageCase{"PngNamedPdf", {"forms", "print", "--out", "form.PDF", "--png"}, ".png adı verin"},
        UsageCase{"FormInAMissingFolder",
                  {"forms", "print", "--out", "/nonexistent-folder/form.pdf"},
                  "--out /nonexistent-folder/form.pdf: klasör bulunamadı"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::testing
