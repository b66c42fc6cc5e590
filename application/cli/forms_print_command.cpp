/*
 * Writes the blank answer form of a stored template as a PDF or PNG. The run turns arguments into
 * a FormPrintRequest: the parser picks the active template, each option is checked, and only then
 * is the request filled from that template and handed to forms::printForm. Wrong usage leaves
 * through usageError before printing starts, while a failed print gives kExitSomeFailed.
 * chooseActiveTemplate has to run before store.activeTemplate(), because the form's family,
 * question count and choice count come from the template it selects.
 */
#include "forms_print_command.h"

#include "bootstrap/kavrix_store.h"
#include "cli_console.h"
#include "cli_exit_code.h"
#include "cli_template_choice.h"
#include "form_printer/form_printer.h"
#include "output_file_check.h"
#include "terminal_text.h"

namespace kavrix {

namespace {

const QString kOutOption = QStringLiteral("out");
const QString kPngOption = QStringLiteral("png");
const QString kDpiOption = QStringLiteral("dpi");
const QString kNoQrOption = QStringLiteral("no-qr");

CliCommandSpec makeSpec() {
    QList<QCommandLineOption> options = templateChoiceOptions(TemplateSource::storeOnly);
    options.append({
        {kOutOption, QStringLiteral("Yazılacak dosya (gerekli)."), QStringLiteral("DOSYA")},
        {kPngOption, QStringLiteral("PDF yerine PNG yazar.")},
        {kDpiOption,
         QStringLiteral("PNG çözünürlüğü, %1-%2 (varsayılan %3).")
             .arg(forms::kMinPrintDpi)
             .arg(forms::kMaxPrintDpi)
             .arg(forms::kDefaultPrintDpi),
         QStringLiteral("N")},
        {kNoQrOption, QStringLiteral("QR kodu basmaz.")},
    });
    return {QStringLiteral("forms print"), QString(),
            QStringLiteral("Şablonun boş optik formunu basılacak PDF ya da PNG olarak yazar.\n"
                           "Çıkış kodu: 0 yazıldı, 1 yazılamadı, 2 yanlış kullanım."),
            options};
}

// A name ending in the other format's extension would give a file no program opens as what it
// says it is.
std::optional<QString> extensionProblem(const QString& outPath, bool png) {
    // Compared in lower case, so FORM.PDF is caught as well as form.pdf. Only the other format's
    // extension is refused: a name without one, or an unrelated one such as form.txt, passes this
    // check.
    const QString lower = outPath.toLower();
    if (!png && lower.endsWith(QStringLiteral(".png")))
        return QStringLiteral("--out .png ile bitiyor: PNG için --png ekleyin ya da .pdf adı verin.");
    if (png && lower.endsWith(QStringLiteral(".pdf")))
        return QStringLiteral("--png ile --out .pdf ile bitemez: .png adı verin.");
    return std::nullopt;
}

forms::FormFamily formFamilyOf(FormFamily family) {
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // here when FormFamily grows. A value outside the three cases falls through to the kttFiducial
    // return below.
    switch (family) {
        case FormFamily::sekonicTiming:
            return forms::FormFamily::sekonicTiming;
        case FormFamily::kttTiming:
            return forms::FormFamily::kttTiming;
        case FormFamily::kttFiducial:
            return forms::FormFamily::kttFiducial;
    }
    return forms::FormFamily::kttFiducial;
}

}  // namespace

const CliCommandSpec& formsPrintCommandSpec() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it.
    static const CliCommandSpec commandSpec = makeSpec();
    return commandSpec;
}

int runFormsPrintCommand(const QStringList& arguments) {
    const CliCommandSpec& commandSpec = formsPrintCommandSpec();
    QCommandLineParser parser;
    if (const auto exitCode = parseCommandLine(parser, commandSpec, arguments)) return *exitCode;

    KavrixStore store;
    if (const auto error = chooseActiveTemplate(store, parser, TemplateSource::storeOnly))
        return usageError(commandSpec, *error);
    if (!parser.isSet(kOutOption)) return usageError(commandSpec, QStringLiteral("--out gerekli."));
    // A PDF run refuses --dpi instead of dropping it silently; its request still carries the
    // default dpi.
    if (parser.isSet(kDpiOption) && !parser.isSet(kPngOption)) {
        return usageError(commandSpec, QStringLiteral("--dpi yalnızca --png ile kullanılır."));
    }
    int dpi = forms::kDefaultPrintDpi;
    if (parser.isSet(kDpiOption)) {
        // Text, a fraction such as 300.5 and a number too large for int all leave isNumber false.
        // The range test then accepts both limits themselves.
        bool isNumber = false;
        dpi = parser.value(kDpiOption).toInt(&isNumber);
        if (!isNumber || dpi < forms::kMinPrintDpi || dpi > forms::kMaxPrintDpi) {
            return usageError(commandSpec, QStringLiteral("--dpi %1 ile %2 arasında bir tam sayı bekler.")
                                               .arg(forms::kMinPrintDpi)
                                               .arg(forms::kMaxPrintDpi));
        }
    }
    const QString outPath = parser.value(kOutOption);
    // Judged from the name alone, before outputFileProblem looks at the disk. An empty --out value
    // passes here and is caught by that second check.
    if (const auto problem = extensionProblem(outPath, parser.isSet(kPngOption)))
        return usageError(commandSpec, *problem);
    if (const auto problem = outputFileProblem(outPath))
        return usageError(commandSpec, QStringLiteral("--out %1: %2").arg(terminalSafe(outPath), *problem));

    const ExamTemplate exam = store.activeTemplate();
    forms::FormPrintRequest request;
    request.formSpec = {.family = formFamilyOf(exam.formFamily),
                        .questionCount = exam.questionCount,
                        .choiceCount = exam.choiceCount,
                        .templateId = exam.templateId};
    request.title = QString::fromStdString(exam.templateTitle);
    request.outputPath = outPath;
    request.format = parser.isSet(kPngOption) ? forms::FormFileFormat::png : forms::FormFileFormat::pdf;
    request.dpi = dpi;
    request.withQr = !parser.isSet(kNoQrOption);

    const forms::FormPrintResult printed = forms::printForm(request);
    if (!printed.ok) {
        writeErr(printed.errorMessage + QLatin1Char('\n'));
        return kExitSomeFailed;
    }
    // The confirmation goes through writeErr as the failure message does, so this function itself
    // sends nothing to writeOut.
    writeErr(QStringLiteral("Kaydedildi: %1\n").arg(terminalSafe(request.outputPath)));
    return kExitSuccess;
}

}  // namespace kavrix
