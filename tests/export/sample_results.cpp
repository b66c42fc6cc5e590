/*
 * Builds the fixed exam template and the answer sheets that serve as input for the export tests.
 * The sheet functions fill a local result, leave the fields they do not name at their defaults,
 * and move it into a shared pointer to const, so tests can share a sheet but not alter it.
 */
#include "sample_results.h"

#include <utility>

namespace kavrix::testing {

// The answer key holds choice indexes, 0 for A up to 3 for D, one for each of the four questions.
ExamTemplate physicsTemplate() {
    return ExamTemplate{
        .templateId = "fizik-ktt04",
        .templateTitle = "Fizik Deneme",
        .formFamily = FormFamily::kttFiducial,
        .questionCount = 4,
        .choiceCount = 4,
        .paperLabel = "A5 Fotokopi",
        .answerKey = {0, 1, 2, 3},
        .wrongDivisor = 4.0,
    };
}

SheetResultPtr sectionedSheet() {
    OmrSheetResult sheet;
    sheet.id = "s1";
    sheet.studentNumber = "123456789012";
    sheet.studentName = "ÇAĞLA ŞENÖZ";
    sheet.booklet = "A";
    sheet.processingMs = 812;
    // The second strip leaves resolved at its default and names choice 7, which lies beyond the
    // sheet's five choices (0 to 4), so an export meets an index without a letter on this form.
    sheet.suspectStrips = {
        SuspectStrip{.questionIndex = 0, .resolved = true, .kind = SuspectKind::doubleMark, .choices = {0, 1}},
        SuspectStrip{.questionIndex = 2, .kind = SuspectKind::faintSecond, .choices = {1, 7}},
    };
    sheet.imagePath = "/tmp/s1.jpg";
    // The choices sit in the sections alone; the sheet's own detectedChoices is not set. The empty
    // section keeps its number 2, so Fen stays section 3.
    sheet.sections = {
        OmrSectionResult{
            .sectionIndex = 1, .name = "Türkçe", .questionCount = 2, .choiceCount = 5, .detectedChoices = {0, 1}},
        OmrSectionResult{
            .sectionIndex = 2, .name = "Matematik", .questionCount = 0, .choiceCount = 5, .detectedChoices = {}},
        OmrSectionResult{.sectionIndex = 3,
                         .name = "Fen",
                         .questionCount = 2,
                         .choiceCount = 5,
                         .detectedChoices = {std::nullopt, 4}},
    };
    sheet.choiceCount = 5;
    sheet.tcKimlikNo = "12345678901";
    sheet.qrCode = "";
    sheet.detectedFields = {
        OmrDetectedField{.kind = "studentNumber",
                         .label = "Öğrenci No",
                         .value = "123456789012",
                         .columns = 12,
                         .rows = 10,
                         .markedCount = 12},
    };
    return std::make_shared<const OmrSheetResult>(std::move(sheet));
}

SheetResultPtr sheetWithoutChoices() {
    OmrSheetResult sheet;
    sheet.id = "s2";
    sheet.studentNumber = "1234";
    sheet.studentName = "O\"Brien, Ali";
    sheet.booklet = "-";
    // These add up to 12 questions, not the template's four, so a count taken from the wrong
    // source shows.
    sheet.correctCount = 7;
    sheet.wrongCount = 2;
    sheet.blankCount = 3;
    sheet.imagePath = "/tmp/s2.jpg";
    sheet.choiceCount = 5;
    return std::make_shared<const OmrSheetResult>(std::move(sheet));
}

SheetResultPtr plainSheet() {
    OmrSheetResult sheet;
    sheet.id = "s3";
    sheet.studentNumber = "1234";
    sheet.studentName = "ÖRNEK AD";
    sheet.booklet = "A";
    sheet.processingMs = 812;
    sheet.imagePath = "/tmp/s3.jpg";
    // One entry fewer than the template's four questions.
    sheet.detectedChoices = {0, 1, std::nullopt};
    sheet.choiceCount = 4;
    return std::make_shared<const OmrSheetResult>(std::move(sheet));
}

// The last two share the number 1234, so the id is what tells them apart.
SheetResultList richResults() { return {sectionedSheet(), sheetWithoutChoices(), plainSheet()}; }

SheetResultPtr sheetWithIdentity(std::string number, std::string name, std::string booklet, ChoiceList choices) {
    OmrSheetResult sheet;
    sheet.id = "identity";
    sheet.studentNumber = std::move(number);
    sheet.studentName = std::move(name);
    sheet.booklet = std::move(booklet);
    sheet.detectedChoices = std::move(choices);
    sheet.choiceCount = 5;
    return std::make_shared<const OmrSheetResult>(std::move(sheet));
}

}  // namespace kavrix::testing
