#pragma once

#include <optional>
#include <string>

namespace kavrix {

// Makes `dir` a folder only this user can enter: missing folders on the way are created 0700.
// An existing one is taken only when it is a real folder (not a symbolic link), owned by this user
// and writable by nobody else; one that only others may read is narrowed to 0700. Otherwise the
// answer is why not, in Turkish for the operator.
std::optional<std::string> preparePrivateDirectory(const std::string& dir);

}  // namespace kavrix
