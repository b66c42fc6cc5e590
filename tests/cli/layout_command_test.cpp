// `Kavrix layout learn` and `Kavrix scan --layout` end to end on corpus sheets of one form.
#include "kavrix_process.h"
#include "sample_sheets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace kavrix::testing {
namespace {

constexpr int kExitUsage = 2;
constexpr int kExitSomeFailed = 1;
// The default template's questions and choices.
const QString kQuestions = QStringLiteral("30");
const QString kChoices = QStringLiteral("5");

// Gives a test its own temporary folder with the sample sheets in a subfolder. Layouts and exports
// are written beside that subfolder, not in it, so a scan of folder() does not meet them as input.
class LayoutCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_work.isValid());
        // The program may run as another user than the test, so it needs access to this folder
        // before the first run. The subfolder is opened separately below, because mkdir does not
        // take over the permissions of its parent.
        openToEveryone(_work.path());
        ASSERT_TRUE(QDir(_work.path()).mkdir(QStringLiteral("sheets")));
        openToEveryone(folder());
        copySheetsInto(folder());
    }
    QString folder() const { return _work.filePath(QStringLiteral("sheets")); }
    QString path(const QString& name) const { return _work.filePath(name); }
    // The work folder is passed along as the program's working and temporary directory, so files
    // it leaves there go away with the test.
    KavrixRun learn(const QString& image, const QStringList& options) const {
        return runKavrix(QStringList{QStringLiteral("layout"), QStringLiteral("learn"), image} + options, _work.path());
    }
    KavrixRun scan(const QStringList& options) const {
        return runKavrix(QStringList{QStringLiteral("scan"), folder()} + options, _work.path());
    }

    // Deletes the folder and its contents when the fixture is destroyed, after the test body has
    // read what it needs.
    QTemporaryDir _work;
};

// Per sheet of a JSON export: its identity and its answers, with every question that this read or
// `other` leaves to a person as '?'. Read against a learned layout, a sheet is read as a foreign form,
// whose light fills are offered (and flagged) where our own form's reading leaves them blank.
std::map<std::string, std::string> answersBesideFlags(const QString& jsonPath, const QString& otherPath) {
    // Sheets are keyed by student name, so the two exports may list them in different orders. Two
    // sheets with the same name would collapse into one entry, which the caller's check of the map
    // size would show.
    const auto sheetsOf = [](const QString& path) {
        std::map<std::string, nlohmann::json> sheets;
        const nlohmann::json exported = nlohmann::json::parse(readBytes(path).toStdString());
        for (const nlohmann::json& sheet : exported.at("sheets"))
            sheets[sheet.at("studentName").get<std::string>()] = sheet;
        return sheets;
    };
    const auto own = sheetsOf(jsonPath);
    const auto other = sheetsOf(otherPath);
    std::map<std::string, std::string> read;
    for (const auto& [name, sheet] : own) {
        std::string answers = sheet.at("answersString").get<std::string>();
        // Flags of both readings are applied to the answers of this one. With "ABCDE", question 2
        // flagged here and question 4 flagged in the other, the result is "A?C?E"; the opposite
        // call masks the same two places, so the strings can be compared. A sheet that the other
        // export lacks is paired with itself, and marking a place twice changes nothing. Question
        // numbers start at 1, and one outside the answer string is skipped.
        for (const auto* flagged : {&sheet, other.count(name) ? &other.at(name) : &sheet})
            for (const nlohmann::json& q : flagged->at("suspectQuestions"))
                if (const int i = q.get<int>() - 1; i >= 0 && i < static_cast<int>(answers.size()))
                    answers[static_cast<size_t>(i)] = '?';
        read[name] =
            sheet.at("studentNumber").get<std::string>() + " " + sheet.at("booklet").get<std::string>() + " " + answers;
    }
    return read;
}

