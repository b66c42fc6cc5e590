#pragma once

#include "entities/exam_template.h"
#include "entities/omr_sheet_result.h"

#include <QString>

#include <string>
#include <vector>

namespace kavrix {

// Keeps the store's state beyond the process: the store tells it every change right after it
// notified, and each call writes that one change as a whole (or not at all).
class IStoreKeeper {
public:
    virtual ~IStoreKeeper() = default;

    // The added template is also the active one: both are kept together.
    virtual void keepAddedTemplate(const ExamTemplate& examTemplate) = 0;
    // The template's learned form layout (any template, built-in ones too); empty removes it.
    virtual void keepTemplateLayout(const std::string& templateId, const std::string& formLayout) = 0;
    // `key` is one of the store's setting names; the token never comes here.
    virtual void keepSetting(const QString& key, const QString& value) = 0;
    // Put in front of the kept results, keeping the list's order (newest first).
    virtual void keepAddedResults(const SheetResultList& added) = 0;
    // Each result takes the place of the kept one with its id.
    virtual void keepReplacedResults(const SheetResultList& replaced) = 0;
    virtual void forgetAllResults() = 0;
    // A batch run's record, kept apart from the results until the run hands its results over.
    virtual void journalRunRecord(const OmrSheetResult& record) = 0;
    virtual void dropRunRecords(const std::vector<std::string>& resultIds) = 0;
    // An empty token removes the kept one.
    virtual void keepWebhookToken(const QString& token) = 0;
};

}  // namespace kavrix
