#pragma once

#include <QString>

#include <optional>

namespace kavrix {

// Why no file can be written at `path` (its folder is missing, it is a folder, nobody may write
// there), in Turkish; absent when it can. Asked before a command starts its work, so a wrong path
// costs nothing and never comes after a long read.
std::optional<QString> outputFileProblem(const QString& path);

}  // namespace kavrix
