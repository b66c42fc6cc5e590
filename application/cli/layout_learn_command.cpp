/*
 * Learns the layout of a form from one sheet image and writes it to the file named by --out. The
 * arguments are checked first, then the engine runs with learnLayout set and a temporary folder
 * for its output, and its answer names the layout file it made. That file's content replaces the
 * target, which is then read back for the summary and for notes on what the operator still has to
 * settle. Wrong usage leaves through usageError; from the engine lookup on, a failure gives
 * kExitSomeFailed.
 */
#include "layout_learn_command.h"

#include "cli_console.h"
#include "cli_exit_code.h"
#include "output_file_check.h"
#include "sources/vision_engine_process.h"
#include "sources/vision_engine_resolver.h"
#include "sources/vision_engine_verdict.h"
#include "terminal_text.h"

#include <QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace kavrix {

namespace {

const QString kQuestionsOption = QStringLiteral("questions");
const QString kChoicesOption = QStringLiteral("choices");
const QString kOutOption = QStringLiteral("out");
// The help text and the range checks both read these three limits, so they change together. Each
// limit is itself an accepted value.
constexpr int kMostQuestions = 1000;
constexpr int kFewestChoices = 2;
constexpr int kMostChoices = 5;

// Written aside and renamed into place: a failed write leaves the layout that was there before.
bool replaceFileWith(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray content = in.readAll();
    // The && chain fixes the order: commit() is reached only after a full write, since a short one
    // does not match content.size(). Without commit(), QSaveFile discards what it wrote when it is
    // destroyed.
    QSaveFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(content) == content.size() && out.commit();
}

CliCommandSpec makeSpec() {
    return {
        QStringLiteral("layout learn"),
        QStringLiteral("GÖRSEL"),
        QStringLiteral(
            "Bir kağıttan formun düzenini (cevap blokları, kimlik alanları) öğrenir ve form tanımı dosyasına yazar.\n"
            "Aynı formun sonraki kağıtları Kavrix scan --layout DOSYA ile bu tanıma göre okunur.\n"
            "Çıkış kodu: 0 form tanımı yazıldı, 1 öğrenilemedi ya da yazılamadı, 2 yanlış kullanım."),
        {{kQuestionsOption, QStringLiteral("Sınavın soru sayısı, 1-%1 (gerekli).").arg(kMostQuestions),
          QStringLiteral("N")},
         {kChoicesOption,
          QStringLiteral("Soru başına şık sayısı, %1-%2 (gerekli).").arg(kFewestChoices).arg(kMostChoices),
          QStringLiteral("N")},
         {kOutOption, QStringLiteral("Form tanımının yazılacağı dosya (gerekli)."), QStringLiteral("DOSYA")}}};
}

// The whole number of the option within its range, absent otherwise.
std::optional<int> boundedNumber(const QCommandLineParser& parser, const QString& name, int lowest, int highest) {
    // toInt gives 0 for an empty or non-numeric value, and isNumber tells that from a typed 0.
    // With the limits 2 and 5, the texts "2" and "5" pass, while "1", "6" and "3.5" come back
    // absent.
    bool isNumber = false;
    const int value = parser.value(name).toInt(&isNumber);
    return isNumber && value >= lowest && value <= highest ? std::optional<int>(value) : std::nullopt;
}

// A good run fills answer; otherwise answer is absent and failure holds the text for the operator.
// Test answer, not whether failure is empty.
struct LearnOutcome {
    std::optional<nlohmann::ordered_json> answer;
    QString failure;
};

// QCoro 0.8's waitFor never returns when the awaited task throws, so failures are caught in here.
QCoro::Task<LearnOutcome> learnCatching(VisionEngineCommand engine, VisionEngineRequest request) {
    try {
        // Both parameters were taken by value and live in the coroutine frame, so engine is still
        // valid for engineRunVerdict after the suspension.
        auto run = runVisionEngine(engine, std::move(request), kVisionEngineTimeLimit);
        const ProcessOutcome outcome = co_await run;
        auto verdict = engineRunVerdict(outcome, engine);
        // engineRunVerdict hands failures back as values, so they leave here. Past this point the
        // JSON alternative is expected; were it not held, std::get would throw into the catch
        // below.
        if (const auto* failure = std::get_if<EngineRunFailure>(&verdict)) {
            co_return LearnOutcome{.answer = std::nullopt, .failure = QString::fromStdString(failure->reason)};
        }
        co_return LearnOutcome{.answer = std::get<nlohmann::ordered_json>(std::move(verdict)), .failure = {}};
    } catch (const std::exception& error) {
        co_return LearnOutcome{
            .answer = std::nullopt,
            .failure = QStringLiteral("Okuma motorunun yanıtı okunamadı: %1").arg(QString::fromUtf8(error.what()))};
    }
}

// The layout file's grids; an empty array when it cannot be read.
nlohmann::ordered_json layoutGrids(const QString& layoutPath) {
    QFile file(layoutPath);
    if (!file.open(QIODevice::ReadOnly)) return nlohmann::ordered_json::array();
    // The last argument turns parse exceptions off: malformed JSON comes back as a discarded
    // value, which is not an object and so ends in the empty array below.
    const auto layout = nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
    // layout is const, and operator[] on a const object must not be asked for a missing key, so
    // contains() has to stand before it in the || chain.
    if (!layout.is_object() || !layout.contains("grids") || !layout["grids"].is_array())
        return nlohmann::ordered_json::array();
    return layout["grids"];
}

// "5 cevap bloğu (75 soru), 2 kimlik alanı".
QString gridsSummary(const nlohmann::ordered_json& grids) {
    // Grids that could not be read back arrive as an empty array and give no summary, rather than
    // a count of zero blocks.
    if (grids.empty()) return {};
    int blocks = 0, rows = 0, identity = 0;
    for (const auto& grid : grids) {
        // Rows are added up over the answers blocks: blocks of 20, 20 and 10 rows give 50.
        // Whatever is neither answers nor ignored counts as an identity field, including a grid
        // that names no kind.
        if (grid.value("kind", "") == "answers") {
            ++blocks;
            rows += grid.value("rows", 0);
        } else if (grid.value("kind", "") != "ignored") {
            ++identity;
        }
    }
    return QStringLiteral("%1 cevap bloğu (%2 soru satırı), %3 kimlik alanı").arg(blocks).arg(rows).arg(identity);
}

// Two number grids alike (a student and a course number) cannot be told apart by their bubbles: the
// reading then gives no number and names both values, so the operator learns now how to settle it.
QString rivalNumberGridsNote(const nlohmann::ordered_json& grids) {
    QString note;
    for (const auto& [kind, label] :
         {std::pair{"studentNumber", "öğrenci no"}, std::pair{"tcKimlikNo", "T.C. kimlik"}}) {
        const auto count =
            std::ranges::count_if(grids, [&](const auto& grid) { return grid.value("kind", "") == kind; });
        // The two kinds are counted apart, so one studentNumber grid beside one tcKimlikNo grid
        // gives no note. Two studentNumber grids give one, with 2 as its count.
        if (count < 2) continue;
        note += QStringLiteral(
                    "%1 ayrı %2 alanı bulundu: hangisinin numara olduğu bilinmediğinden kağıtlarda numara "
                    "boş kalır ve her alanın değeri listelenir. Numara olmayan alanın kind değerini "
                    "\"ignored\" yapın.\n")
                    .arg(count)
                    .arg(QString::fromUtf8(label));
    }
    return note;
}

}  // namespace

