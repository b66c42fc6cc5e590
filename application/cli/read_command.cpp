/*
 * Reads one image against the active template and prints the result as mark JSON. After the option
 * checks, readCatching runs SingleImageScanSource as a coroutine and turns its outcome into a
 * ReadOutcome, either a sheet result or a message. The JSON alone goes through writeOut, while
 * failures and remarks go through writeErr, so a script can parse the output as it stands.
 * chooseActiveTemplate must precede store.activeTemplate(), because that template guides the
 * reading and is also named in the JSON.
 */
#include "read_command.h"

#include "bootstrap/kavrix_store.h"
#include "cli_console.h"
#include "cli_exit_code.h"
#include "cli_template_choice.h"
#include "entities/mark_json.h"
#include "sources/single_image_scan_exception.h"
#include "sources/single_image_scan_source.h"
#include "terminal_text.h"

#include <QCoroTask>
#include <QFileInfo>

#include <cmath>

namespace kavrix {

namespace {

const QString kCornersOption = QStringLiteral("corners");
// Four corners with an x and a y each; parseCorners relies on this being even.
constexpr qsizetype kCornerNumbers = 8;
// The screen offers a running number for the operator to correct on the spot; printed for a script
// it would pass for a number read off the sheet. A sheet with none read keeps it empty.
constexpr auto kFallbackStudentNumber = "";

CliCommandSpec makeSpec() {
    QList<QCommandLineOption> options = templateChoiceOptions(TemplateSource::storeOnly);
    options.append({kCornersOption,
                    QStringLiteral("Kağıt köşeleri, görselin 0-1 oranları: sol üst, sağ üst, sağ alt, sol alt."),
                    QStringLiteral("x0,y0,x1,y1,x2,y2,x3,y3")});
    return {QStringLiteral("read"), QStringLiteral("GÖRSEL"),
            QStringLiteral("Tek bir formu okur ve sonucunu JSON olarak yazar.\n"
                           "Çıkış kodu: 0 okundu, 1 okunamadı, 2 yanlış kullanım."),
            options};
}

// Eight finite numbers, or absent.
std::optional<std::vector<PaperCorner>> parseCorners(const QString& text) {
    // split keeps empty parts, so a trailing comma after eight numbers makes nine parts and is
    // refused, while an empty part among eight fails the number test below.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != kCornerNumbers) return std::nullopt;
    std::vector<double> numbers;
    for (const QString& part : parts) {
        bool isNumber = false;
        const double value = part.trimmed().toDouble(&isNumber);
        if (!isNumber || !std::isfinite(value)) return std::nullopt;
        numbers.push_back(value);
    }
    std::vector<PaperCorner> corners;
    // Neighbours are paired in the order given: 0.1,0.2,0.9,0.2 opens with the corners (0.1, 0.2)
    // and (0.9, 0.2). The size test above keeps i + 1 in range.
    for (std::size_t i = 0; i < numbers.size(); i += 2) corners.push_back({numbers[i], numbers[i + 1]});
    return corners;
}

struct ReadOutcome {
    std::optional<OmrSheetResult> result;
    // The message for the operator when there is no result.
    QString failure;
};

// QCoro 0.8's waitFor never returns when the awaited task throws, so failures are caught in here.
QCoro::Task<ReadOutcome> readCatching(std::optional<std::vector<PaperCorner>> corners, QString imagePath,
                                      ExamTemplate exam, std::vector<ExamTemplate> knownTemplates) {
    // Held in the coroutine frame, so the source and the by-value parameters outlive the reading
    // task that is awaited below.
    const SingleImageScanSource source;
    try {
        QCoro::Task<OmrSheetResult> reading =
            source.readSheet(std::move(corners), std::move(imagePath), QString::fromLatin1(kFallbackStudentNumber),
                             exam, std::move(knownTemplates));
        OmrSheetResult result = co_await reading;
        co_return ReadOutcome{.result = std::move(result), .failure = {}};
    } catch (const SingleImageScanException& error) {
        // The source's own exception is shown with its message alone; other standard exceptions
        // get a prefix that marks them as unexpected.
        co_return ReadOutcome{.result = std::nullopt, .failure = QString::fromStdString(error.message())};
    } catch (const std::exception& error) {
        co_return ReadOutcome{.result = std::nullopt,
                              .failure = QStringLiteral("Beklenmeyen hata: %1").arg(QString::fromUtf8(error.what()))};
    }
}

}  // namespace

const CliCommandSpec& readCommandSpec() {
    static const CliCommandSpec commandSpec = makeSpec();
    return commandSpec;
}

int runReadCommand(const QStringList& arguments) {
    const CliCommandSpec& commandSpec = readCommandSpec();
    QCommandLineParser parser;
    if (const auto exitCode = parseCommandLine(parser, commandSpec, arguments)) return *exitCode;

    KavrixStore store;
    if (const auto error = chooseActiveTemplate(store, parser, TemplateSource::storeOnly))
        return usageError(commandSpec, *error);
    // Stays absent when the option is not given, and the source is then called without corners. A
    // value that was given but does not parse is a usage error, not a fallback to that case.
    std::optional<std::vector<PaperCorner>> corners;
    if (parser.isSet(kCornersOption)) {
        corners = parseCorners(parser.value(kCornersOption));
        if (!corners) return usageError(commandSpec, QStringLiteral("--corners virgülle ayrılmış sekiz sayı bekler."));
    }
    const QString imagePath = parser.positionalArguments().constFirst();
    // Asked before isFile(), which is false for a folder as well and would report it as not found
    // instead of pointing to the scan command.
    if (QFileInfo(imagePath).isDir()) {
        return usageError(commandSpec, QStringLiteral("%1 bir klasör: tek bir görsel verin (klasör için Kavrix scan).")
                                           .arg(terminalSafe(imagePath)));
    }
    if (!QFileInfo(imagePath).isFile())
        return usageError(commandSpec, QStringLiteral("Dosya bulunamadı: %1").arg(terminalSafe(imagePath)));

    const ExamTemplate exam = store.activeTemplate();
    // The store's whole template list goes along with the active template, both as copies that
    // belong to the coroutine.
    QCoro::Task<ReadOutcome> reading = readCatching(corners, imagePath, exam, store.templates());
    const ReadOutcome outcome = QCoro::waitFor(reading);
    if (!outcome.result) {
        writeErr(outcome.failure + QLatin1Char('\n'));
        return kExitSomeFailed;
    }
    // Printed before the remarks below, which do not alter the JSON.
    writeOut(QString::fromStdString(toJsonText(outcome.result->toMarkJson(exam.templateId, exam.templateTitle))) +
             QLatin1Char('\n'));
    if (outcome.result->sourcePage) {
        writeErr(
            QStringLiteral("Not: belgenin yalnızca 1. sayfası okundu; her sayfası için Kavrix scan ile "
                           "belgenin klasörünü okuyun.\n"));
    }
    // The mark JSON has no place for it; the operator still learns the sheet needs a look.
    if (const auto reason = outcome.result->openReviewReason())
        writeErr(QString::fromStdString(*reason) + QLatin1Char('\n'));
    // Neither the page note nor a review reason changes the exit code: a sheet that gave a result
    // counts as read.
    return kExitSuccess;
}

}  // namespace kavrix
