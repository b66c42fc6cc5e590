// The scan command's list of identity fields to check: a sheet whose number stands in two grids
// alike gets "-" in the table, so the values read must appear here; a settled or clean field must not.
#include "identity_doubts_list.h"
#include "result_builder.h"

#include <gtest/gtest.h>

#include <memory>

namespace kavrix {
namespace {

// Builds one number grid as the reader would report it. Column indices in suspectColumns count
// from 0, and leaving the argument out gives a grid with no doubtful digit.
OmrDetectedField numberGrid(const std::string& value, std::vector<int> suspectColumns = {}) {
    return {.kind = "studentNumber",
            .value = value,
            .columns = 10,
            .rows = 10,
            .suspectColumns = std::move(suspectColumns)};
}

// Wraps the fields in a successfully read record. The clean sheet's own fields are replaced, so
// the given grids alone decide what the list says.
BatchScanFileProgress readSheet(const QString& fileName, std::vector<OmrDetectedField> fields) {
    OmrSheetResult sheet = test::cleanSheet(fileName.toStdString());
    sheet.detectedFields = std::move(fields);
    return {.filePath = QStringLiteral("/sheets/") + fileName, .fileName = fileName, .result = sheet};
}

struct DoubtCase {
    const char* name;
    std::vector<OmrDetectedField> fields;
    QString expected;
};

TEST(IdentityDoubtsListTest, NamesWhatAPersonMustCheckAndNothingElse) {
    // The two settled grids still hold different values, 0123 and 0456, so it is the resolved flag
    // and not agreement that keeps them off the list.
    OmrDetectedField settledRival = numberGrid("0456");
    settledRival.resolved = true;
    OmrDetectedField settledFirst = numberGrid("0123");
    settledFirst.resolved = true;
    const std::vector<DoubtCase> cases{
        {"rival grids give both values",
         {numberGrid("1357924686"), numberGrid("0099999999")},
         QStringLiteral("Şüpheli kimlik alanları:\n"
                        "  a.jpg: Öğrenci No: 2 ayrı alan okundu: 1357924686 / 0099999999\n")},
        {"an empty rival grid is a dash",
         {numberGrid("222"), numberGrid("")},
         QStringLiteral("Şüpheli kimlik alanları:\n  a.jpg: Öğrenci No: 2 ayrı alan okundu: 222 / -\n")},
        {"one grid names its doubtful digits",
         {numberGrid("0123456789", {2, 9})},
         QStringLiteral("Şüpheli kimlik alanları:\n  a.jpg: Öğrenci No: Şüpheli haneler: 3, 10\n")},
        {"one clean grid needs no check", {numberGrid("0123456789")}, QString()},
        {"rival grids the operator settled need no check", {settledFirst, settledRival}, QString()},
    };
    // An empty expected text means that not even the heading is printed when no field needs a
    // check.
    for (const DoubtCase& c : cases) {
        EXPECT_EQ(identityDoubtsList({readSheet(QStringLiteral("a.jpg"), c.fields)}), c.expected) << c.name;
    }
}

TEST(IdentityDoubtsListTest, ListsEverySheetInOrderAndSkipsRejectedOnes) {
    // A rejected file carries a failure and no sheet result, so there are no fields to look at and
    // it must leave no line between its neighbours.
    BatchScanFileProgress rejected{
        .filePath = QStringLiteral("/sheets/b.jpg"), .fileName = QStringLiteral("b.jpg"), .failure = kDecodeFailure};
    BatchScanFileProgress page = readSheet(QStringLiteral("c.pdf"), {numberGrid("1"), numberGrid("2")});
    // A page number adds "· s. 2" after the file name; the records without one show the name
    // alone.
    page.page = 2;
    // The line break inside the file name has to come out as a backslash and an n, or one entry
    // would spread over two lines. Suspect column 0 is printed as digit 1, and a single digit
    // takes the singular "hane".
    const QString list =
        identityDoubtsList({readSheet(QStringLiteral("a\n.jpg"), {numberGrid("7", {0})}), rejected, page});
    EXPECT_EQ(list, QStringLiteral("Şüpheli kimlik alanları:\n"
                                   "  a\\n.jpg: Öğrenci No: Şüpheli hane: 1\n"
                                   "  c.pdf · s. 2: Öğrenci No: 2 ayrı alan okundu: 1 / 2\n"));
}

}  // namespace
}  // namespace kavrix
