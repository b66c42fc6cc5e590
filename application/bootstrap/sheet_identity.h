#pragma once

#include <QString>

#include <optional>

namespace kavrix {

// The identity fields of one sheet as the operator corrects them, named so that four texts
// side by side cannot change places on the way to the store.
struct SheetIdentity {
    QString studentNumber{};
    QString studentName{};
    QString booklet{};
    // Absent: the stored national identity number stays as it was.
    std::optional<QString> tcKimlikNo{};

    bool operator==(const SheetIdentity&) const = default;
};

}  // namespace kavrix