const CliCommandSpec& layoutLearnCommandSpec() {
    static const CliCommandSpec commandSpec = makeSpec();
    return commandSpec;
}

int runLayoutLearnCommand(const QStringList& arguments) {
    const CliCommandSpec& commandSpec = layoutLearnCommandSpec();
    QCommandLineParser parser;
    if (const auto exitCode = parseCommandLine(parser, commandSpec, arguments)) return *exitCode;
    // Presence is tested before the values, so a missing option is named as missing instead of
    // drawing the range message its empty value would cause.
    for (const QString& required : {kQuestionsOption, kChoicesOption}) {
        if (!parser.isSet(required)) return usageError(commandSpec, QStringLiteral("--%1 N gerekli.").arg(required));
    }
    const auto questions = boundedNumber(parser, kQuestionsOption, 1, kMostQuestions);
    if (!questions)
        return usageError(commandSpec,
                          QStringLiteral("--questions 1 ile %1 arasında bir tam sayı bekler.").arg(kMostQuestions));
    const auto choices = boundedNumber(parser, kChoicesOption, kFewestChoices, kMostChoices);
    if (!choices) {
        return usageError(
            commandSpec,
            QStringLiteral("--choices %1 ile %2 arasında bir tam sayı bekler.").arg(kFewestChoices).arg(kMostChoices));
    }
    if (!parser.isSet(kOutOption) || parser.value(kOutOption).isEmpty())
        return usageError(commandSpec, QStringLiteral("--out DOSYA gerekli."));
    if (const auto problem = outputFileProblem(parser.value(kOutOption))) {
        return usageError(commandSpec,
                          QStringLiteral("--out %1: %2").arg(terminalSafe(parser.value(kOutOption)), *problem));
    }
    const QString imagePath = parser.positionalArguments().constFirst();
    // Only an existing regular file, or a link to one, passes; a folder ends here too.
    if (!QFileInfo(imagePath).isFile())
        return usageError(commandSpec, QStringLiteral("Dosya bulunamadı: %1").arg(terminalSafe(imagePath)));

    // From here on the arguments are accepted, so what goes wrong is reported through writeErr
    // with kExitSomeFailed and no longer as a usage error.
    const std::optional<VisionEngineCommand> engine = VisionEngineResolver::resolve();
    if (!engine) {
        writeErr(QStringLiteral("Okuma motoru bulunamadı\n"));
        return kExitSomeFailed;
    }
    // The folder and everything in it is deleted when work goes out of scope. It has to outlive
    // both the engine run and the copy to the target, since the learned file may lie inside it.
    QTemporaryDir work;
    if (!work.isValid()) {
        writeErr(QStringLiteral("Geçici klasör açılamadı: %1\n").arg(work.errorString()));
        return kExitSomeFailed;
    }
    // The image path is made absolute so that it holds whatever working directory the engine runs
    // in.
    VisionEngineRequest request{.imagePath = QFileInfo(imagePath).absoluteFilePath(),
                                .outputDir = work.path(),
                                .shape = EngineAnswerShape{.questionCount = *questions, .choiceCount = *choices},
                                .corners = {},
                                .learnLayout = true};
    QCoro::Task<LearnOutcome> learning = learnCatching(*engine, std::move(request));
    // waitFor spins an event loop until the coroutine ends, which is why a QCoreApplication must
    // exist by now.
    const LearnOutcome outcome = QCoro::waitFor(learning);
    if (!outcome.answer) {
        writeErr(QStringLiteral("Form düzeni öğrenilemedi: %1\n").arg(outcome.failure));
        return kExitSomeFailed;
    }
    // An answer without layoutPath gives an empty string and shares the write-failure message with
    // a copy that did not succeed.
    const QString learned = QString::fromStdString(outcome.answer->value("layoutPath", std::string()));
    const QString outPath = parser.value(kOutOption);
    if (learned.isEmpty() || !replaceFileWith(learned, outPath)) {
        writeErr(QStringLiteral("Form tanımı yazılamadı: %1\n").arg(terminalSafe(outPath)));
        return kExitSomeFailed;
    }
    // Read back from the target and not from the engine's copy, so the summary describes the file
    // the operator now has.
    const nlohmann::ordered_json grids = layoutGrids(outPath);
    writeOut(QStringLiteral("Form tanımı yazıldı: %1 — %2\n").arg(terminalSafe(outPath), gridsSummary(grids)));
    // The note is an empty string unless a kind occurs at least twice. Advice goes through
    // writeErr, apart from the result line above.
    writeErr(rivalNumberGridsNote(grids));
    // A missing flag counts as false. The layout file is already in place, so a guessed numbering
    // adds this advice but leaves the exit code at success.
    if (outcome.answer->value("layoutNumberingGuessed", false)) {
        writeErr(QStringLiteral(
            "Blokların soru sırası kağıttan anlaşılamadı: bloklardaki firstQuestion değerlerini denetleyip "
            "registration.numberingGuessed değerini false yapın; o zamana dek her soru işaretlenir.\n"));
    }
    return kExitSuccess;
}

}  // namespace kavrix
