// `Kavrix scan` end to end: a folder of corpus sheets, a text file named .jpg and a file without
// read permission; the exports against the library exporters' bytes for the same results.
#include "export_results.h"
#include "kavrix_process.h"
#include "sample_sheets.h"

#include "exporters/csv_result_exporter.h"
#include "exporters/json_result_exporter.h"
#include "exporters/sekonic_dat_result_exporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace kavrix::testing {
namespace {

using nlohmann::ordered_json;

constexpr int kExitSomeRejected = 1;
constexpr qsizetype kTableColumns = 10;

class ScanCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(work_.isValid());
    openToEveryone(work_.path());
    ASSERT_TRUE(QDir(work_.path()).mkdir(QStringLiteral("sheets")));
    openToEveryone(folder());
  }

  QString folder() const { return work_.filePath(QStringLiteral("sheets")); }
  QString output(const QString& name) const { return work_.filePath(name); }

  // A sheet image the program may not open.
  void addLockedSheet(const QString& name) {
    const QString path = folder() + QLatin1Char('/') + name;
    ASSERT_TRUE(QFile::copy(sampleSheets().constFirst(), path));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
  }

  KavrixRun scan(QStringList options) const {
    options.prepend(folder());
    options.prepend(QStringLiteral("scan"));
    return runKavrix(options, work_.path());
  }

  QTemporaryDir work_;
};

// The progress lines on standard error when it is not a terminal: file name to status.
std::map<QString, QString> progressLines(const QString& err, int total) {
  static const QRegularExpression line(QStringLiteral("^(\\d+)/(\\d+) (\\S+): (.+)$"),
                                       QRegularExpression::MultilineOption);
  std::map<QString, QString> statuses;
  int expectedCompleted = 1;
  for (auto it = line.globalMatch(err); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    EXPECT_EQ(match.captured(1).toInt(), expectedCompleted++);
    EXPECT_EQ(match.captured(2).toInt(), total);
    statuses[match.captured(3)] = match.captured(4);
  }
  return statuses;
}

// The table's data rows by file name, each split into its cells.
std::map<QString, QStringList> tableRows(const QString& out) {
  QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_FALSE(lines.isEmpty());
  std::map<QString, QStringList> rows;
  if (lines.isEmpty()) return rows;
  const QStringList header = lines.takeFirst().split(QRegularExpression(QStringLiteral("\\s{2,}")));
  EXPECT_EQ(header, (QStringList{"Dosya", "Öğrenci No", "Ad Soyad", "Kitapçık", "İşaretli", "Boş", "Doğru",
                                 "Yanlış", "Net", "Durum"}));
  for (const QString& line : lines) {
    const QStringList cells = line.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")));
    if (cells.size() == kTableColumns) rows[cells.first()] = cells;
  }
  return rows;
}

QString fileOf(const OmrSheetResult& result) {
  // A batch result's id starts with the path of its file.
  return QFileInfo(QString::fromStdString(result.id).section(QLatin1Char('_'), 0, -3)).fileName();
}

