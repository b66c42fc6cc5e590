/*
 * Fixed texts for the identity fields of a form: the symbols a Turkish name is written with, a
 * word for each kind and a Turkish label for it.
 */
#include "omr_forms/identity_texts.h"

namespace kavrix::forms {

const std::vector<std::string>& turkishNameSymbols() {
    // Thirty entries: the space, then the 29 letters of the Turkish alphabet in order, without Q,
    // W and X. They are strings because a letter such as Ç takes more than one byte in UTF-8. The
    // list is built on the first call, and the reference stays valid afterwards.
    static const std::vector<std::string> symbols{" ", "A", "B", "C", "Ç", "D", "E", "F", "G", "Ğ",
                                                  "H", "I", "İ", "J", "K", "L", "M", "N", "O", "Ö",
                                                  "P", "R", "S", "Ş", "T", "U", "Ü", "V", "Y", "Z"};
    return symbols;
}

std::string identityKindWord(IdentityKind kind) {
    switch (kind) {
        case IdentityKind::studentNumber:
            return "studentNumber";
        case IdentityKind::booklet:
            return "booklet";
        case IdentityKind::tcKimlikNo:
            return "tcKimlikNo";
        case IdentityKind::studentName:
            return "studentName";
    }
    return {};
}

std::string identityLabel(IdentityKind kind) {
    switch (kind) {
        case IdentityKind::studentNumber:
            return "Öğrenci No";
        case IdentityKind::booklet:
            return "Kitapçık";
        case IdentityKind::tcKimlikNo:
            return "T.C. Kimlik No";
        case IdentityKind::studentName:
            return "Ad Soyad";
    }
    return {};
}

}  // namespace kavrix::forms
