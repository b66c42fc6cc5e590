#pragma once

#include <string>
#include <vector>

#include "omr_forms/form_geometry.h"

namespace kavrix::forms {

// The texts that the form printer prints, the engine answers with and the corpus makers write
// into their truth files, so that all of them say the same.

// The name of a sheet's answer section.
inline constexpr const char* kAnswerSectionLabel = "Cevaplar";

// The symbols down a name column: a blank first, then the 29 letters of the Turkish alphabet.
const std::vector<std::string>& turkishNameSymbols();

// "studentNumber", "booklet", "tcKimlikNo", "studentName": the key of an identity field.
std::string identityKindWord(IdentityKind kind);
// "Öğrenci No", "Kitapçık", "T.C. Kimlik No", "Ad Soyad": what the operator reads.
std::string identityLabel(IdentityKind kind);

}  // namespace kavrix::forms