TEST_F(ScanCommandTest, ReadsTheSheetsRejectsTheRestAndWritesTheLibraryExports) {
  const QStringList sheets = copySheetsInto(folder());
  writeBytes(folder() + QStringLiteral("/notes.jpg"), "not an image, only a note\n");
  const bool withLockedSheet = lockedFilesStayUnreadable();
  if (withLockedSheet) addLockedSheet(QStringLiteral("locked.jpg"));
  const int rejected = withLockedSheet ? 2 : 1;
  const int total = kSheetCount + rejected;

  const KavrixRun run = scan({QStringLiteral("--csv"), output(QStringLiteral("out.csv")), QStringLiteral("--json"),
                              output(QStringLiteral("out.json")), QStringLiteral("--dat"),
                              output(QStringLiteral("out.dat"))});

  EXPECT_EQ(run.exitCode, kExitSomeRejected) << run.err.toStdString();
  EXPECT_FALSE(run.err.contains(QLatin1Char('\r'))) << "no progress bar without a terminal";
  const std::map<QString, QString> statuses = progressLines(run.err, total);
  ASSERT_EQ(statuses.size(), static_cast<std::size_t>(total)) << run.err.toStdString();
  EXPECT_EQ(statuses.at(QStringLiteral("notes.jpg")), QStringLiteral("Reddedildi: görsel tanınmadı"));
  if (withLockedSheet) {
    EXPECT_EQ(statuses.at(QStringLiteral("locked.jpg")), QStringLiteral("Reddedildi: dosya açılamadı"));
  }
  const std::map<QString, QStringList> rows = tableRows(run.out);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(total)) << run.out.toStdString();
  for (const auto& [file, status] : statuses) EXPECT_EQ(rows.at(file).last(), status) << file.toStdString();
  EXPECT_TRUE(run.out.contains(
      QStringLiteral("%1 dosya · %2 okundu · %3 reddedildi").arg(total).arg(kSheetCount).arg(rejected)));

  const QByteArray jsonText = readBytes(output(QStringLiteral("out.json")));
  const ordered_json document = ordered_json::parse(jsonText.toStdString());
  EXPECT_EQ(document.at("templateId"), kSheetTemplateId) << "the default template";
  const SheetResultList results = resultsFromJsonExport(document);
  const ExamTemplate exam = templateFromJsonExport(document);
  ASSERT_EQ(results.size(), sheets.size());
  for (const SheetResultPtr& result : results) {
    const QStringList& row = rows.at(fileOf(*result));
    EXPECT_EQ(row.at(4).toInt(), result->markedCount());
    EXPECT_EQ(row.at(5).toInt(), result->emptyCount());
  }
  EXPECT_EQ(readBytes(output(QStringLiteral("out.csv"))).toStdString(), CsvResultExporter().exportResults(results, exam));
  EXPECT_EQ(readBytes(output(QStringLiteral("out.dat"))).toStdString(),
            SekonicDatResultExporter().exportResults(results, exam));
  EXPECT_EQ(withoutExportedAt(jsonText).toStdString(),
            withoutExportedAt(QByteArray::fromStdString(JsonResultExporter().exportResults(results, exam))).toStdString());
}

TEST_F(ScanCommandTest, ExitsWithSuccessWhenEveryFileIsReadWithAKeyTemplate) {
  copySheetsInto(folder());
  const QString key = QStringLiteral("BDACE").repeated(6);

  const KavrixRun run = scan({QStringLiteral("--key"), key, QStringLiteral("--title"), QStringLiteral(" Deneme Sınavı "),
                              QStringLiteral("--json"), output(QStringLiteral("out.json"))});

  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  const ordered_json document = ordered_json::parse(readBytes(output(QStringLiteral("out.json"))).toStdString());
  EXPECT_TRUE(document.at("templateId").get<std::string>().starts_with("tpl-"));
  EXPECT_EQ(document.at("templateTitle"), "Deneme Sınavı");
  EXPECT_EQ(document.at("questionCount"), key.size());
  EXPECT_EQ(document.at("choiceCount"), 5);
  EXPECT_EQ(document.at("sheets").size(), static_cast<std::size_t>(kSheetCount));
}

TEST_F(ScanCommandTest, AFolderWithoutSheetsSaysSoAndExportsOnlyTheHeader) {
  writeBytes(folder() + QStringLiteral("/readme.txt"), "no sheets here\n");

  const KavrixRun run = scan({QStringLiteral("--csv"), output(QStringLiteral("out.csv"))});

  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.err.contains(QStringLiteral("Desteklenen dosya yok"))) << run.err.toStdString();
  EXPECT_TRUE(tableRows(run.out).empty());
  EXPECT_EQ(readBytes(output(QStringLiteral("out.csv"))).toStdString(), CsvResultExporter().exportResults({}, {}));
}

TEST_F(ScanCommandTest, AnExportThatCannotBeWrittenIsReportedAndFailsTheRun) {
  const QString unwritable = QStringLiteral("/nonexistent-folder/out.csv");

  const KavrixRun run = scan({QStringLiteral("--csv"), unwritable});

  EXPECT_EQ(run.exitCode, kExitSomeRejected);
  EXPECT_TRUE(run.err.contains(QStringLiteral("Dosya yazılamadı: %1").arg(unwritable))) << run.err.toStdString();
}

}  // namespace
}  // namespace kavrix::testing
