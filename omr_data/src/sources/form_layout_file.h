#pragma once

#include <QString>

#include <string>

namespace kavrix {

// Puts a template's learned form layout where the engine reads it: a file in `dir` (the private
// cache folder) named after its content, so that runs reading at once with one layout share one
// file and a changed layout never overwrites the file another run still reads. Returns its path.
// Throws SingleImageScanException with the reason in Turkish when it cannot be written.
QString writeFormLayoutFile(const std::string& layoutJson, const QString& dir);

}  // namespace kavrix
