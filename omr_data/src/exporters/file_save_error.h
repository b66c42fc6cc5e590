#pragma once

#include <stdexcept>
#include <string>

namespace kavrix {

// The chosen file could not be written; the message names the path and is shown to the operator.
class FileSaveError : public std::runtime_error {
public:
    explicit FileSaveError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace kavrix