// Learns a layout from the first sample, scans the same folder with and without it, and compares
// the two exports. The scans write to different files because the comparison needs both at once,
// once from either side.
TEST_F(LayoutCommandTest, SheetsReadAgainstALearnedLayoutGiveTheAnswersOfAReadingWithout) {
    const KavrixRun learned =
        learn(sampleSheets().constFirst(), {QStringLiteral("--questions"), kQuestions, QStringLiteral("--choices"),
                                            kChoices, QStringLiteral("--out"), path(QStringLiteral("form.json"))});
    ASSERT_EQ(learned.exitCode, 0) << learned.err.toStdString();
    EXPECT_TRUE(learned.out.startsWith(QStringLiteral("Form tanımı yazıldı: "))) << learned.out.toStdString();
    const auto layout = nlohmann::json::parse(readBytes(path(QStringLiteral("form.json"))).toStdString());
    EXPECT_EQ(layout.at("format"), "kavrix-form-layout");
    EXPECT_EQ(layout.at("questions"), 30);

    const KavrixRun withLayout = scan({QStringLiteral("--layout"), path(QStringLiteral("form.json")),
                                       QStringLiteral("--json"), path(QStringLiteral("layout.json"))});
    ASSERT_EQ(withLayout.exitCode, 0) << withLayout.out.toStdString() << withLayout.err.toStdString();
    const KavrixRun without = scan({QStringLiteral("--json"), path(QStringLiteral("found.json"))});
    ASSERT_EQ(without.exitCode, 0) << without.err.toStdString();
    const auto read = answersBesideFlags(path(QStringLiteral("layout.json")), path(QStringLiteral("found.json")));
    // Two empty maps would be equal too, so the number of sheets is checked before the contents.
    EXPECT_EQ(read.size(), static_cast<size_t>(kSheetCount));
    EXPECT_EQ(read, answersBesideFlags(path(QStringLiteral("found.json")), path(QStringLiteral("layout.json"))));
}

// Two grids named the student number (here the T.C. grid renamed, as a student and a course number
// printed alike are learned): the reading gives no number, so the table shows none, and the
// operator still gets the value each grid read, in the layout's order.
TEST_F(LayoutCommandTest, RivalNumberGridsAreListedWithTheirValuesInsteadOfADash) {
    const KavrixRun learned =
        learn(sampleSheets().constFirst(), {QStringLiteral("--questions"), kQuestions, QStringLiteral("--choices"),
                                            kChoices, QStringLiteral("--out"), path(QStringLiteral("twice.json"))});
    ASSERT_EQ(learned.exitCode, 0) << learned.err.toStdString();
    // The ordered variant keeps the members of the layout in their written order when it is dumped
    // again after the edit.
    auto layout = nlohmann::ordered_json::parse(readBytes(path(QStringLiteral("twice.json"))).toStdString());
    std::vector<std::string> gridOrder;
    for (auto& grid : layout["grids"]) {
        if (grid["kind"] != "studentNumber" && grid["kind"] != "tcKimlikNo") continue;
        // The kind is noted before it is overwritten: the old names serve below as keys into the
        // expected values, and their order is the order in which the values must be printed.
        gridOrder.push_back(grid["kind"]);
        grid["kind"] = "studentNumber";
    }
    // The message expected below speaks of two fields, so a layout with more or fewer such grids
    // would test something else.
    ASSERT_EQ(gridOrder.size(), 2U);
    writeBytes(path(QStringLiteral("twice.json")), QByteArray::fromStdString(layout.dump(2)));

    const KavrixRun run = scan({QStringLiteral("--layout"), path(QStringLiteral("twice.json"))});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    for (const QString& sheet : sampleSheets()) {
        const QFileInfo image(sheet);
        // The expected values lie beside the sample image, in a JSON file with the same base name.
        const auto truth = nlohmann::json::parse(
            readBytes(image.path() + QLatin1Char('/') + image.completeBaseName() + QStringLiteral(".json"))
                .toStdString());
        QStringList values;
        for (const std::string& kind : gridOrder) values << QString::fromStdString(truth.at(kind).get<std::string>());
        // An empty expected value would turn the joined text into something like "123 / ", so the
        // test stops here rather than compare against it.
        ASSERT_FALSE(values.contains(QString())) << image.fileName().toStdString();
        // The leading line break ties the match to the start of a row. The name is escaped because
        // the dot before its extension would match any character in a regular expression; after it
        // come the padding of the column and the dash.
        const QString row = QStringLiteral("\n%1 ").arg(image.fileName());
        EXPECT_TRUE(run.out.contains(QRegularExpression(QRegularExpression::escape(row) + QStringLiteral(" *- "))))
            << "no number in the table for " << image.fileName().toStdString() << "\n"
            << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(
            QStringLiteral("\n  %1: Öğrenci No: 2 ayrı alan okundu: %2\n").arg(image.fileName(), values.join(" / "))))
            << run.out.toStdString();
    }
}

