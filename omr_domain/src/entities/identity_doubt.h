#pragma once

#include "entities/omr_detected_field.h"

#include <optional>
#include <string>
#include <vector>

namespace kavrix {

// An identity field of a sheet (number, name, booklet, T.C. number) whose reading a person must
// check before it is trusted: some of its grid columns were doubtful, or several grids of its kind
// were found and the reader could not tell which one is meant.
struct IdentityDoubt {
    // The field's kind word: "studentNumber", "studentName", "booklet" or "tcKimlikNo".
    std::string kind{};
    // The grid's column count (of the first grid of the kind); 1 for a one-column booklet row.
    int columns = 0;
    // 0-based doubtful columns of the kind's grids, ascending, each once.
    std::vector<int> suspectColumns{};
    // The value read from each grid (maybe empty) when there are several; empty for a single grid.
    std::vector<std::string> candidates{};

    bool operator==(const IdentityDoubt&) const = default;
};

// The kind words of the identity fields, in the order the sheet detail shows them.
const std::vector<std::string>& identityFieldKinds();

// The open doubts, in the order of identityFieldKinds; fields of other kinds are not identity.
std::vector<IdentityDoubt> identityDoubtsOf(const std::vector<OmrDetectedField>& fields);
// The doubt of one kind, or none.
std::optional<IdentityDoubt> identityDoubtOf(const std::vector<OmrDetectedField>& fields, const std::string& kind);

// The fields with every doubt settled: the operator confirmed or corrected the identity.
std::vector<OmrDetectedField> withIdentityConfirmed(std::vector<OmrDetectedField> fields);

}  // namespace kavrix
