/*
 * Holds the built-in forms in one list, built on the first call and then shared by reference, and
 * looks them up by id.
 */
#include "form_printer/builtin_form_templates.h"

namespace kavrix::forms {

const std::vector<BuiltinFormTemplate>& builtinFormTemplates() {
    static const std::vector<BuiltinFormTemplate> templates{
        {{FormFamily::sekonicTiming, 40, 5, "tyt-sr1800"}, QStringLiteral("TYT / AYT Genel (SR-1800)")},
        {{FormFamily::kttFiducial, 30, 5, "fizik-ktt04"}, QStringLiteral("11. Sınıf Fizik KTT-04")},
        {{FormFamily::kttTiming, 20, 4, "lgs-omr97"}, QStringLiteral("LGS Sayısal (OMR-97)")},
    };
    return templates;
}

// The match is exact and case-sensitive. The caller gets a copy, so changing it leaves the shared
// list as it was.
std::optional<BuiltinFormTemplate> findBuiltinFormTemplate(const QString& templateId) {
    for (const BuiltinFormTemplate& form : builtinFormTemplates()) {
        if (QString::fromStdString(form.formSpec.templateId) == templateId) return form;
    }
    return std::nullopt;
}

}  // namespace kavrix::forms
