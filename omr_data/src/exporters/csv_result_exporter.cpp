#include "exporters/csv_result_exporter.h"

#include <string_view>

namespace kavrix {

namespace {

constexpr std::string_view kHeaderLine = "No,Ogrenci,Kitapcik,Isaretli,Bos,Cevaplar,SureMs";
constexpr char kSeparator = ',';
constexpr char kQuote = '"';
constexpr char kLineEnd = '\n';
// Characters that would split or end a field left unquoted.
constexpr std::string_view kCharactersNeedingQuotes = ",\"\r\n";

// The field between double quotes, an inner double quote written twice.
std::string csvFieldQuoted(std::string_view text)
{
    std::string field(1, kQuote);
    for (const char c : text) {
        if (c == kQuote)
            field += kQuote;
        field += c;
    }
    field += kQuote;
    return field;
}

// Fields that are normally bare are quoted only when they hold a separator, a quote or a line break.
std::string csvFieldQuotedWhenNeeded(std::string_view text)
{
    if (text.find_first_of(kCharactersNeedingQuotes) == std::string_view::npos)
        return std::string(text);
    return csvFieldQuoted(text);
}

std::string dataLine(const OmrSheetResult& result)
{
    std::string line = csvFieldQuotedWhenNeeded(result.studentNumber);
    line += kSeparator;
    line += csvFieldQuoted(result.studentName);
    line += kSeparator;
    line += csvFieldQuotedWhenNeeded(result.booklet);
    line += kSeparator;
    line += std::to_string(result.markedCount());
    line += kSeparator;
    line += std::to_string(result.emptyCount());
    line += kSeparator;
    line += csvFieldQuoted(result.answersString());
    line += kSeparator;
    line += std::to_string(result.processingMs);
    line += kLineEnd;
    return line;
}

} // namespace

std::string CsvResultExporter::exportResults(const SheetResultList& results, const ExamTemplate&) const
{
    std::string text(kHeaderLine);
    text += kLineEnd;
    for (const SheetResultPtr& result : results)
        text += dataLine(*result);
    return text;
}

} // namespace kavrix
