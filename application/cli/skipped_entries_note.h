#pragma once

#include <QString>

namespace kavrix {

// What a batch leaves out of a folder without giving it a row: files of a type it does not read
// (a phone's .heic photos among its .jpg ones), symbolic links (never followed) and subfolders
// (not looked into). One line per kind for standard error, so no sheet goes missing unsaid;
// empty when the folder holds nothing else.
QString skippedEntriesNote(const QString& folder);

}  // namespace kavrix
