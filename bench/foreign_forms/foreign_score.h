#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace kavrix::bench {

// The engine's answer object from its standard output: the last non-empty line, trimmed,
// parsed as JSON; null when there is none or it is not an object.
nlohmann::json engineAnswer(const std::string& out);

// Counts over foreign sheets whose truth has the real development set's shape. Per scored
// question (truth not "?"): a single letter agrees when the engine chose that letter, a blank
// when it chose none, several letters when the question is listed in "suspects". A question
// that does not agree and is not listed is a silent error. A failed run (no answer, or a
// "status" other than "ok") counts its questions as not agreeing and not silent: the operator
// sees the failure.
struct ForeignScore {
    struct Count {
        long right = 0;
        long total = 0;
    };

    long sheets = 0;
    long failedRuns = 0;
    long questions = 0;        // scored, failed runs included
    long failedQuestions = 0;  // of failed runs
    Count single;              // one letter in the truth, however it was drawn
    Count blank;
    Count multi;             // right = listed in "suspects"
    long multiAsDouble = 0;  // listed with kind "double"
    long silent = 0;
    long flagged = 0;             // questions listed in "suspects"
    long correctFlagged = 0;      // single or blank questions read right and still listed
    long shortAnswers = 0;        // answers with fewer or more choices than questions asked
    Count studentNumber;          // right = the answer's number, else one of its number grids, is the truth
    long studentNumberGiven = 0;  // of those, given as the answer's own "studentNumber": what the app keeps
    long studentNumberWrong = 0;  // the answer's own "studentNumber" present and not the truth
    Count booklet;
    std::map<std::string, Count> byMark;   // how the answer was drawn: "faint", "overfilled", ...
    std::map<std::string, long> failures;  // failed runs by reason
    std::vector<std::string> misreads;     // "Q12:A>B" per question not agreeing, "*" when listed; "-" is none

    // failure: why the run produced no answer (empty when it did).
    void add(const nlohmann::json& truth, const nlohmann::json& answer, const std::string& failure = {});
    ForeignScore& operator+=(const ForeignScore& other);

    long correct() const { return single.right + blank.right; }
};

}  // namespace kavrix::bench
