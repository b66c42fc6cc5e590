/*
 * Reads a folder of sheets in one batch, prints the results table and passes the results on as the
 * options ask. The argument checks come first, and with --keep the data folder lock as well, so a
 * refused run reads no sheet. runBatchScan then yields the records, the results among them enter
 * the store, and exports, webhook and kept session all draw on that store. These last steps do not
 * stop one another: each leaves a flag, and the exit code is success only when the flags, the run
 * and every file agree.
 */
#include "scan_command.h"

#include "batch_scan_run.h"
#include "cli_console.h"
#include "cli_exit_code.h"
#include "cli_template_choice.h"
#include "connectors/rest_webhook_connector.h"
#include "data_folder.h"
#include "data_folder_lock.h"
#include "identity_doubts_list.h"
#include "kept_session_append.h"
#include "layout_fit.h"
#include "output_file_check.h"
#include "scan_exports.h"
#include "scan_progress_printer.h"
#include "scan_results_table.h"
#include "skipped_entries_note.h"
#include "sources/batch_folder_scanner_source.h"
#include "terminal_text.h"

#include <QCoroTask>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <unistd.h>

namespace kavrix {

namespace {

const QString kCsvOption = QStringLiteral("csv");
const QString kJsonOption = QStringLiteral("json");
const QString kDatOption = QStringLiteral("dat");
const QString kWebhookOption = QStringLiteral("webhook");
const QString kTokenOption = QStringLiteral("token");
const QString kJobsOption = QStringLiteral("jobs");
constexpr int kMostJobs = 64;
const QString kKeepOption = QStringLiteral("keep");
const QString kLayoutOption = QStringLiteral("layout");
// The token may come from the environment instead, where other users of the machine cannot
// read it in the process list.
constexpr auto kTokenVariable = "KAVRIX_WEBHOOK_TOKEN";

CliCommandSpec makeSpec() {
    QList<QCommandLineOption> options = templateChoiceOptions(TemplateSource::storeOrKey);
    options.append({
        {kCsvOption, QStringLiteral("Sonuçları CSV dosyasına yazar."), QStringLiteral("DOSYA")},
        {kJsonOption, QStringLiteral("Sonuçları JSON dosyasına yazar."), QStringLiteral("DOSYA")},
        {kDatOption, QStringLiteral("Sonuçları DAT dosyasına (Sekonic/Bilsa) yazar."), QStringLiteral("DOSYA")},
        {kWebhookOption, QStringLiteral("Sonuçları bu REST webhook adresine gönderir."), QStringLiteral("URL")},
        {kJobsOption,
         QStringLiteral("Aynı anda çalışan okuma motoru sayısı (1-%1, varsayılan %2).")
             .arg(kMostJobs)
             .arg(kDefaultBatchEngineRuns),
         QStringLiteral("N")},
        {kTokenOption,
         QStringLiteral("Webhook için bearer anahtarı; komut satırında bu makinedeki herkese görünür, "
                        "%1 ortam değişkeni tercih edilir.")
             .arg(QString::fromLatin1(kTokenVariable)),
         QStringLiteral("ANAHTAR")},
        {kKeepOption, QStringLiteral("Sonuçları uygulamanın oturumuna ekler (uygulama kapalıyken).")},
        {kLayoutOption, QStringLiteral("Her kağıdı bu form tanımına göre okur (Kavrix layout learn ile öğrenilir)."),
         QStringLiteral("DOSYA")},
    });
    return {QStringLiteral("scan"), QStringLiteral("KLASÖR"),
            QStringLiteral("Klasördeki formları toplu okur ve sonuç tablosunu yazar; okunamayan dosyaları nedenleriyle "
                           "sonda listeler.\n"
                           "Çıkış kodu: 0 her dosya okundu, 1 okunamayan dosya ya da yazılamayan sonuç var, "
                           "2 yanlış kullanım."),
            options};
}

// Keeps an option that was left out apart from one given with an empty value; parser.value() alone
// returns an empty string for both.
std::optional<QString> valueOf(const QCommandLineParser& parser, const QString& name) {
    return parser.isSet(name) ? std::optional<QString>(parser.value(name)) : std::nullopt;
}

// The option wins over the environment variable even when its value is empty. With neither set the
// token is an empty string.
QString webhookToken(const QCommandLineParser& parser) {
    return parser.isSet(kTokenOption) ? parser.value(kTokenOption) : qEnvironmentVariable(kTokenVariable);
}

// Posted the way the export sheet's "Servise Gönder" does it: the store's sync.
bool sendToWebhook(KavrixStore& store, const QString& url, const QString& token) {
    // Having nothing to send is not a failed delivery: no request is made, and true keeps the
    // webhook from turning the exit code into a failure.
    if (store.results().empty()) {
        writeErr(QStringLiteral("Gönderilecek sonuç yok; servise gönderilmedi.\n"));
        return true;
    }
    // updateWebhook takes the token first and the address second, the reverse of this function's
    // parameters; both are strings, so a swap would compile. It has to run before syncToWebhook
    // for the sync to use these values.
    store.updateWebhook(token, url);
    QCoro::Task<bool> sending = store.syncToWebhook();
    const bool delivered = QCoro::waitFor(sending);
    // Asked for only after waitFor has returned, when the sync is over.
    const QString reason = store.lastSyncFailure();
    writeErr(delivered          ? QStringLiteral("Sonuçlar servise gönderildi ✓\n")
             : reason.isEmpty() ? QStringLiteral("Servise gönderim başarısız\n")
                                : QStringLiteral("Servise gönderim başarısız: %1\n").arg(reason));
    return delivered;
}

// The export files and the webhook, checked before the first sheet is read.
std::optional<QString> outputsProblem(const QCommandLineParser& parser) {
    QStringList targets;
    // Goes through the options in this order and reports the first problem only, so a run with two
    // bad paths names them one run at a time.
    for (const QString& option : {kCsvOption, kJsonOption, kDatOption}) {
        if (!parser.isSet(option)) continue;
        const QString path = parser.value(option);
        if (const auto problem = outputFileProblem(path))
            return QStringLiteral("--%1 %2: %3").arg(option, terminalSafe(path), *problem);
        // Made absolute so that two spellings of one place compare equal: in the working directory
        // /data, out.txt and /data/out.txt both give /data/out.txt. The list holds earlier options
        // only, so a path never meets itself.
        const QString target = QFileInfo(path).absoluteFilePath();
        if (targets.contains(target))
            return QStringLiteral("İki çıktı aynı dosyaya yazılamaz: %1").arg(terminalSafe(path));
        targets.append(target);
    }
    // Without --webhook the token is not looked at, so a leftover environment variable cannot
    // block a run that sends nothing.
    if (!parser.isSet(kWebhookOption)) return std::nullopt;
    const auto problem = RestWebhookConnector::setupProblem(parser.value(kWebhookOption).toStdString(),
                                                            webhookToken(parser).toStdString());
    return problem ? std::optional<QString>(QString::fromStdString(*problem)) : std::nullopt;
}

std::vector<OmrSheetResult> readResults(const BatchScanRun& run) {
    std::vector<OmrSheetResult> results;
    // Keeps the order of the records and leaves out files without a result, so the list can be
    // shorter than run.records, or empty.
    for (const BatchScanFileProgress& record : run.records) {
        if (record.result) results.push_back(*record.result);
    }
    return results;
}

}  // namespace

const CliCommandSpec& scanCommandSpec() {
    static const CliCommandSpec commandSpec = makeSpec();
    return commandSpec;
}

int runScanCommand(const QStringList& arguments) {
    const CliCommandSpec& commandSpec = scanCommandSpec();
    QCommandLineParser parser;
    if (const auto exitCode = parseCommandLine(parser, commandSpec, arguments)) return *exitCode;

    // The factory gives the store a REST connector for an address and a token. The store is built
    // without either; sendToWebhook supplies them after the batch.
    KavrixStore store(nullptr, [](const std::string& url, const std::string& token) {
        return std::make_unique<RestWebhookConnector>(url, token);
    });
    if (const auto error = chooseActiveTemplate(store, parser, TemplateSource::storeOrKey))
        return usageError(commandSpec, *error);
    const QString folder = parser.positionalArguments().constFirst();
    if (!QFileInfo(folder).isDir())
        return usageError(commandSpec, QStringLiteral("Klasör bulunamadı: %1").arg(terminalSafe(folder)));
    // Unlisted, it would pass for a folder without sheets, and a run that read nothing would succeed.
    if (::access(QFile::encodeName(folder).constData(), R_OK | X_OK) != 0) {
        // Listing a folder needs the read permission and reaching its entries the execute
        // permission, so a folder that grants only one of them ends here too.
        return usageError(commandSpec,
                          QStringLiteral("Klasör okunamadı (okuma izni yok): %1").arg(terminalSafe(folder)));
    }
    // Only the option is refused on its own. A token in the environment variable may stay set for
    // runs without a webhook.
    if (parser.isSet(kTokenOption) && !parser.isSet(kWebhookOption)) {
        return usageError(commandSpec, QStringLiteral("--token yalnızca --webhook ile kullanılır."));
    }
    // A program's arguments are in the process list of every local user.
    if (parser.isSet(kTokenOption)) {
        writeErr(QStringLiteral("Uyarı: --token ile verilen anahtar bu makinedeki diğer kullanıcılara süreç "
                                "listesinde görünür; anahtarı %1 ortam değişkeniyle verin.\n")
                     .arg(QString::fromLatin1(kTokenVariable)));
    }

    const QString layoutPath = parser.value(kLayoutOption);
    if (parser.isSet(kLayoutOption) && !QFileInfo(layoutPath).isFile()) {
        return usageError(commandSpec,
                          QStringLiteral("Form tanımı dosyası bulunamadı: %1").arg(terminalSafe(layoutPath)));
    }
    // Measured against the active template, so chooseActiveTemplate must already have run. A
    // problem ends the command as a usage error, while a note is printed and the run goes on.
    if (parser.isSet(kLayoutOption)) {
        const LayoutFit fit = layoutFit(layoutPath, store.activeTemplate());
        if (fit.problem) return usageError(commandSpec, *fit.problem);
        if (fit.note) writeErr(*fit.note + QLatin1Char('\n'));
    }
    if (const auto problem = outputsProblem(parser)) return usageError(commandSpec, *problem);

    int jobs = kDefaultBatchEngineRuns;
    if (parser.isSet(kJobsOption)) {
        bool isNumber = false;
        // "1" and "64" pass; "0", "65" and "x" are refused, the last through isNumber.
        jobs = parser.value(kJobsOption).toInt(&isNumber);
        if (!isNumber || jobs < 1 || jobs > kMostJobs) {
            return usageError(commandSpec,
                              QStringLiteral("--jobs 1 ile %1 arasında bir tam sayı bekler.").arg(kMostJobs));
        }
    }

    // The app's data folder is written by one process at a time: taken before the run, so a refusal costs nothing.
    std::unique_ptr<DataFolderLock> keepLock;
    // tryTake is called only when --keep is set, thanks to the && order, and a null result means
    // the lock was not obtained. keepLock lives until the function returns, so the folder stays
    // locked through the whole batch and the append at the end; further down, its being non-null
    // also stands for --keep.
    if (parser.isSet(kKeepOption) && !(keepLock = DataFolderLock::tryTake(data_folder::location()))) {
        writeErr(QStringLiteral("Kavrix açık: --keep için önce uygulamayı kapatın.\n"));
        return kExitSomeFailed;
    }

    ScanProgressPrinter printer(ScanProgressPrinter::styleForStandardError());
    // An empty layoutPath stands for a run without --layout and is passed on empty. A given one is
    // made absolute so that it holds whatever working directory the engine runs in.
    BatchScanSettings settings{
        .exam = store.activeTemplate(),
        .knownTemplates = store.templates(),
        .engineRuns = jobs,
        .layoutPath = layoutPath.isEmpty() ? QString() : QFileInfo(layoutPath).absoluteFilePath()};
    // The callback holds printer by reference, so printer must outlive the run. It does, because
    // waitFor returns only once the task has ended, and finish() comes after that.
    QCoro::Task<BatchScanRun> running =
        runBatchScan(folder, std::move(settings),
                     [&printer](const auto& record, auto elapsed) { printer.fileDone(record, elapsed); });
    const BatchScanRun run = QCoro::waitFor(running);
    printer.finish();
    // Handed to the store once, in file order, as the batch screen does at the end of a run.
    store.addResults(readResults(run));

    writeErr(skippedEntriesNote(folder));
    // A failed run can also end without records, so the message about unsupported files needs both
    // tests; the failure itself is reported further down.
    if (run.records.empty() && !run.failure)
        writeErr(QStringLiteral("Desteklenen dosya yok: %1\n").arg(terminalSafe(folder)));
    // Joined into one string so that table, summary, identity doubts and rejected files come out
    // in this order. The doubts part is empty when no sheet has any.
    writeOut(scanResultsTable(run.records) + scanSummaryLine(run.records, run.elapsed) +
             identityDoubtsList(run.records) + rejectedFilesList(run.records));
    if (run.failure) writeErr(QStringLiteral("Beklenmeyen hata: %1\n").arg(*run.failure));

    const bool written = writeScanExports(store, {.csvPath = valueOf(parser, kCsvOption),
                                                  .jsonPath = valueOf(parser, kJsonOption),
                                                  .datPath = valueOf(parser, kDatOption)});
    // written is not consulted, so a failed export does not hold back the webhook. Without
    // --webhook the left side of the || already counts as delivered, and nothing is sent.
    const bool delivered =
        !parser.isSet(kWebhookOption) || sendToWebhook(store, parser.value(kWebhookOption), webhookToken(parser));
    bool kept = true;
    if (keepLock) {
        // Runs while the lock is still held. The message is printed whether or not the results
        // were added, and append.added alone decides the flag.
        const KeptSessionAppend append = appendToKeptSession(data_folder::location(), store.results());
        writeErr(append.message + QLatin1Char('\n'));
        kept = append.added;
    }
    // all_of is true for an empty list, so a folder without supported files does not fail on this
    // account. One rejected file among 200 is enough for kExitSomeFailed, although the other 199
    // results have been passed on by then.
    const bool everyFileRead =
        std::all_of(run.records.begin(), run.records.end(),
                    [](const BatchScanFileProgress& record) { return record.result.has_value(); });
    return everyFileRead && !run.failure && written && delivered && kept ? kExitSuccess : kExitSomeFailed;
}

}  // namespace kavrix