// The layout file is replaced whole by a new learning and left as it was by one that fails.
TEST_F(LayoutCommandTest, LearningOverAnExistingLayoutReplacesItOnlyWhenItSucceeds) {
    // The old content is deliberately not JSON: the parse at the end can succeed only if the file
    // was really replaced.
    const QString out = path(QStringLiteral("form.json"));
    writeBytes(out, QByteArrayLiteral("an older layout"));
    // The operator's own file: the command may run as another user in this test.
    QFile::setPermissions(
        out, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther | QFileDevice::WriteOther);
    // A blank white picture holds no form to learn. The arguments themselves are valid, so the
    // expected code is the one for failed work, not the one for wrong usage.
    const QString noForm = path(QStringLiteral("white.png"));
    QImage white(400, 560, QImage::Format_Grayscale8);
    white.fill(255);
    ASSERT_TRUE(white.save(noForm));
    const QStringList options{QStringLiteral("--questions"), kQuestions, QStringLiteral("--choices"), kChoices,
                              QStringLiteral("--out"),       out};

    // The failing run comes first, while the old content is still there to be compared; after the
    // successful one it would be gone.
    EXPECT_EQ(learn(noForm, options).exitCode, kExitSomeFailed);
    EXPECT_EQ(readBytes(out), QByteArrayLiteral("an older layout"));

    const KavrixRun learned = learn(sampleSheets().constFirst(), options);
    ASSERT_EQ(learned.exitCode, 0) << learned.err.toStdString();
    EXPECT_EQ(nlohmann::json::parse(readBytes(out).toStdString()).at("format"), "kavrix-form-layout");
}

// A layout holding fewer questions than the exam is refused before any sheet is read.
TEST_F(LayoutCommandTest, ALayoutTooShortForTheExamIsRefusedBeforeReading) {
    const KavrixRun learned = learn(sampleSheets().constFirst(),
                                    {QStringLiteral("--questions"), QStringLiteral("20"), QStringLiteral("--choices"),
                                     kChoices, QStringLiteral("--out"), path(QStringLiteral("short.json"))});
    ASSERT_EQ(learned.exitCode, 0) << learned.err.toStdString();
    auto layout = nlohmann::ordered_json::parse(readBytes(path(QStringLiteral("short.json"))).toStdString());
    // Only the first block is kept: 10 of the exam's 30 questions.
    for (size_t g = 0; g < layout["grids"].size(); ++g)
        if (layout["grids"][g]["kind"] == "answers" && layout["grids"][g]["firstQuestion"] != 0)
            layout["grids"][g]["kind"] = "ignored";
    // Written over the learned file, which stays valid JSON with its other grids in place, so the
    // refusal has to come from the number of questions.
    writeBytes(path(QStringLiteral("short.json")), QByteArray::fromStdString(layout.dump(2)));

    const KavrixRun run = scan({QStringLiteral("--layout"), path(QStringLiteral("short.json"))});
    EXPECT_EQ(run.exitCode, kExitUsage);
    // Empty standard output shows that the scan stopped before it printed a row for a sheet.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Form tanımında 10 soru var, şablon (11. Sınıf Fizik KTT-04) 30 soru")))
        << run.err.toStdString();
}

// The options hold the placeholders FORM and SHEET, because the real paths are known only once the
// test runs. The exit code also decides whether standard output must be empty.
struct LayoutFitCase {
    const char* name;
    QStringList scanOptions;
    int exitCode;
    // On standard error.
    const char* message;
};

// GoogleTest finds this overload by the type of its argument, so it has to stay in the namespace
// of the struct.
void PrintTo(const LayoutFitCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from ::testing::Test. Adding TestWithParam would bring in that base
// a second time, so only the parameter interface is added.
class LayoutFitTest : public LayoutCommandTest, public ::testing::WithParamInterface<LayoutFitCase> {};

// The learned layout against the exam of the run, judged once before the first sheet.
TEST_P(LayoutFitTest, IsJudgedBeforeTheFirstSheet) {
    const KavrixRun learned =
        learn(sampleSheets().constFirst(), {QStringLiteral("--questions"), kQuestions, QStringLiteral("--choices"),
                                            kChoices, QStringLiteral("--out"), path(QStringLiteral("form.json"))});
    ASSERT_EQ(learned.exitCode, 0) << learned.err.toStdString();
    QStringList options = GetParam().scanOptions;
    // Replaces the text wherever it occurs in an option, so a placeholder must not be part of a
    // real option or an answer key. Keys made of the letters A to E cannot contain either word.
    options.replaceInStrings(QStringLiteral("FORM"), path(QStringLiteral("form.json")));
    options.replaceInStrings(QStringLiteral("SHEET"), sampleSheets().constFirst());

    const KavrixRun run = scan(options);

    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().message))) << run.err.toStdString();
    // Ties the two streams together: a refused run prints nothing on standard output, while a run
    // that goes ahead must print something there even though its note goes to standard error.
    EXPECT_EQ(run.out.isEmpty(), GetParam().exitCode == kExitUsage) << run.out.toStdString();
}

