#pragma once

#include "bootstrap/kavrix_store.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

#include <optional>

namespace kavrix {

// How a headless command picks its template: --template ID names one of the store's templates
// (the store's active one by default); --key makes one the way the exams screen's create dialog does.
enum class TemplateSource { storeOnly, storeOrKey };

QList<QCommandLineOption> templateChoiceOptions(TemplateSource source);

// Makes the chosen template the store's active one. Absent when it worked, else the usage error.
std::optional<QString> chooseActiveTemplate(KavrixStore& store, const QCommandLineParser& parser,
                                            TemplateSource source);

}  // namespace kavrix
