/*
 * Answers questions about one read sheet: its choices, counts, doubts, badge labels and mark JSON.
 * effectiveChoices decides whether the sections or the flat list supply the choices, and the
 * counts and the answer map build on it. Missing identity, doubtful identity, open strips and the
 * review reason are derived from the stored fields at each call and meet in hasSuspects, so a
 * changed copy reports its new state without an extra step.
 */
#include "entities/omr_sheet_result.h"

#include "entities/mark_json.h"

#include <algorithm>

namespace kavrix {

namespace {

constexpr std::string_view kSectionSeparator = "|";
constexpr std::string_view kManualCornersSource = "manual";

template <typename T>
void apply(T& field, const std::optional<T>& change) {
    if (change) field = *change;
}

// The overload above cannot take an optional field, as T would have to be both
// std::optional<std::string> and std::string. An absent change keeps the old value here too.
template <typename T>
void apply(std::optional<T>& field, const std::optional<T>& change) {
    if (change) field = *change;
}

bool isMissingIdentityText(std::string_view text) {
    constexpr std::string_view kBlank = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return true;
    // A non-blank character exists at this point, so the length is at least 1: for " ? " both ends
    // are index 1 and the result is "?". A longer text such as "-1" is not missing.
    const auto trimmed = text.substr(first, text.find_last_not_of(kBlank) - first + 1);
    return trimmed == "-" || trimmed == "?";
}

// The word a status badge names an identity field by, as in "Şüpheli (No Okunamadı)".
std::string_view identityShortName(std::string_view kind) {
    if (kind == "studentNumber") return "No";
    if (kind == "studentName") return "Ad";
    if (kind == "booklet") return "Kitapçık";
    // Reached for tcKimlikNo, and for any kind added to identityFieldKinds without a line of its
    // own here.
    return "TC";
}

}  // namespace

OmrSheetResult OmrSheetResult::copyWith(const Changes& changes) const {
    // Copying the whole value first is what keeps the fields that Changes lacks. A field added to
    // Changes also needs a line below, or its change is silently dropped.
    OmrSheetResult copy = *this;
    apply(copy.studentNumber, changes.studentNumber);
    apply(copy.studentName, changes.studentName);
    apply(copy.booklet, changes.booklet);
    apply(copy.correctCount, changes.correctCount);
    apply(copy.wrongCount, changes.wrongCount);
    apply(copy.blankCount, changes.blankCount);
    apply(copy.netScore, changes.netScore);
    apply(copy.processingMs, changes.processingMs);
    apply(copy.suspectStrips, changes.suspectStrips);
    apply(copy.synced, changes.synced);
    apply(copy.flatImagePath, changes.flatImagePath);
    apply(copy.overlayImagePath, changes.overlayImagePath);
    apply(copy.sections, changes.sections);
    apply(copy.detectedChoices, changes.detectedChoices);
    apply(copy.engineNote, changes.engineNote);
    apply(copy.paperCorners, changes.paperCorners);
    apply(copy.cornersSource, changes.cornersSource);
    apply(copy.tcKimlikNo, changes.tcKimlikNo);
    apply(copy.qrCode, changes.qrCode);
    apply(copy.detectedFields, changes.detectedFields);
    apply(copy.reviewReason, changes.reviewReason);
    return copy;
}

ChoiceList OmrSheetResult::effectiveChoices() const {
    // Sections win even when their lists are empty. Two sections of 20 and 10 choices give 30,
    // with question 1 of the second at index 20.
    if (sections.empty()) return detectedChoices;
    ChoiceList choices;
    for (const OmrSectionResult& section : sections)
        choices.insert(choices.end(), section.detectedChoices.begin(), section.detectedChoices.end());
    return choices;
}

int OmrSheetResult::markedCount() const {
    const ChoiceList choices = effectiveChoices();
    // The stored score is used only when there is no choice at all: 12 correct and 3 wrong give 15
    // marked.
    return choices.empty() ? correctCount + wrongCount : countMarked(choices);
}

int OmrSheetResult::emptyCount() const {
    const ChoiceList choices = effectiveChoices();
    return choices.empty() ? blankCount : countEmpty(choices);
}

std::string OmrSheetResult::answersString() const {
    // Looks at the sections directly, because the list from effectiveChoices no longer shows where
    // a section ends. Parts "AB", "" and "C" give "AB||C".
    if (sections.empty()) return answersStringOf(detectedChoices);
    std::string text;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (i > 0) text += kSectionSeparator;
        text += sections[i].answersString();
    }
    return text;
}

AnswerMap OmrSheetResult::answersMap() const { return answersMapOf(effectiveChoices()); }

bool OmrSheetResult::isMissingStudentNumber() const { return isMissingIdentityText(studentNumber); }

bool OmrSheetResult::isMissingBooklet() const { return isMissingIdentityText(booklet); }