// The first key has 30 letters, as many as the layout has questions, so that only the 4 choices
// disagree with its 5. The key of the last case has 10 letters and reaches E, so there the choices
// agree and just the number of questions is smaller.
INSTANTIATE_TEST_SUITE_P(
    Exams, LayoutFitTest,
    ::testing::Values(LayoutFitCase{"OtherChoiceCount",
                                    {"--layout", "FORM", "--key", "ABCDABCDABCDABCDABCDABCDABCDAB", "--choices", "4"},
                                    kExitUsage,
                                    "Form tanımı 5 şıklı, şablon (Yeni KTT Sınavı) 4 şıklı."},
                      LayoutFitCase{"AnImageForALayout", {"--layout", "SHEET"}, kExitUsage, "geçerli bir JSON değil"},
                      // Fewer questions than the form holds is an exam's choice: read, with a word on the rest.
                      LayoutFitCase{"FewerQuestions",
                                    {"--layout", "FORM", "--key", "ABCDEABCDE"},
                                    0,
                                    "Not: form tanımında 30 soru var, şablon (Yeni KTT Sınavı) ilk 10 soruyu okuyor"}),
    [](const ::testing::TestParamInfo<LayoutFitCase>& info) { return std::string(info.param.name); });

// Has no exit code of its own, since these cases share the one for wrong usage.
struct UsageCase {
    const char* name;
    QStringList arguments;
    const char* message;
};

void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.name; }

// Works in an empty temporary folder and does without the fixture that copies the sheets, as these
// runs are to be refused on their arguments.
class LayoutUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(LayoutUsageTest, GivesAClearMessage) {
    QTemporaryDir work;
    openToEveryone(work.path());
    QStringList arguments = GetParam().arguments;
    // Only the placeholder inside an argument is exchanged, so "WORK/f.json" becomes a path in the
    // temporary folder and keeps its file name.
    arguments.replaceInStrings(QStringLiteral("SHEET"), sampleSheets().constFirst());
    arguments.replaceInStrings(QStringLiteral("WORK"), work.path());
    const KavrixRun run = runKavrix(arguments, work.path());
    EXPECT_EQ(run.exitCode, kExitUsage);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().message))) << run.err.toStdString();
}

// A case should have one thing wrong and be valid otherwise, so that its message cannot come from
// another check. The numbers 0 and 9 lie outside the ranges 1 to 1000 and 2 to 5, and the folder
// "none" is never created. ScanWithMissingLayout scans a folder without sheets, yet the message
// must be about the layout.
INSTANTIATE_TEST_SUITE_P(
    Arguments, LayoutUsageTest,
    ::testing::Values(
        UsageCase{"NoOut", {"layout", "learn", "SHEET", "--questions", "30", "--choices", "5"}, "--out DOSYA gerekli."},
        UsageCase{"NoQuestions",
                  {"layout", "learn", "SHEET", "--choices", "5", "--out", "WORK/f.json"},
                  "--questions N gerekli."},
        UsageCase{"NoQuestionsNumber",
                  {"layout", "learn", "SHEET", "--questions", "0", "--choices", "5", "--out", "WORK/f.json"},
                  "--questions 1 ile 1000 arasında bir tam sayı bekler."},
        UsageCase{"OutInAMissingFolder",
                  {"layout", "learn", "SHEET", "--questions", "30", "--choices", "5", "--out", "WORK/none/f.json"},
                  "klasör bulunamadı"},
        UsageCase{"TooManyChoices",
                  {"layout", "learn", "SHEET", "--questions", "30", "--choices", "9", "--out", "WORK/f.json"},
                  "--choices 2 ile 5 arasında bir tam sayı bekler."},
        UsageCase{"UnknownLayoutWord", {"layout", "teach"}, "bilinmeyen komut ya da seçenek: layout teach"},
        UsageCase{"ScanWithMissingLayout",
                  {"scan", "WORK", "--layout", "WORK/none.json"},
                  "Form tanımı dosyası bulunamadı: "}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::testing
