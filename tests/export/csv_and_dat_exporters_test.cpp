/*
 * Pins the exact text that the CSV and the fixed-column DAT exporters make from a list of sheet
 * results and a template. A test builds its sheets with richResults or sheetWithIdentity, exports
 * them with a fresh exporter and compares the whole string, so one changed space, quote or line
 * feed fails it. The table-driven tests share IdentityCase and vary the number, name and booklet
 * around fixed answers. CSV keeps its fields apart by quoting, while DAT relies on column widths,
 * so the DAT cases deal with padding and cutting.
 */
#include "exporters/csv_result_exporter.h"
#include "exporters/sekonic_dat_result_exporter.h"

#include "sample_results.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

using testing::physicsTemplate;
using testing::richResults;
using testing::sheetWithIdentity;

// One exported line of a sheet with this identity.
struct IdentityCase {
    // Goes to SCOPED_TRACE: the cases of one loop fail on the same source line, and this text
    // tells them apart.
    const char* what;
    std::string number;
    std::string name;
    std::string booklet;
    // Ends with the line feed. The CSV tests put the header in front of it, while the DAT test
    // compares it alone.
    std::string expectedLine;
};

TEST(CsvResultExporterTest, WritesHeaderAndOneQuotedLinePerResultInListOrder) {
    // In "AB||-E" a "|" stands between sections, and the empty middle section leaves two of them
    // side by side. The second sheet reports 9 marked and 3 blank with an empty answer text, so
    // the counts must come from the sheet and not from counting letters.
    const std::string expected =
        "No,Ogrenci,Kitapcik,Isaretli,Bos,Cevaplar,SureMs\n"
        "123456789012,\"ÇAĞLA ŞENÖZ\",A,3,1,\"AB||-E\",812\n"
        "1234,\"O\"\"Brien, Ali\",-,9,3,\"\",0\n"
        "1234,\"ÖRNEK AD\",A,2,1,\"AB-\",812\n";

    EXPECT_EQ(CsvResultExporter().exportResults(richResults(), physicsTemplate()), expected);
}

TEST(CsvResultExporterTest, EmptyListGivesOnlyTheHeader) {
    EXPECT_EQ(CsvResultExporter().exportResults({}, physicsTemplate()),
              "No,Ogrenci,Kitapcik,Isaretli,Bos,Cevaplar,SureMs\n");
}

// Every line must keep seven fields when a spreadsheet reads it back.
TEST(CsvResultExporterTest, QuotesNumberAndBookletOnlyWhenTheyWouldBreakTheLine) {
    // The name is quoted in every case; the number and booklet only when they hold a comma, double
    // quote, line feed or carriage return. An inner quote is doubled, so the booklet A" becomes
    // "A""" with its outer quotes.
    const IdentityCase cases[] = {
        {"plain texts stay bare", "0042", "ALİ", "B", "0042,\"ALİ\",B,1,0,\"A\",0\n"},
        {"comma in the number", "12,3", "ALİ", "B", "\"12,3\",\"ALİ\",B,1,0,\"A\",0\n"},
        {"double quote in the booklet", "1", "ALİ", "A\"", "1,\"ALİ\",\"A\"\"\",1,0,\"A\",0\n"},
        {"line feed in the number", "1\n2", "ALİ", "B", "\"1\n2\",\"ALİ\",B,1,0,\"A\",0\n"},
        {"carriage return in the booklet", "1", "ALİ", "B\r", "1,\"ALİ\",\"B\r\",1,0,\"A\",0\n"},
        {"line break in the name stays inside its quotes", "1", "AY\nSE", "B", "1,\"AY\nSE\",B,1,0,\"A\",0\n"},
    };
    constexpr std::string_view kHeader = "No,Ogrenci,Kitapcik,Isaretli,Bos,Cevaplar,SureMs\n";
    for (const IdentityCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer list {0} is one question with the first choice marked, which gives the
        // constant tail 1,0,"A",0: one marked, none blank, answer A, 0 ms.
        const std::string text =
            CsvResultExporter().exportResults({sheetWithIdentity(c.number, c.name, c.booklet, {0})}, physicsTemplate());
        EXPECT_EQ(text, std::string(kHeader) + c.expectedLine);
    }
}

