#pragma once

#include <exception>
#include <string>
#include <utility>

namespace kavrix {

// A reading failure the operator should read: the message is Turkish and shown as it is.
class SingleImageScanException : public std::exception {
public:
    explicit SingleImageScanException(std::string message) : message_(std::move(message)) {}

    const std::string& message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

} // namespace kavrix
