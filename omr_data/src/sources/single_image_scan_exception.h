#pragma once

#include <exception>
#include <string>
#include <utility>

namespace kavrix {

// A reading failure the operator should read: the message is Turkish and shown as it is.
class SingleImageScanException : public std::exception {
public:
    explicit SingleImageScanException(std::string message) : _message(std::move(message)) {}

    const std::string& message() const noexcept { return _message; }
    const char* what() const noexcept override { return _message.c_str(); }

private:
    std::string _message;
};

}  // namespace kavrix
