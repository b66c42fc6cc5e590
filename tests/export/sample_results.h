#pragma once

#include "entities/exam_template.h"
#include "entities/omr_sheet_result.h"

namespace kavrix::testing {

// The active template of the export tests: id fizik-ktt04, four questions of four choices.
ExamTemplate physicsTemplate();

// A sheet of three sections (the middle one empty) with a 12-digit number, Turkish letters, an open
// and a resolved suspect strip, a national identity number and a detected number grid.
SheetResultPtr sectionedSheet();
// A sheet without any choices (its counts fall back to the stored score) whose name holds a double
// quote and a comma.
SheetResultPtr sheetWithoutChoices();
// A plain sheet: number 1234, name ÖRNEK AD, booklet A, choices A, B, blank, 812 ms.
SheetResultPtr plainSheet();

// The three sheets above, newest first as the store keeps them.
SheetResultList richResults();

// A plain sheet with only the identity texts and the choices given.
SheetResultPtr sheetWithIdentity(std::string number, std::string name, std::string booklet, ChoiceList choices);

}  // namespace kavrix::testing
