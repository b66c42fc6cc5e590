#pragma once

#include "entities/identity_doubt.h"

#include <QString>

namespace kavrix {

// What is doubtful about an identity field, for the operator: the rival grids' values
// ("2 ayrı alan okundu: 0123 / 0456"), else the 1-based positions ("Şüpheli hane: 10",
// "Şüpheli haneler: 3, 10"; letters of a name: "Şüpheli harf: 4"), else for a one-column row
// such as the booklet "Okuma şüpheli".
QString identityDoubtText(const IdentityDoubt& doubt);

// The field's label as the identity chips show it: "Öğrenci No", "Ad Soyad", "Kitapçık", "T.C. Kimlik".
QString identityFieldLabel(const std::string& kind);

}  // namespace kavrix
