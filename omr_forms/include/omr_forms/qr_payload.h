#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "omr_forms/form_spec.h"

// The QR code text of our own forms names the exact layout:
//   KVX1;<layout version>;<family word>;<question count>;<choice count>;<template id>
// e.g. "KVX1;1;sekonicTiming;40;5;tyt-sr1800".

namespace kavrix::forms {

inline constexpr std::string_view kQrPayloadPrefix = "KVX1";
inline constexpr char kQrPayloadSeparator = ';';

std::string qrPayload(const FormSpec& formSpec);

// The FormSpec named by a QR text, or nothing when the text is not one of ours or names an
// impossible layout (the text comes from a photographed sheet: every field is checked).
std::optional<FormSpec> parseQrPayload(std::string_view text);

}  // namespace kavrix::forms
