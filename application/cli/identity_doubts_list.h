#pragma once

#include "sources/batch_scan_file_progress.h"

#include <QString>

#include <vector>

namespace kavrix {

// The identity fields of the read sheets that a person must check, one line per field, safe to
// print: "  omcr.jpg: Öğrenci No: 2 ayrı alan okundu: 1357924686 / 0099999999". A sheet whose number
// stands in two grids alike (a student and a course number) gets no number in the table, so the
// values the reader saw must be named here or the operator is left with a bare "-". Empty when no
// sheet has such a field.
QString identityDoubtsList(const std::vector<BatchScanFileProgress>& records);

}  // namespace kavrix
