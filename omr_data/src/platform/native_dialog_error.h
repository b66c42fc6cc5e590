#pragma once

#include <stdexcept>
#include <string>

namespace kavrix {

// The dialog program could not be started; the operator saw no dialog at all.
class NativeDialogError : public std::runtime_error {
public:
    explicit NativeDialogError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace kavrix
