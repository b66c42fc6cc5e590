// kavrix-corpus: synthetic filled-in answer sheets with truth files.
//   kavrix-corpus --out DIR --count N --seed S --condition scan|photo|hard --template-id ID
//                 [--questions N --choices N --family F --title T] [--no-qr] [--jobs N]
//   kavrix-corpus --samples --out DIR [--seed S]   two scanned sheets per built-in template
//   kavrix-corpus --demo --out DIR --count N [--seed S]   sheets with flat and overlay images
// For a built-in template id the counts, family and title default to the template's own.

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

#include <chrono>
#include <thread>

#include "corpus_maker/corpus_maker.h"
#include "corpus_maker/demo_sheets.h"
#include "form_printer/builtin_form_templates.h"

namespace {

using kavrix::corpus::CorpusRequest;
using kavrix::corpus::CorpusResult;

// A bad command line exits with 2, a run that started and failed with 1.
constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;
constexpr int kDefaultJobs = 4;
constexpr double kMillisecondsPerMinute = 60'000.0;

// Hands the code back so that main can print and leave in one return statement.
int fail(const QString& message, int code) {
    QTextStream(stderr) << message << Qt::endl;
    return code;
}

// Tells three cases apart: a missing option gives the fallback, a valid number its value, and
// malformed text an empty optional. The whole text must be a number, so "12x" is refused and not
// read as 12.
std::optional<long long> numberOption(const QCommandLineParser& parser, const QString& name, long long fallback) {
    if (!parser.isSet(name)) return fallback;
    bool ok = false;
    const long long value = parser.value(name).toLongLong(&ok);
    return ok ? std::optional<long long>(value) : std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Rendering the form needs fonts, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is built, so the variable has to be set
    // earlier. A value already set by the caller is kept.
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kavrix sentetik form örnekleri"));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("out"), QStringLiteral("Çıktı klasörü."), QStringLiteral("dir")},
        {QStringLiteral("count"), QStringLiteral("Form sayısı."), QStringLiteral("n")},
        {QStringLiteral("seed"), QStringLiteral("Tohum."), QStringLiteral("s")},
        {QStringLiteral("condition"), QStringLiteral("scan, photo ya da hard."), QStringLiteral("c")},
        {QStringLiteral("template-id"), QStringLiteral("Şablon kimliği."), QStringLiteral("id")},
        {QStringLiteral("questions"), QStringLiteral("Soru sayısı."), QStringLiteral("n")},
        {QStringLiteral("choices"), QStringLiteral("Şık sayısı (3-5)."), QStringLiteral("n")},
        {QStringLiteral("family"), QStringLiteral("sekonicTiming, kttTiming ya da kttFiducial."), QStringLiteral("f")},
        {QStringLiteral("title"), QStringLiteral("Form başlığı."), QStringLiteral("text")},
        {QStringLiteral("no-qr"), QStringLiteral("QR kodsuz formlar.")},
        {QStringLiteral("jobs"), QStringLiteral("Aynı anda yapılan form sayısı."), QStringLiteral("n")},
        {QStringLiteral("samples"), QStringLiteral("Uygulamanın örnek klasörünü yaz.")},
        {QStringLiteral("demo"), QStringLiteral("Arayüz resimleri için düz ve işaretli görüntüleriyle formlar yaz.")},
    });
    // On --help or an unknown option this call prints its text and ends the process itself.
    parser.process(app);

    if (!parser.isSet(QStringLiteral("out"))) return fail(QStringLiteral("--out gerekli."), kExitUsage);
    const std::filesystem::path outDir = parser.value(QStringLiteral("out")).toStdString();
    const auto seed = numberOption(parser, QStringLiteral("seed"), 1);
    const auto count = numberOption(parser, QStringLiteral("count"), 1);
    const auto jobs = numberOption(parser, QStringLiteral("jobs"), kDefaultJobs);
    // The emptiness tests come first because the comparisons after them dereference the values. A
    // count of 0 is accepted, but at least one job is needed.
    if (!seed || !count || !jobs || *seed < 0 || *count < 0 || *jobs < 1) {
        return fail(QStringLiteral("Sayı bekleniyordu."), kExitUsage);
    }

    const auto started = std::chrono::steady_clock::now();
    CorpusResult result;
    // The modes are tested in this order, so --samples wins when --demo is given too. It takes
    // only the folder and the seed; --count has no effect on it.
    if (parser.isSet(QStringLiteral("samples"))) {
        result = kavrix::corpus::writeSampleSheets(outDir, static_cast<uint64_t>(*seed));
    } else if (parser.isSet(QStringLiteral("demo"))) {
        // Demo mode uses the folder, count and seed; the template, condition and job options are
        // not looked at.
        result = kavrix::corpus::writeDemoSheets(outDir, static_cast<int>(*count), static_cast<uint64_t>(*seed));
    } else {
        const QString templateId = parser.value(QStringLiteral("template-id"));
        if (templateId.isEmpty()) return fail(QStringLiteral("--template-id gerekli."), kExitUsage);
        // The default also goes through its word, so given and default conditions take the same
        // path through conditionFromWord.
        const std::string conditionWord =
            parser.isSet(QStringLiteral("condition"))
                ? parser.value(QStringLiteral("condition")).toStdString()
                : std::string(kavrix::corpus::conditionWord(kavrix::corpus::CaptureCondition::scan));
        const auto condition = kavrix::corpus::conditionFromWord(conditionWord);
        if (!condition) return fail(QStringLiteral("Bilinmeyen çekim koşulu."), kExitUsage);
        const auto builtin = kavrix::forms::findBuiltinFormTemplate(templateId);
        CorpusRequest request;
        // An id that matches no built-in template is not an error: the run starts from a default
        // form spec, which the options below can adjust.
        request.formSpec = builtin ? builtin->formSpec : kavrix::forms::FormSpec{};
        // Set after the spec is chosen, so a default spec carries the requested id as well.
        request.formSpec.templateId = templateId.toStdString();
        // The title comes from the option, then from the built-in template, and last from the id
        // itself.
        request.title = parser.isSet(QStringLiteral("title")) ? parser.value(QStringLiteral("title")).toStdString()
                                                              : (builtin ? builtin->title : templateId).toStdString();
        if (parser.isSet(QStringLiteral("family"))) {
            const auto family = kavrix::forms::familyFromWord(parser.value(QStringLiteral("family")).toStdString());
            if (!family) return fail(QStringLiteral("Bilinmeyen form ailesi."), kExitUsage);
            request.formSpec.family = *family;
        }
        // The fallbacks are the spec's own counts, so this must follow the choice of the spec. A
        // template with 40 questions keeps 40 unless --questions is given.
        const auto questions = numberOption(parser, QStringLiteral("questions"), request.formSpec.questionCount);
        const auto choices = numberOption(parser, QStringLiteral("choices"), request.formSpec.choiceCount);
        if (!questions || !choices) return fail(QStringLiteral("Sayı bekleniyordu."), kExitUsage);
        request.formSpec.questionCount = static_cast<int>(*questions);
        request.formSpec.choiceCount = static_cast<int>(*choices);
        request.outDir = outDir;
        request.count = static_cast<int>(*count);
        request.seed = static_cast<uint64_t>(*seed);
        request.condition = *condition;
        // The option is negative and the field positive, hence the negation.
        request.withQr = !parser.isSet(QStringLiteral("no-qr"));
        request.jobs = static_cast<int>(*jobs);
        result = kavrix::corpus::makeCorpus(request);
    }
    // All three modes end here with the same result type, so one check covers them.
    if (!result.ok) return fail(QString::fromStdString(result.errorMessage), kExitFailure);

    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // The rate is sheets times 60000 over the elapsed milliseconds: 20 sheets in 4000 ms make 300
    // a minute. The lower limit of 1 ms keeps a very short run from dividing by zero.
    QTextStream(stdout) << result.images.size() << " form yazıldı, " << qRound(ms) << " ms ("
                        << qRound(result.images.size() * kMillisecondsPerMinute / std::max(ms, 1.0)) << " form/dk)"
                        << Qt::endl;
    return 0;
}
