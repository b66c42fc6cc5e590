// kavrix-form-printer: prints the answer form of a template to PDF or PNG.
//   kavrix-form-printer --template-id ID [--questions N --choices N --family F --title T]
//                       --out FILE [--png --dpi N] [--no-qr]
// For a built-in template id the counts, family and title default to the template's own.

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

#include "form_printer/builtin_form_templates.h"
#include "form_printer/form_printer.h"

namespace {

using kavrix::forms::BuiltinFormTemplate;
using kavrix::forms::FormPrintRequest;

// Bad arguments exit with 2 and a form that could not be printed with 1, so a calling script can
// tell them apart.
constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

// Hands the code back so that main can print the message and return in one statement.
int fail(const QString& message, int code) {
    QTextStream(stderr) << message << Qt::endl;
    return code;
}

// A whole decimal number, or the fallback when the option is absent; nullopt when malformed.
std::optional<int> intOption(const QCommandLineParser& parser, const QString& name, int fallback) {
    // An absent option takes the fallback without being parsed, so nullopt can only mean text that
    // was given and is malformed.
    if (!parser.isSet(name)) return fallback;
    bool ok = false;
    // The whole text must be a number that fits an int: "40" passes, while "40x" and an empty
    // value do not.
    const int value = parser.value(name).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The printer never needs a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks the platform while this object is built, so the default above has to be set first.
    // A value already in the environment is kept.
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kavrix optik form yazıcısı"));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("template-id"), QStringLiteral("Şablon kimliği."), QStringLiteral("id")},
        {QStringLiteral("questions"), QStringLiteral("Soru sayısı."), QStringLiteral("n")},
        {QStringLiteral("choices"), QStringLiteral("Şık sayısı (3-5)."), QStringLiteral("n")},
        {QStringLiteral("family"), QStringLiteral("sekonicTiming, kttTiming ya da kttFiducial."), QStringLiteral("f")},
        {QStringLiteral("title"), QStringLiteral("Form başlığı."), QStringLiteral("text")},
        {QStringLiteral("out"), QStringLiteral("Çıktı dosyası."), QStringLiteral("file")},
        {QStringLiteral("png"), QStringLiteral("PDF yerine PNG yaz.")},
        {QStringLiteral("dpi"), QStringLiteral("PNG çözünürlüğü."), QStringLiteral("n")},
        {QStringLiteral("no-qr"), QStringLiteral("QR kodu basma.")},
    });
    // Ends the program itself on --help or an unknown option, so the code below sees only options
    // declared above.
    parser.process(app);

    const QString templateId = parser.value(QStringLiteral("template-id"));
    // The id must have text, but --out is only checked for being present.
    if (templateId.isEmpty() || !parser.isSet(QStringLiteral("out"))) {
        return fail(QStringLiteral("--template-id ve --out gerekli."), kExitUsage);
    }
    const std::optional<BuiltinFormTemplate> builtin = kavrix::forms::findBuiltinFormTemplate(templateId);
    FormPrintRequest request;
    // An unknown id is not an error: it starts from the default specification, and the options
    // below fill in the rest.
    request.formSpec = builtin ? builtin->formSpec : kavrix::forms::FormSpec{};
    request.formSpec.templateId = templateId.toStdString();
    // The title option wins even when its text is empty; next comes the built-in title, and last
    // the id itself.
    request.title = parser.isSet(QStringLiteral("title")) ? parser.value(QStringLiteral("title"))
                                                          : (builtin ? builtin->title : templateId);
    if (parser.isSet(QStringLiteral("family"))) {
        const auto family = kavrix::forms::familyFromWord(parser.value(QStringLiteral("family")).toStdString());
        // A misspelt family stops here instead of quietly printing the default one.
        if (!family) return fail(QStringLiteral("Bilinmeyen form ailesi."), kExitUsage);
        request.formSpec.family = *family;
    }
    // The fallbacks are read from the specification chosen above, so this must come after it.
    // Giving only --questions 20 for a built-in form keeps that form's own number of choices.
    const auto questions = intOption(parser, QStringLiteral("questions"), request.formSpec.questionCount);
    const auto choices = intOption(parser, QStringLiteral("choices"), request.formSpec.choiceCount);
    const auto dpi = intOption(parser, QStringLiteral("dpi"), kavrix::forms::kDefaultPrintDpi);
    // Only the number format is judged here and ranges are left to the printing step. With --png,
    // a dpi of "abc" exits with 2 and a dpi of 50 exits with 1.
    if (!questions || !choices || !dpi) return fail(QStringLiteral("Sayı bekleniyordu."), kExitUsage);
    request.formSpec.questionCount = *questions;
    request.formSpec.choiceCount = *choices;
    request.dpi = *dpi;
    request.outputPath = parser.value(QStringLiteral("out"));
    request.format =
        parser.isSet(QStringLiteral("png")) ? kavrix::forms::FormFileFormat::png : kavrix::forms::FormFileFormat::pdf;
    // The option is negative and the field positive, hence the inversion: the code is printed
    // unless --no-qr is given.
    request.withQr = !parser.isSet(QStringLiteral("no-qr"));

    const kavrix::forms::FormPrintResult result = kavrix::forms::printForm(request);
    // Success prints nothing and exits with 0; a failure sends the operator's message to standard
    // error.
    return result.ok ? 0 : fail(result.errorMessage, kExitFailure);
}
