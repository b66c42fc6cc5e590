#pragma once

#include "ports/i_result_exporter.h"

#include <chrono>
#include <functional>

namespace kavrix {

// The results as one indented JSON document: the template's header members, the moment of the
// export and one mark JSON per result. Also the body of the webhook request.
class JsonResultExporter final : public IResultExporter {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The clock gives the "exportedAt" moment; tests pass a fixed one.
    explicit JsonResultExporter(Clock clock = [] { return std::chrono::system_clock::now(); });

    std::string exportResults(const SheetResultList& results, const ExamTemplate& activeTemplate) const override;

private:
    Clock _clock;
};

}  // namespace kavrix
