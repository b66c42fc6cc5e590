#pragma once

#include "entities/exam_template.h"
#include "entities/omr_sheet_result.h"

#include <QString>

#include <map>
#include <vector>

namespace kavrix {

// What a store starts from when an earlier session was kept.
struct KeptStoreState {
    // Templates the operator added, newest first; the built-in ones follow them.
    std::vector<ExamTemplate> addedTemplates{};
    // Learned form layouts by template id, built-in templates among them.
    std::map<std::string, std::string> templateLayouts{};
    // By the store's setting names; a missing name keeps the store's initial value.
    std::map<QString, QString> settings{};
    // Newest first.
    SheetResultList results{};
};

}  // namespace kavrix

namespace kavrix::store_settings {

// The names under which the store's settings are kept.
inline const QString activeTemplateId = QStringLiteral("activeTemplateId");
inline const QString themeMode = QStringLiteral("themeMode");
inline const QString webhookUrl = QStringLiteral("webhookUrl");
inline const QString lastBatchFolder = QStringLiteral("lastBatchFolder");

}  // namespace kavrix::store_settings
