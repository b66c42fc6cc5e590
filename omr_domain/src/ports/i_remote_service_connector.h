#pragma once

#include "entities/exam_template.h"
#include "entities/omr_sheet_result.h"

#include <string>

namespace kavrix {

class IRemoteServiceConnector {
public:
    virtual ~IRemoteServiceConnector() = default;

    // True when the remote service accepted the results. Blocks on the network: callers on the
    // interface thread run it on a background worker.
    virtual bool sendResults(const SheetResultList& results, const ExamTemplate& activeTemplate) = 0;

    // Why the last sendResults gave false, worded for the operator (Turkish); empty when unknown.
    virtual std::string failureReason() const { return {}; }
};

}  // namespace kavrix