// A spreadsheet must show an identity text as text, never run it as a formula.
TEST(CsvResultExporterTest, IdentityTextThatStartsLikeAFormulaGetsALeadingApostrophe) {
    // The first character decides: =, +, -, @, tab or carriage return gets the apostrophe, unless
    // the whole text is a signed number or a lone minus. So -3.5 stays, but -2+3 becomes '-2+3.
    // The apostrophe goes inside the quotes, and the comma rule still applies: =SUM(1,2) as a
    // number becomes "'=SUM(1,2)".
    const IdentityCase cases[] = {
        {"formula as a name", "1", "=1+2", "B", "1,\"'=1+2\",B,1,0,\"A\",0\n"},
        {"command link as a name", "1", "=cmd|' -C calc'!A0", "B", "1,\"'=cmd|' -C calc'!A0\",B,1,0,\"A\",0\n"},
        {"plus as a name", "1", "+SUM(1,2)", "B", "1,\"'+SUM(1,2)\",B,1,0,\"A\",0\n"},
        {"minus as a name", "1", "-2+3", "B", "1,\"'-2+3\",B,1,0,\"A\",0\n"},
        {"at sign as a name", "1", "@SUM(A1)", "B", "1,\"'@SUM(A1)\",B,1,0,\"A\",0\n"},
        {"tab first in a name", "1", "\tALİ", "B", "1,\"'\tALİ\",B,1,0,\"A\",0\n"},
        {"carriage return first in the booklet", "1", "ALİ", "\rB", "1,\"ALİ\",\"'\rB\",1,0,\"A\",0\n"},
        {"formula as a number", "=1+2", "ALİ", "B", "'=1+2,\"ALİ\",B,1,0,\"A\",0\n"},
        {"formula with a comma as a number", "=SUM(1,2)", "ALİ", "B", "\"'=SUM(1,2)\",\"ALİ\",B,1,0,\"A\",0\n"},
        {"at sign with a name as the booklet", "1", "ALİ", "@A1", "1,\"ALİ\",'@A1,1,0,\"A\",0\n"},
        {"negative number stays a number", "-12", "ALİ", "B", "-12,\"ALİ\",B,1,0,\"A\",0\n"},
        {"signed phone number stays a number", "+905321234567", "ALİ", "B", "+905321234567,\"ALİ\",B,1,0,\"A\",0\n"},
        {"decimal stays a number", "-3.5", "ALİ", "B", "-3.5,\"ALİ\",B,1,0,\"A\",0\n"},
        {"lone minus (no booklet) stays as it is", "1", "ALİ", "-", "1,\"ALİ\",-,1,0,\"A\",0\n"},
        {"minus and a letter is text", "-A", "ALİ", "B", "'-A,\"ALİ\",B,1,0,\"A\",0\n"},
        {"formula later in the text is left alone", "1", "ALİ=1+2", "B", "1,\"ALİ=1+2\",B,1,0,\"A\",0\n"},
    };
    constexpr std::string_view kHeader = "No,Ogrenci,Kitapcik,Isaretli,Bos,Cevaplar,SureMs\n";
    for (const IdentityCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text =
            CsvResultExporter().exportResults({sheetWithIdentity(c.number, c.name, c.booklet, {0})}, physicsTemplate());
        EXPECT_EQ(text, std::string(kHeader) + c.expectedLine);
    }
}

// The answers are our own letters: a sheet whose first question is blank keeps its "-" as read.
TEST(CsvResultExporterTest, AnswersStartingWithABlankAreWrittenAsRead) {
    const std::string text =
        CsvResultExporter().exportResults({sheetWithIdentity("1", "ALİ", "B", {std::nullopt, 1})}, physicsTemplate());
    // The unanswered first question gives "-" and choice index 1 gives "B", so one is marked and
    // one is blank.
    EXPECT_EQ(text, "No,Ogrenci,Kitapcik,Isaretli,Bos,Cevaplar,SureMs\n1,\"ALİ\",B,1,1,\"-B\",0\n");
}

TEST(SekonicDatResultExporterTest, WritesFixedColumnsThenTheAnswers) {
    // The columns are 10 for the number, 24 for the name and 2 for the booklet, and the answers
    // follow without padding. The 12-digit number 123456789012 is therefore cut to 1234567890, and
    // the 11 letters of the first name get 13 spaces.
    const std::string expected =
        "1234567890ÇAĞLA ŞENÖZ             A AB||-E\n"
        "1234      O\"Brien, Ali            - \n"
        "1234      ÖRNEK AD                A AB-\n";

    EXPECT_EQ(SekonicDatResultExporter().exportResults(richResults(), physicsTemplate()), expected);
}

TEST(SekonicDatResultExporterTest, EmptyListGivesAnEmptyFile) {
    // DAT has no header line, so unlike CSV nothing is left when there are no sheets.
    EXPECT_EQ(SekonicDatResultExporter().exportResults({}, physicsTemplate()), "");
}

TEST(SekonicDatResultExporterTest, CountsWidthsInUtf16UnitsAndNeverHalvesACharacter) {
    // With 22 letters, two of the 24 name units remain. An emoji takes two units, so it just fits;
    // after an extra "b" only its first half would fit, so it is dropped and a space fills unit
    // 24.
    const std::string twentyTwo(22, 'a');
    const IdentityCase cases[] = {
        {"short texts are padded", "123", "DENEME", "B", "123       DENEME                  B ABC\n"},
        {"cut inside a surrogate pair leaves the character out", "1", twentyTwo + "b😀", "A",
         "1         " + twentyTwo + "b A ABC\n"},
        {"a supplementary character that fits stays whole", "1", twentyTwo + "😀", "A",
         "1         " + twentyTwo + "😀A ABC\n"},
        {"number cut inside a surrogate pair", "123456789😀", "X", "A", "123456789 X                       A ABC\n"},
        {"line break in the name becomes a space", "1", "AYŞE\nYILMAZ", "A",
         "1         AYŞE YILMAZ             A ABC\n"},
        {"long booklet is cut", "1", "X", "AB1", "1         X                       ABABC\n"},
    };
    for (const IdentityCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SheetResultPtr sheet = sheetWithIdentity(c.number, c.name, c.booklet, {0, 1, 2});
        EXPECT_EQ(SekonicDatResultExporter().exportResults({sheet}, physicsTemplate()), c.expectedLine);
    }
}

}  // namespace
}  // namespace kavrix
