// `Kavrix forms print`: the form of one of the store's templates, without a display.
#include "kavrix_process.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace kavrix::testing {
namespace {

struct PrintCase {
    const char* name;
    QStringList options;
    QByteArray fileHeader;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const PrintCase& testCase, std::ostream* stream) { *stream << testCase.name; }

class FormsPrintCommandTest : public ::testing::TestWithParam<PrintCase> {};

TEST_P(FormsPrintCommandTest, WritesTheFormFile) {
    QTemporaryDir work;
    openToEveryone(work.path());
    const QString out = work.filePath(QStringLiteral("form"));

    const KavrixRun run =
        runKavrix(QStringList{QStringLiteral("forms"), QStringLiteral("print"), QStringLiteral("--out"), out} +
                      GetParam().options,
                  work.path());

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(readBytes(out).startsWith(GetParam().fileHeader));
    // Only the command's own line: none of the toolkit's warnings (no XDG_RUNTIME_DIR on a server).
    EXPECT_EQ(run.err, QStringLiteral("Kaydedildi: %1\n").arg(out));
}

INSTANTIATE_TEST_SUITE_P(Formats, FormsPrintCommandTest,
                         ::testing::Values(PrintCase{"DefaultTemplatePdf", {}, "%PDF"},
                                           PrintCase{"NamedTemplatePngWithoutQr",
                                                     {QStringLiteral("--template"), QStringLiteral("tyt-sr1800"),
                                                      QStringLiteral("--png"), QStringLiteral("--dpi"),
                                                      QStringLiteral("100"), QStringLiteral("--no-qr")},
                                                     "\x89PNG"}),
                         [](const ::testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::testing
