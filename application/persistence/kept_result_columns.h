#pragma once

#include "entities/omr_sheet_result.h"
#include "sqlite_connection.h"

#include <string>

namespace kavrix {

// How a result is kept in a row: a column per scalar field, the nested lists (choices, sections,
// suspects, fields, corners) as compact JSON that carries every field. The results table and the
// run journal share these columns.
namespace kept_result_columns {

// The column definitions for CREATE TABLE as the first schema had them, in binding order. Columns
// added since come by the later migrations (ALTER TABLE), so a file of any version is brought up.
extern const char* const firstDefinitions;
// The column names, in binding order.
extern const char* const names;
// "?, ?, ..." for the columns.
std::string placeholders();
constexpr int count = 26;

// Binds every field at positions first .. first + count - 1.
void bind(SqliteStatement& statement, const OmrSheetResult& result, int first = 1);
// Reads the columns from index first on; throws nlohmann::json::exception for a damaged value.
OmrSheetResult read(const SqliteStatement& statement, int first = 0);

}  // namespace kept_result_columns

}  // namespace kavrix
