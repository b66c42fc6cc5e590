/*
 * Compares the engine's JSON answer for a sheet with the sheet's truth and adds the outcome to
 * running counters. What the truth expects is counted first, so a sheet the engine did not read
 * still weighs in the totals that the shares are taken of. Only an answer with status "ok" goes on
 * to the comparison by question, identity field and QR code.
 */
#include "corpus_score.h"

#include <map>
#include <set>
#include <string>

namespace kavrix::bench {
namespace {

using nlohmann::json;

std::string text(const json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

// Anything but an array gives an empty set, and a repeated index counts once.
std::set<long> indexSet(const json& list) {
    std::set<long> out;
    if (list.is_array())
        for (const json& v : list) out.insert(v.get<long>());
    return out;
}

}  // namespace

void CorpusScore::add(const json& truth, const json& answer) {
    ++sheets;
    const json& choices = truth["choices"];
    const long count = static_cast<long>(choices.size());
    const std::set<long> doubleSet = indexSet(truth["doubleQuestions"]);
    const std::set<long> faintSet = indexSet(truth["faintQuestions"]);
    questions += count;
    doubles += static_cast<long>(doubleSet.size());
    erased += static_cast<long>(faintSet.size());
    if (!truth["qrPayload"].is_null()) ++qrExpected;
    const char* identityKeys[] = {"studentNumber", "booklet", "tcKimlikNo", "studentName"};
    for (const char* key : identityKeys)
        if (!truth[key].is_null()) ++identityFields;

    // Leaving here keeps the sum whole: questions equals readRight plus readWrong plus
    // questionsNotFound.
    if (!answer.is_object() || answer.value("status", "") != "ok") {
        ++sheetsNotFound;
        questionsNotFound += count;
        return;
    }
    std::map<long, std::string> suspects;
    // A second suspect on the same question replaces the kind of the first.
    for (const json& s : answer["suspects"]) suspects[s["questionIndex"].get<long>()] = text(s["kind"]);
    const json& read = answer["detectedChoices"];
    for (long q = 0; q < count; ++q) {
        const json expected = choices[static_cast<size_t>(q)];
        // A question past the end of the answer reads as null, so it is right only where the truth
        // is null too.
        const json got = q < static_cast<long>(read.size()) ? read[static_cast<size_t>(q)] : json();
        const bool flagged = suspects.count(q) > 0;
        if (flagged) ++flaggedQuestions;
        if (got == expected)
            ++readRight;
        else {
            ++readWrong;
            if (!flagged) ++silentErrors;
        }
        if (doubleSet.count(q) && flagged && suspects[q] == "double") ++doublesReported;
        if (faintSet.count(q) && flagged) ++erasedFlagged;
    }
    for (const char* key : identityKeys)
        if (!truth[key].is_null() && text(answer[key]) == text(truth[key])) ++identityRight;
    if (!truth["qrPayload"].is_null() && text(answer["qrCode"]) == text(truth["qrPayload"])) ++qrRight;
}

// A counter added to the struct must be added here as well, or totals over several folders miss
// it.
CorpusScore& CorpusScore::operator+=(const CorpusScore& o) {
    sheets += o.sheets;
    sheetsNotFound += o.sheetsNotFound;
    questions += o.questions;
    questionsNotFound += o.questionsNotFound;
    readRight += o.readRight;
    readWrong += o.readWrong;
    silentErrors += o.silentErrors;
    flaggedQuestions += o.flaggedQuestions;
    doubles += o.doubles;
    doublesReported += o.doublesReported;
    erased += o.erased;
    erasedFlagged += o.erasedFlagged;
    identityFields += o.identityFields;
    identityRight += o.identityRight;
    qrExpected += o.qrExpected;
    qrRight += o.qrRight;
    return *this;
}

}  // namespace kavrix::bench
