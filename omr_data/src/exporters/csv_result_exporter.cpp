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
// A spreadsheet takes a cell that starts with one of these as a formula (names come from file names,
// so "=HYPERLINK(...)" can arrive unasked); the leading apostrophe makes it plain text.
constexpr std::string_view kFormulaLeads = "=+-@\t\r";
constexpr char kTextMarker = '\'';

// A plain decimal number ("-12", "+90532", "3.5") is a number to a spreadsheet, never a formula.
bool isPlainNumber(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto allDigits = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return !whole.empty() && allDigits(whole) &&
           (point == std::string_view::npos || (!fraction.empty() && allDigits(fraction)));
}

// An identity text as a spreadsheet cell that never runs as a formula. A lone lead character holds
// no formula: the batch's "-" for a missing booklet stays as it is.
std::string inertCell(std::string_view text) {
    if (text.size() < 2 || kFormulaLeads.find(text.front()) == std::string_view::npos || isPlainNumber(text))
        return std::string(text);
    return kTextMarker + std::string(text);
}

// The field between double quotes, an inner double quote written twice.
std::string csvFieldQuoted(std::string_view text) {
    std::string field(1, kQuote);
    for (const char c : text) {
        if (c == kQuote) field += kQuote;
        field += c;
    }
    field += kQuote;
    return field;
}

// Fields that are normally bare are quoted only when they hold a separator, a quote or a line break.
std::string csvFieldQuotedWhenNeeded(std::string_view text) {
    if (text.find_first_of(kCharactersNeedingQuotes) == std::string_view::npos) return std::string(text);
    return csvFieldQuoted(text);
}

std::string dataLine(const OmrSheetResult& result) {
    std::string line = csvFieldQuotedWhenNeeded(inertCell(result.studentNumber));
    line += kSeparator;
    line += csvFieldQuoted(inertCell(result.studentName));
    line += kSeparator;
    line += csvFieldQuotedWhenNeeded(inertCell(result.booklet));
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

}  // namespace

std::string CsvResultExporter::exportResults(const SheetResultList& results, const ExamTemplate&) const {
    std::string text(kHeaderLine);
    text += kLineEnd;
    for (const SheetResultPtr& result : results) text += dataLine(*result);
    return text;
}

}  // namespace kavrix
