/*
 * Scores one engine reading of a form against its known truth and adds the outcome to running
 * counts. Raw program output first becomes an answer object, or null. The scoring step then
 * settles whether the run failed, since that decides if the answer may be looked into at all.
 * Scored questions raise the totals either way, but agreement, student number and booklet are
 * judged only for a run that succeeded. Finished scores can be merged field by field.
 */
#include "foreign_score.h"

#include <set>
#include <sstream>
#include <vector>

namespace kavrix::bench {
namespace {

using nlohmann::json;

constexpr const char* kLetters = "ABCDEF";
constexpr std::size_t kLetterCount = 6;
constexpr const char* kNotScored = "?";

std::string trimmed(const std::string& s) {
    const std::size_t from = s.find_first_not_of(" \t\r");
    // A string of nothing but blanks has to leave here, because substr with npos as its start
    // would throw.
    if (from == std::string::npos) return {};
    return s.substr(from, s.find_last_not_of(" \t\r") - from + 1);
}

// A missing, null or non-string value becomes an empty string, so callers need a single emptiness
// test for all of these.
std::string text(const json& value) { return value.is_string() ? trimmed(value.get<std::string>()) : std::string(); }

std::string withoutBlanks(std::string s) {
    std::erase(s, ' ');
    return s;
}

// The sheet-wide choices, or the sections' choices one after another when the sheet-wide list is absent.
std::vector<json> choicesOf(const json& answer) {
    // An empty sheet-wide array still wins over the sections; only a missing or non-array one
    // falls through to them.
    if (answer.contains("detectedChoices") && answer["detectedChoices"].is_array()) {
        return answer["detectedChoices"].get<std::vector<json>>();
    }
    std::vector<json> out;
    if (answer.contains("sections") && answer["sections"].is_array()) {
        for (const json& section : answer["sections"]) {
            if (section.contains("detectedChoices") && section["detectedChoices"].is_array()) {
                for (const json& c : section["detectedChoices"]) out.push_back(c);
            }
        }
    }
    return out;
}

// Turns a 0-based choice index into its letter: 0 gives "A" and 5 gives "F". Null, 2.0, -1 and 6
// all give an empty string, which callers must tell apart from a blank by looking at the value
// itself.
std::string letterOf(const json& choice) {
    if (!choice.is_number_integer()) return {};
    const long long c = choice.get<long long>();
    return c >= 0 && static_cast<std::size_t>(c) < kLetterCount ? std::string(1, kLetters[c]) : std::string();
}

// Prefers the answer's own number, then takes the first number grid that is not empty. The answer
// must be an object, as value() throws on other types.
std::string studentNumberOf(const json& answer) {
    if (std::string v = text(answer.value("studentNumber", json())); !v.empty()) return v;
    if (answer.contains("detectedFields") && answer["detectedFields"].is_array()) {
        for (const json& field : answer["detectedFields"]) {
            if (field.is_object() && field.value("kind", json()) == "studentNumber") {
                if (std::string v = text(field.value("value", json())); !v.empty()) return v;
            }
        }
    }
    return {};
}

// Returns an empty string for a good run, else the text that groups failures. A status "rejected"
// with detail "blur" gives "status=rejected (blur)", and a missing status gives "status=null".
std::string failureOf(const json& answer) {
    if (!answer.is_object()) return "no answer object";
    const json status = answer.value("status", json());
    if (status == "ok") return {};
    std::string reason = "status=" + (status.is_string() ? status.get<std::string>() : status.dump());
    if (const std::string detail = text(answer.value("detail", json())); !detail.empty()) reason += " (" + detail + ")";
    return reason;
}

}  // namespace

json engineAnswer(const std::string& out) {
    std::istringstream lines(out);
    std::string last;
    for (std::string line; std::getline(lines, line);) {
        if (std::string t = trimmed(line); !t.empty()) last = std::move(t);
    }
    // With exceptions turned off, bad or empty text parses to a discarded value, which is not an
    // object and so ends as null.
    json answer = json::parse(last, nullptr, false);
    return answer.is_object() ? answer : json();
}

void ForeignScore::add(const json& truth, const json& answer, const std::string& failure) {
    ++sheets;
    // The truth must hold "answers" and "questions", because at() throws without them; "marks" may
    // be absent.
    const std::vector<std::string> answers = truth.at("answers").get<std::vector<std::string>>();
    const std::vector<std::string> marks = truth.value("marks", std::vector<std::string>());
    const std::size_t asked = truth.at("questions").get<std::size_t>();
    // A failure passed in by the caller takes precedence over the answer's own status. When the
    // reason is empty the answer is known to be an object, which the value() calls below rely on.
    const std::string reason = failure.empty() ? failureOf(answer) : failure;
    std::vector<json> read;
    // Sets of 0-based question indexes, so a question listed twice is still counted once.
    std::set<long> suspects;
    std::set<long> doubles;
    if (reason.empty()) {
        read = choicesOf(answer);
        if (read.size() != asked) ++shortAnswers;
        for (const json& s : answer.value("suspects", json::array())) {
            // The type test also proves the key exists, which the const [] access on the next line
            // requires.
            if (!s.is_object() || !s.value("questionIndex", json()).is_number_integer()) continue;
            const long q = s["questionIndex"].get<long>();
            suspects.insert(q);
            if (s.value("kind", json()) == "double") doubles.insert(q);
        }
    } else {
        ++failedRuns;
        ++failures[reason];
    }
    for (std::size_t i = 0; i < answers.size() && i < asked; ++i) {
        const std::string& expected = answers[i];
        if (expected == kNotScored) continue;
        ++questions;
        const long q = static_cast<long>(i);
        Count& kind = expected.empty() ? blank : expected.size() == 1 ? single : multi;
        // Counts the question a second time under the way it was drawn, with a fallback name where
        // the marks list is too short.
        Count& drawn = byMark[i < marks.size() ? marks[i] : (expected.empty() ? "blank" : "single")];
        ++kind.total;
        ++drawn.total;
        // The totals are already raised, so a failed run lowers the rates, yet it adds nothing to
        // silent, flagged or misreads.
        if (!reason.empty()) {
            ++failedQuestions;
            continue;
        }
        const bool listed = suspects.count(q) > 0;
        // Past the end of a short answer the choice counts as null. With 38 choices for 40
        // questions, question 39 agrees if its truth is blank, and gives "Q39:B>-" if its truth is
        // "B" and it is not listed.
        const json got = i < read.size() ? read[i] : json();
        // A blank needs a real null: an out-of-range index such as 7 is a misread, not a blank.
        const bool agrees = expected.size() > 1 ? listed : expected.empty() ? got.is_null() : letterOf(got) == expected;
        if (listed) ++flagged;
        if (expected.size() > 1 && doubles.count(q)) ++multiAsDouble;
        if (agrees) {
            ++kind.right;
            ++drawn.right;
            // Questions with several letters are left out, since being listed is the right outcome
            // for them.
            if (listed && expected.size() <= 1) ++correctFlagged;
            continue;
        }
        if (!listed) ++silent;
        // A value without a letter is shown as raw JSON, so index 7 on question 12 with truth "A"
        // gives "Q12:A>7".
        const std::string read = got.is_null() ? "-" : letterOf(got).empty() ? got.dump() : letterOf(got);
        misreads.push_back("Q" + std::to_string(i + 1) + ":" + (expected.empty() ? "-" : expected) + ">" + read +
                           (listed ? "*" : ""));
    }
    if (!reason.empty()) return;
    if (const std::string number = text(truth.value("student_number", json())); !number.empty()) {
        ++studentNumber.total;
        // Spaces inside the number are dropped on both sides, so "12 34" equals "1234".
        if (withoutBlanks(studentNumberOf(answer)) == withoutBlanks(number)) ++studentNumber.right;
        // Two number grids alike leave the answer's own number empty: the app then has none.
        if (const std::string given = text(answer.value("studentNumber", json())); !given.empty()) {
            // The own number also comes first in studentNumberOf, so a match here was counted as
            // right above, and a mismatch was not.
            if (withoutBlanks(given) == withoutBlanks(number))
                ++studentNumberGiven;
            else
                ++studentNumberWrong;
        }
    }
    if (const std::string letter = text(truth.value("booklet", json())); !letter.empty()) {
        ++booklet.total;
        if (text(answer.value("booklet", json())) == letter) ++booklet.right;
    }
}

ForeignScore& ForeignScore::operator+=(const ForeignScore& o) {
    const auto add = [](Count& a, const Count& b) {
        a.right += b.right;
        a.total += b.total;
    };
    sheets += o.sheets;
    failedRuns += o.failedRuns;
    questions += o.questions;
    failedQuestions += o.failedQuestions;
    add(single, o.single);
    add(blank, o.blank);
    add(multi, o.multi);
    multiAsDouble += o.multiAsDouble;
    silent += o.silent;
    flagged += o.flagged;
    correctFlagged += o.correctFlagged;
    shortAnswers += o.shortAnswers;
    add(studentNumber, o.studentNumber);
    studentNumberGiven += o.studentNumberGiven;
    studentNumberWrong += o.studentNumberWrong;
    add(booklet, o.booklet);
    // Indexing creates a zero count for a mark this score has not met yet, so no name is lost in
    // the merge.
    for (const auto& [mark, count] : o.byMark) add(byMark[mark], count);
    for (const auto& [reason, n] : o.failures) failures[reason] += n;
    // The entries carry question numbers but no sheet, so after a merge they no longer tell which
    // sheet they came from.
    misreads.insert(misreads.end(), o.misreads.begin(), o.misreads.end());
    return *this;
}

}  // namespace kavrix::bench
