#pragma once

#include <stdexcept>
#include <string>

namespace kavrix {

// A member of a vision engine object has the wrong kind (or a required one is missing);
// the reading source then treats the whole engine answer as unreadable.
class VisionJsonTypeError : public std::runtime_error {
public:
    explicit VisionJsonTypeError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace kavrix
