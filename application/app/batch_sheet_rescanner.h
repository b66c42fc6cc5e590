#pragma once

#include "bootstrap/i_sheet_rescanner.h"
#include "sources/batch_folder_scanner_source.h"

namespace kavrix {

// The store's rescan seam, served by the batch folder source (the vision engine with corners).
class BatchSheetRescanner final : public ISheetRescanner {
public:
    QCoro::Task<SheetRescanOutcome> rescanWithCorners(std::optional<std::vector<double>> corners, OmrSheetResult result,
                                                      ExamTemplate examTemplate,
                                                      std::vector<ExamTemplate> knownTemplates) override {
        return _source.rescanWithCorners(std::move(corners), std::move(result), std::move(examTemplate),
                                         std::move(knownTemplates));
    }

private:
    BatchFolderScannerSource _source;
};

}  // namespace kavrix
