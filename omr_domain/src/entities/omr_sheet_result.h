#pragma once

#include "entities/choice.h"
#include "entities/identity_doubt.h"
#include "entities/omr_detected_field.h"
#include "entities/omr_section_result.h"
#include "entities/suspect_strip.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kavrix {

// The result of reading one answer sheet. Immutable: a change is a copyWith put in place of the old value.
struct OmrSheetResult {
    // Given by the reading source; the store finds results by it.
    std::string id{};
    // "-", "?" or an empty text mean that no number was read.
    std::string studentNumber{};
    std::string studentName{};
    // "-", "?" or an empty text mean that no booklet was read.
    std::string booklet{};
    int correctCount = 0;
    int wrongCount = 0;
    int blankCount = 0;
    double netScore = 0.0;
    int processingMs = 0;
    std::vector<SuspectStrip> suspectStrips{};
    // True once delivered to the webhook.
    bool synced = false;
    // The source image; never changes.
    std::string imagePath{};
    std::optional<std::string> flatImagePath{};
    std::optional<std::string> overlayImagePath{};
    std::vector<OmrSectionResult> sections{};
    // Used only when there are no sections.
    ChoiceList detectedChoices{};
    // The template's key at reading time; may be empty; never changes.
    ChoiceList answerKey{};
    // The template's choice count at reading time; never changes.
    int choiceCount = 0;
    std::string engineNote{};
    // x0, y0, x1, y1, x2, y2, x3, y3 normalised to 0..1, in PaperCorner quad order.
    std::optional<std::vector<double>> paperCorners{};
    // "auto", "manual", "none" or the word the vision engine reports.
    std::optional<std::string> cornersSource{};
    std::optional<std::string> tcKimlikNo{};
    std::optional<std::string> qrCode{};
    std::vector<OmrDetectedField> detectedFields{};
    // Why the whole sheet needs a person's look although it was read (a form of another exam);
    // an empty text is how a cleared reason is stored.
    std::optional<std::string> reviewReason{};
    // 1-based page of a multi-page scan (PDF, TIFF) the sheet was read from; never changes.
    std::optional<int> sourcePage{};

    bool operator==(const OmrSheetResult&) const = default;

    // Every field except id, imagePath, sourcePage, answerKey and choiceCount, which a copy always keeps.
    // A member left absent keeps the current value, so an optional field is never cleared.
    struct Changes {
        std::optional<std::string> studentNumber{};
        std::optional<std::string> studentName{};
        std::optional<std::string> booklet{};
        std::optional<int> correctCount{};
        std::optional<int> wrongCount{};
        std::optional<int> blankCount{};
        std::optional<double> netScore{};
        std::optional<int> processingMs{};
        std::optional<std::vector<SuspectStrip>> suspectStrips{};
        std::optional<bool> synced{};
        std::optional<std::string> flatImagePath{};
        std::optional<std::string> overlayImagePath{};
        std::optional<std::vector<OmrSectionResult>> sections{};
        std::optional<ChoiceList> detectedChoices{};
        std::optional<std::string> engineNote{};
        std::optional<std::vector<double>> paperCorners{};
        std::optional<std::string> cornersSource{};
        std::optional<std::string> tcKimlikNo{};
        std::optional<std::string> qrCode{};
        std::optional<std::vector<OmrDetectedField>> detectedFields{};
        std::optional<std::string> reviewReason{};
    };
    OmrSheetResult copyWith(const Changes& changes) const;

    // The sections' choices concatenated in list order when there are sections, else detectedChoices:
    // the sheet-wide question numbering of suspect strips, answer maps and scoring.
    ChoiceList effectiveChoices() const;
    // Without any choices these fall back to the stored score.
    int markedCount() const;
    int emptyCount() const;
    // Sections' strings joined with "|" (empty parts included), else the choices' string.
    std::string answersString() const;
    AnswerMap answersMap() const;
    bool isMissingStudentNumber() const;
    bool isMissingBooklet() const;
    bool hasMissingIdentity() const;
    // The review reason, when it is not empty.
    std::optional<std::string> openReviewReason() const;
    // Identity fields read with an unsettled doubt (doubtful columns, rival grids).
    std::vector<IdentityDoubt> identityDoubts() const;
    bool hasDoubtfulIdentity() const;
    // An open suspect strip, missing identity, a review reason or a doubtful identity field.
    bool hasSuspects() const;
    // E.g. "Şüpheli (No Okunamadı)"; absent when nothing is missing.
    std::optional<std::string> missingIdentityLabel() const;
    // E.g. "Şüpheli (No ve Kitapçık Belirsiz)"; absent when no identity field is in doubt.
    std::optional<std::string> doubtfulIdentityLabel() const;
    bool hasManualCorners() const;

    // The mark JSON of this sheet, shown or exported with the given template's id and title.
    nlohmann::ordered_json toMarkJson(const std::string& templateId, const std::string& templateTitle) const;
};

using SheetResultPtr = std::shared_ptr<const OmrSheetResult>;
using SheetResultList = std::vector<SheetResultPtr>;

}  // namespace kavrix
