/*
 * Turns the JSON descriptions of the drawn sheets into results as if a reader had produced them.
 * loadDemoResults first reads all sheets, since keyOf derives one shared answer key from their
 * choices, and then resultOf combines each sheet's JSON with its row in kSheets and scores it
 * against that key. The list is built on the first request and shared for the rest of the process.
 */
#include "demo_results.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

#include "policies/standard_exam_scoring_policy.h"

namespace kavrix {

namespace {

constexpr auto kDemoSheetFolderName = "demo_sheets";
constexpr int kQuestionsPerSection = 15;
// What a reader writes when a grid was left empty.
constexpr auto kUnreadNumber = "?";
constexpr auto kUnreadBooklet = "-";

// What the picture needs of a sheet beyond what is drawn on it.
struct DemoSheet {
    const char* name;
    bool withSections;
    bool synced;
    // Flagged questions stay open for the operator; otherwise they are shown as already resolved.
    bool openSuspects;
    int processingMs;
    const char* cornersSource;
    // The 0-based digit of the student number the reader doubted, or -1.
    int doubtfulDigit = -1;
};

// In the order of the drawn sheets (sheet 1 has no booklet, sheet 4 no student number).
constexpr DemoSheet kSheets[] = {
    {"Elif Yılmaz", true, false, false, 412, "auto"},  {"Mehmet Kaya", true, false, false, 388, "auto"},
    {"Zeynep Demir", true, false, true, 455, "auto"},  {"Ahmet Çelik", false, true, false, 371, "manual"},
    {"Ayşe Arslan", false, false, false, 402, "auto"}, {"Can Öztürk", true, true, false, 395, "auto"},
    {"Selin Aydın", false, true, true, 430, "auto"},   {"Burak Şahin", false, false, false, 366, "auto", 4},
};

ChoiceList choicesOf(const QJsonObject& truth) {
    ChoiceList choices;
    // A JSON null becomes a blank answer rather than being dropped, so positions still match
    // question numbers: [2, null, 0] gives choice 2, a blank, then choice 0.
    for (const QJsonValue& value : truth.value(QLatin1String("choices")).toArray()) {
        choices.push_back(value.isNull() ? Choice{} : Choice{value.toInt()});
    }
    return choices;
}

// The choice most sheets took for each question (A where none did), so that the students of the
// pictures score like a class rather than like random marks.
ChoiceList keyOf(const std::vector<QJsonObject>& truths, int choiceCount) {
    ChoiceList key;
    // The first sheet sets the length of the key; further questions on other sheets are ignored.
    const ChoiceList first = choicesOf(truths.front());
    for (std::size_t q = 0; q < first.size(); ++q) {
        std::vector<int> votes(static_cast<std::size_t>(choiceCount), 0);
        for (const QJsonObject& truth : truths) {
            const ChoiceList choices = choicesOf(truth);
            // Shorter sheets, blanks and choices beyond the choice count cast no vote, and the
            // last check also keeps the index inside votes.
            if (q < choices.size() && choices[q] && *choices[q] < choiceCount)
                ++votes[static_cast<std::size_t>(*choices[q])];
        }
        // max_element returns the first of equal maxima, so a tie goes to the lower choice: votes
        // {1, 3, 3, 0} give 1. With no votes at all it gives 0, which is A.
        key.push_back(static_cast<int>(std::max_element(votes.begin(), votes.end()) - votes.begin()));
    }
    return key;
}

std::vector<int> intsOf(const QJsonArray& array) {
    std::vector<int> values;
    for (const QJsonValue& value : array) values.push_back(value.toInt());
    return values;
}

std::vector<double> doublesOf(const QJsonArray& array) {
    std::vector<double> values;
    for (const QJsonValue& value : array) values.push_back(value.toDouble());
    return values;
}

SuspectKind kindOf(const QString& word) {
    // Every word other than doubleMark, including a missing one, counts as a faint second mark.
    return word == QLatin1String("doubleMark") ? SuspectKind::doubleMark : SuspectKind::faintSecond;
}

// A resolved strip keeps the choice the operator took: the darker mark.
SuspectStrip stripOf(const QJsonObject& flagged, bool open) {
    SuspectStrip strip{.questionIndex = flagged.value(QLatin1String("question")).toInt(),
                       .kind = kindOf(flagged.value(QLatin1String("kind")).toString()),
                       .choices = intsOf(flagged.value(QLatin1String("choices")).toArray()),
                       .levels = doublesOf(flagged.value(QLatin1String("levels")).toArray())};
    if (!open && !strip.choices.empty()) {
        strip.resolved = true;
        // Levels are indexed by choice number, not by position in choices, so they must cover
        // every choice listed. With choices {1, 3} and levels {0.1, 0.6, 0.1, 0.8}, the comparison
        // is 0.6 against 0.8 and choice 3 wins. A level list that is too short makes at() throw.
        strip.resolvedChoice = *std::max_element(strip.choices.begin(), strip.choices.end(), [&strip](int a, int b) {
            return strip.levels.at(static_cast<std::size_t>(a)) < strip.levels.at(static_cast<std::size_t>(b));
        });
    }
    return strip;
}

// Pixel corners of the scan to the normalised flat list.
std::vector<double> cornersOf(const QJsonObject& truth) {
    const QJsonArray size =
        truth.value(QLatin1String("capture")).toObject().value(QLatin1String("imageSize")).toArray();
    // A missing size falls back to 1, which leaves the corners in pixels instead of dividing by
    // zero. Otherwise x = 500 in a scan 1000 wide becomes 0.5.
    const double width = size.at(0).toDouble(1.0);
    const double height = size.at(1).toDouble(1.0);
    std::vector<double> corners;
    for (const QJsonValue& point : truth.value(QLatin1String("paperCorners")).toArray()) {
        corners.push_back(point.toArray().at(0).toDouble() / width);
        corners.push_back(point.toArray().at(1).toDouble() / height);
    }
    return corners;
}

// Reads the identity from the result, so the student number, booklet and the rest must be filled
// in before the call.
std::vector<OmrDetectedField> detectedIdentity(const OmrSheetResult& result, int doubtfulDigit) {
    std::vector<OmrDetectedField> fields;
    if (!result.isMissingStudentNumber()) {
        fields.push_back({.kind = "studentNumber",
                          .label = "Öğrenci No",
                          .value = result.studentNumber,
                          .columns = static_cast<int>(result.studentNumber.size())});
        // back() is still the student number here, as no other field has been added yet.
        if (doubtfulDigit >= 0) fields.back().suspectColumns = {doubtfulDigit};
    }
    if (!result.isMissingBooklet()) fields.push_back({.kind = "booklet", .label = "Kitapçık", .value = result.booklet});
    if (result.tcKimlikNo)
        fields.push_back({.kind = "tcKimlikNo", .label = "T.C. Kimlik No", .value = *result.tcKimlikNo});
    return fields;
}

void split(OmrSheetResult& result, const ChoiceList& choices) {
    // The first section takes up to 15 questions and the second takes the rest: 20 choices split
    // into 15 and 5, while 12 split into 12 and 0. The minimum keeps the iterator within the list.
    const auto half = choices.begin() + std::min<std::ptrdiff_t>(kQuestionsPerSection, std::ssize(choices));
    result.sections = {
        {.sectionIndex = 0,
         .name = "Türkçe",
         .questionCount = static_cast<int>(half - choices.begin()),
         .choiceCount = result.choiceCount,
         .detectedChoices = ChoiceList(choices.begin(), half)},
        {.sectionIndex = 1,
         .name = "Matematik",
         .questionCount = static_cast<int>(choices.end() - half),
         .choiceCount = result.choiceCount,
         .detectedChoices = ChoiceList(half, choices.end())},
    };
}

// Fills one result in dependency order: the choice count before split copies it into the sections,
// the key before scoring, and the identity before detectedIdentity reads it.
OmrSheetResult resultOf(int student, const DemoSheet& sheet, const QJsonObject& truth, const ChoiceList& key,
                        const QDir& folder) {
    const auto text = [&truth](const char* key) { return truth.value(QLatin1String(key)).toString().toStdString(); };
    OmrSheetResult result;
    // Numbered from 1, whereas the file names count from 0, so demo-sheet-0.json becomes demo-1.
    result.id = "demo-" + std::to_string(student);
    result.studentName = sheet.name;
    // An empty number or booklet is stored as the reader's mark for an unread grid, not as an
    // empty string.
    result.studentNumber = text("studentNumber").empty() ? kUnreadNumber : text("studentNumber");
    result.booklet = text("booklet").empty() ? kUnreadBooklet : text("booklet");
    result.tcKimlikNo = text("tcKimlikNo");
    result.qrCode = text("qrPayload");
    result.processingMs = sheet.processingMs;
    result.synced = sheet.synced;
    result.imagePath = folder.filePath(truth.value(QLatin1String("imageFile")).toString()).toStdString();
    result.flatImagePath = folder.filePath(truth.value(QLatin1String("flatImageFile")).toString()).toStdString();
    result.overlayImagePath = folder.filePath(truth.value(QLatin1String("overlayImageFile")).toString()).toStdString();
    result.choiceCount = truth.value(QLatin1String("choiceCount")).toInt();
    result.answerKey = key;
    result.engineNote = "OpenCV Multi-Grid Homography + Bubble CV";
    result.cornersSource = sheet.cornersSource;
    result.paperCorners = cornersOf(truth);
    for (const QJsonValue& flagged : truth.value(QLatin1String("flagged")).toArray()) {
        result.suspectStrips.push_back(stripOf(flagged.toObject(), sheet.openSuspects));
    }
    const ChoiceList choices = choicesOf(truth);
    if (sheet.withSections) {
        // A sheet with sections carries its choices only inside them; the flat list is filled for
        // the others alone.
        split(result, choices);
    } else {
        result.detectedChoices = choices;
    }
    // Scores the undivided list, so a sheet gets the same counts with or without sections.
    const ExamScore score = StandardExamScoringPolicy().evaluate(choices, ExamTemplate{.answerKey = result.answerKey});
    result.correctCount = score.correct;
    result.wrongCount = score.wrong;
    result.blankCount = score.blank;
    result.netScore = score.net;
    result.detectedFields = detectedIdentity(result, sheet.doubtfulDigit);
    return result;
}

std::vector<OmrSheetResult> loadDemoResults() {
    const QDir folder(demoSheetFolder());
    std::vector<QJsonObject> truths;
    for (std::size_t i = 0; i < std::size(kSheets); ++i) {
        QFile file(folder.filePath(QStringLiteral("demo-sheet-%1.json").arg(i)));
        // One unreadable or empty sheet gives up the whole list, so callers see either all the
        // sheets or none.
        if (!file.open(QIODevice::ReadOnly)) return {};
        truths.push_back(QJsonDocument::fromJson(file.readAll()).object());
        if (truths.back().isEmpty()) return {};
    }
    // front() is valid because kSheets is not empty and every sheet has been read by now. The
    // first sheet's choice count applies to the shared key.
    const ChoiceList key = keyOf(truths, truths.front().value(QLatin1String("choiceCount")).toInt());
    std::vector<OmrSheetResult> results;
    for (std::size_t i = 0; i < truths.size(); ++i) {
        results.push_back(resultOf(static_cast<int>(i) + 1, kSheets[i], truths[i], key, folder));
    }
    return results;
}

}  // namespace

QString demoSheetFolder() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kDemoSheetFolderName));
}

QString demoScratchRoot() {
    return QDir::temp().filePath(QStringLiteral("kavrix_screenshots_%1").arg(QCoreApplication::applicationPid()));
}

QString demoScratchFolder(const QString& name) {
    const QString folder = QDir(demoScratchRoot()).filePath(name);
    // Creates missing parents too, and an existing folder is fine, so scenes may ask for the same
    // name repeatedly.
    QDir().mkpath(folder);
    return folder;
}

const std::vector<OmrSheetResult>& demoResults() {
    // Loaded once, on the first call, and an empty outcome is kept as well. The application object
    // must exist by then, because the sheet folder is found from the executable's path.
    static const std::vector<OmrSheetResult> results = loadDemoResults();
    return results;
}

}  // namespace kavrix
