// `Kavrix read`: one image read with the single-image source, its mark JSON on standard output.
#include "kavrix_process.h"
#include "multi_page_documents.h"
#include "sample_sheets.h"

#include "entities/mark_json.h"

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <ostream>

namespace kavrix::testing {
namespace {

using nlohmann::ordered_json;

constexpr double kPdfDpi = 200;

struct ReadCase {
    const char* name;
    QStringList options;
    const char* templateId;
    // Standard error: why the sheet needs a look, or nothing.
    const char* note;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ReadCase& testCase, std::ostream* stream) { *stream << testCase.name; }

class ReadCommandTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadCommandTest, PrintsTheMarkJsonOfTheChosenTemplate) {
    QTemporaryDir work;
    openToEveryone(work.path());

    const KavrixRun run =
        runKavrix(QStringList{QStringLiteral("read"), sampleSheets().constFirst()} + GetParam().options, work.path());

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ordered_json sheet = ordered_json::parse(run.out.toStdString());
    EXPECT_EQ(sheet.at("templateId"), GetParam().templateId);
    // What the engine reads is its own business; the command prints it as the mark JSON text form.
    EXPECT_EQ(run.out.toStdString(), toJsonText(sheet) + "\n") << "the mark JSON text form";
    EXPECT_EQ(run.err.toStdString(), GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(Templates, ReadCommandTest,
                         ::testing::Values(ReadCase{"DefaultTemplate", {}, "fizik-ktt04", ""},
                                           // The sheet's own QR code names the default template.
                                           ReadCase{"NamedTemplate",
                                                    {QStringLiteral("--template"), QStringLiteral("lgs-omr97")},
                                                    "lgs-omr97",
                                                    "Bu form başka bir sınava ait: 11. Sınıf Fizik KTT-04\n"},
                                           ReadCase{"ManualCorners",
                                                    {QStringLiteral("--corners"),
                                                     QStringLiteral("0.02,0.02,0.98,0.02,0.98,0.98,0.02,0.98")},
                                                    "fizik-ktt04",
                                                    ""}),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A form printed by the program, read back: nothing is marked and no student number is made up.
TEST(ReadCommandPrintedFormTest, AnUnfilledPrintedFormReadsBlankWithoutAStudentNumber) {
    QTemporaryDir work;
    openToEveryone(work.path());
    const QString form = work.filePath(QStringLiteral("form.png"));
    const KavrixRun printed = runKavrix({QStringLiteral("forms"), QStringLiteral("print"), QStringLiteral("--out"),
                                         form, QStringLiteral("--png"), QStringLiteral("--dpi"), QStringLiteral("200")},
                                        work.path());
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();

    const KavrixRun run = runKavrix({QStringLiteral("read"), form}, work.path());

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ordered_json sheet = ordered_json::parse(run.out.toStdString());
    EXPECT_EQ(sheet.at("studentNumber"), "");
    EXPECT_EQ(sheet.at("markedCount"), 0);
    EXPECT_EQ(sheet.at("qrCode"), "KVX1;1;kttFiducial;30;5;fizik-ktt04");
}

struct DocumentCase {
    const char* name;
    const char* fileName;
    int pages;
};

void PrintTo(const DocumentCase& testCase, std::ostream* stream) { *stream << testCase.name; }

class ReadDocumentTest : public ::testing::TestWithParam<DocumentCase> {};

// One image is read from a scanner's stack; that the other pages were left is said, not lost unsaid.
TEST_P(ReadDocumentTest, SaysWhenOnlyTheFirstPageOfADocumentWasRead) {
    QTemporaryDir work;
    openToEveryone(work.path());
    const QString document = work.filePath(QString::fromLatin1(GetParam().fileName));
    const QStringList pages = sampleSheets().mid(0, GetParam().pages);
    if (document.endsWith(QStringLiteral(".pdf")))
        writePdfOfImages(pages, document, kPdfDpi);
    else
        writeTiffOfImages(pages, document);

    const KavrixRun run = runKavrix({QStringLiteral("read"), document}, work.path());

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ordered_json::parse(run.out.toStdString()).at("studentName"), "stack");
    EXPECT_EQ(run.err.contains(QStringLiteral("yalnızca 1. sayfası okundu")), GetParam().pages > 1)
        << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Documents, ReadDocumentTest,
                         ::testing::Values(DocumentCase{"PdfOfTwo", "stack.pdf", 2},
                                           DocumentCase{"PdfOfOne", "stack.pdf", 1},
                                           DocumentCase{"TiffOfTwo", "stack.tiff", 2}),
                         [](const ::testing::TestParamInfo<DocumentCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ReadCommandFailureTest, AFileThatIsNoImageGivesATurkishMessageAndNoJson) {
    QTemporaryDir work;
    openToEveryone(work.path());
    const QString path = work.filePath(QStringLiteral("note.jpg"));
    writeBytes(path, "only a note\n");

    const KavrixRun run = runKavrix({QStringLiteral("read"), path}, work.path());

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_FALSE(run.err.trimmed().isEmpty());
}

}  // namespace
}  // namespace kavrix::testing
