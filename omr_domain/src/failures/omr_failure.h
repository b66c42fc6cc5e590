#pragma once

#include <memory>

namespace kavrix {

// Base of the domain's failure values. A failure carries no message: screens word their own.
struct OmrFailure {
    virtual ~OmrFailure() = default;
};

// A file whose bytes do not begin with a known image or document header.
struct DecodeFailure : OmrFailure {};

// The one shared decode failure; tell it apart with dynamic_cast or by comparing the pointer.
inline const std::shared_ptr<const OmrFailure> kDecodeFailure = std::make_shared<const DecodeFailure>();

}  // namespace kavrix
