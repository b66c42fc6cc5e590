#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "omr_forms/form_spec.h"

namespace kavrix::forms {

// The form shapes of the three templates every installation starts with.
struct BuiltinFormTemplate {
    FormSpec formSpec;
    QString title;
};

const std::vector<BuiltinFormTemplate>& builtinFormTemplates();
std::optional<BuiltinFormTemplate> findBuiltinFormTemplate(const QString& templateId);

}  // namespace kavrix::forms