bool OmrSheetResult::hasMissingIdentity() const { return isMissingBooklet() || isMissingStudentNumber(); }

std::optional<std::string> OmrSheetResult::openReviewReason() const {
    // An empty text counts as no reason, because copyWith cannot make reviewReason absent again.
    if (!reviewReason || reviewReason->empty()) return std::nullopt;
    return reviewReason;
}

std::vector<IdentityDoubt> OmrSheetResult::identityDoubts() const { return identityDoubtsOf(detectedFields); }

bool OmrSheetResult::hasDoubtfulIdentity() const { return !identityDoubts().empty(); }

bool OmrSheetResult::hasSuspects() const {
    return std::ranges::any_of(suspectStrips, &SuspectStrip::isOpen) || hasMissingIdentity() ||
           openReviewReason().has_value() || hasDoubtfulIdentity();
}

std::optional<std::string> OmrSheetResult::missingIdentityLabel() const {
    const bool noNumber = isMissingStudentNumber();
    const bool noBooklet = isMissingBooklet();
    // The pair is tested first, or a sheet lacking both would be labelled with the number alone.
    if (noNumber && noBooklet) return "Şüpheli (No ve Kitapçık Yok)";
    if (noNumber) return "Şüpheli (No Okunamadı)";
    if (noBooklet) return "Şüpheli (Kitapçık Yok)";
    return std::nullopt;
}

std::optional<std::string> OmrSheetResult::doubtfulIdentityLabel() const {
    const std::vector<IdentityDoubt> doubts = identityDoubts();
    if (doubts.empty()) return std::nullopt;
    std::string names;
    for (std::size_t i = 0; i < doubts.size(); ++i) {
        // The last name is joined with " ve ", the earlier ones with a comma: three doubts can
        // read "No, Ad ve TC", two "No ve Kitapçık".
        if (i > 0) names += i + 1 == doubts.size() ? " ve " : ", ";
        names += identityShortName(doubts[i].kind);
    }
    return "Şüpheli (" + names + " Belirsiz)";
}

// An absent cornersSource compares unequal, so it counts as not manual.
bool OmrSheetResult::hasManualCorners() const { return cornersSource == kManualCornersSource; }

nlohmann::ordered_json OmrSheetResult::toMarkJson(const std::string& templateId,
                                                  const std::string& templateTitle) const {
    const ChoiceList choices = effectiveChoices();
    const int marked = markedCount();
    const int empty = emptyCount();

    // Keys are written in the order of these assignments, so moving a line changes the exported
    // text.
    nlohmann::ordered_json json;
    json["id"] = id;
    json["templateId"] = templateId;
    json["templateTitle"] = templateTitle;
    json["studentNumber"] = studentNumber;
    json["studentName"] = studentName;
    json["booklet"] = booklet;
    // An absent or empty text leaves the key out, unlike studentNumber above, which is written
    // even when empty.
    if (tcKimlikNo && !tcKimlikNo->empty()) json["tcKimlikNo"] = *tcKimlikNo;
    if (qrCode && !qrCode->empty()) json["qrCode"] = *qrCode;
    if (!detectedFields.empty()) {
        auto fields = nlohmann::ordered_json::array();
        for (const OmrDetectedField& field : detectedFields) fields.push_back(field.toJson());
        json["detectedFields"] = std::move(fields);
    }
    json["gridCount"] = sections.size();
    // Without choices, marked and empty come from the stored score, so their sum stands in for the
    // list size: 15 and 5 give 20.
    json["questionCount"] = choices.empty() ? marked + empty : static_cast<int>(choices.size());
    json["choiceCount"] = choiceCount;
    json["markedCount"] = marked;
    json["blankCount"] = empty;

    auto suspectQuestions = nlohmann::ordered_json::array();
    auto suspectDetails = nlohmann::ordered_json::array();
    for (const SuspectStrip& strip : suspectStrips) {
        if (!strip.isOpen()) continue;
        // The index is 0-based and the JSON 1-based, so index 20 becomes 21. Both arrays grow in
        // the same pass, which keeps equal positions on the same question.
        suspectQuestions.push_back(strip.questionIndex + 1);
        suspectDetails.push_back(strip.toJson());
    }
    json["suspectQuestions"] = std::move(suspectQuestions);
    json["suspectDetails"] = std::move(suspectDetails);
    json["answersString"] = answersString();
    // Each section object carries its own answers, numbered within the section; the sheet-wide
    // answers object is written only when there are no sections.
    if (!sections.empty()) {
        auto sectionObjects = nlohmann::ordered_json::array();
        for (const OmrSectionResult& section : sections) sectionObjects.push_back(section.toJson());
        json["sections"] = std::move(sectionObjects);
    } else {
        json["answers"] = answersToJson(answersMapOf(choices));
    }
    json["processingMs"] = processingMs;
    return json;
}

}  // namespace kavrix
