/*
 * Compares the template id inside a sheet's QR payload with the exam being read and words the
 * mismatch for the operator. A payload that parseQrPayload does not accept is treated like a
 * missing code: no reason is returned.
 */
#include "sources/foreign_form.h"

#include <omr_forms/qr_payload.h>

#include <algorithm>

namespace kavrix {

std::optional<std::string> foreignFormReason(const std::optional<std::string>& qrCode, const ExamTemplate& exam,
                                             const std::vector<ExamTemplate>& knownTemplates) {
    if (!qrCode) {
        return std::nullopt;
    }
    const std::optional<forms::FormSpec> form = forms::parseQrPayload(*qrCode);
    if (!form || form->templateId == exam.templateId) {
        return std::nullopt;
    }
    const auto known = std::ranges::find(knownTemplates, form->templateId, &ExamTemplate::templateId);
    const std::string& name = known != knownTemplates.end() ? known->templateTitle : form->templateId;
    return "Bu form başka bir sınava ait: " + name;
}

}  // namespace kavrix
