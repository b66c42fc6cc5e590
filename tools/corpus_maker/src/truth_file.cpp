/*
 * Gathers what is known about one generated sheet into a single JSON object, from the form's
 * geometry, the filled-in content, the capture and the run's context. The ordered JSON type keeps
 * keys as inserted, so the order of the assignments is the order in the output. A missing optional
 * value is written as null, so its key is still present.
 */
#include "corpus_maker/truth_file.h"

#include "corpus_maker/capture_json.h"

namespace kavrix::corpus {

namespace {

using Json = nlohmann::ordered_json;

// Returns zero-based question positions: if the first and fourth pass the test, the list is [0,3].
// If none passes, it is an empty array, not null.
template <typename Test>
Json questionsWhere(const SheetContent& content, Test test) {
    Json list = Json::array();
    for (std::size_t i = 0; i < content.questions.size(); ++i) {
        if (test(content.questions[i])) list.push_back(i);
    }
    return list;
}

template <typename T>
Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace

Json truthJson(const forms::FormGeometry& geometry, const SheetContent& content, const Capture& capture,
               const TruthContext& context) {
    Json truth;
    truth["templateId"] = geometry.formSpec.templateId;
    truth["questionCount"] = geometry.formSpec.questionCount;
    truth["choiceCount"] = geometry.formSpec.choiceCount;
    Json choices = Json::array();
    // Unanswered questions keep their place as null, so positions here match the numbers in the
    // question lists below.
    for (const QuestionTruth& question : content.questions) choices.push_back(orNull(question.intended));
    truth["choices"] = choices;
    truth["doubleQuestions"] = questionsWhere(content, [](const QuestionTruth& q) { return q.isDouble; });
    truth["faintQuestions"] = questionsWhere(content, [](const QuestionTruth& q) { return q.isFaint; });
    truth["partialQuestions"] = questionsWhere(content, [](const QuestionTruth& q) { return q.isPartial; });
    truth["strayQuestions"] = questionsWhere(content, [](const QuestionTruth& q) { return q.hasStray; });
    truth["studentNumber"] = content.identity.studentNumber;
    truth["booklet"] = orNull(content.identity.booklet);
    truth["tcKimlikNo"] = content.identity.tcKimlikNo;
    truth["studentName"] = orNull(content.identity.studentName);
    // The geometry's payload is recorded only if the context says the sheet has the code.
    truth["qrPayload"] = context.withQr ? Json(geometry.qr.payload) : Json(nullptr);
    truth["paperCorners"] = paperCornersJson(capture);
    truth["condition"] = std::string(conditionWord(context.condition));
    truth["capture"] = captureDetailsJson(capture);
    truth["seed"] = context.seed;
    truth["index"] = context.index;
    truth["imageFile"] = context.imageFile;
    return truth;
}

}  // namespace kavrix::corpus
