#pragma once

#include <nlohmann/json.hpp>

namespace kavrix::bench {

// Counts over one corpus condition. Questions of a sheet the engine did not read ("not found")
// are counted apart from questions it read wrong; a wrong answer without a suspect on its
// question is a silent error, the figure that matters most.
struct CorpusScore {
    long sheets = 0;
    long sheetsNotFound = 0;
    long questions = 0;
    long questionsNotFound = 0;
    long readRight = 0;
    long readWrong = 0;
    long silentErrors = 0;
    long flaggedQuestions = 0;  // questions with a suspect
    long doubles = 0;
    long doublesReported = 0;  // with kind "double"
    long erased = 0;
    long erasedFlagged = 0;  // with any suspect
    long identityFields = 0;
    long identityRight = 0;
    long qrExpected = 0;
    long qrRight = 0;

    void add(const nlohmann::json& truth, const nlohmann::json& answer);
    CorpusScore& operator+=(const CorpusScore& other);
};

}  // namespace kavrix::bench
