#include "scan_progress_printer.h"

#include <gtest/gtest.h>

#include <vector>

namespace kavrix {
namespace {

BatchScanFileProgress recordOf(int completed, int total, int page) {
    BatchScanFileProgress record;
    record.fileName = QStringLiteral("yığın.pdf");
    record.completed = completed;
    record.total = total;
    record.page = page;
    return record;
}

// The bar's count says what it counts: files while each record is a file, pages once a document of
// several pages has given records (the summary line then says "2 dosya · 70 sayfa").
TEST(ScanProgressPrinter, CountsPagesOnceADocumentOfSeveralPagesIsRead) {
    struct Case {
        const char* what;
        // page of each record in turn (0: a file of one page); the last one is checked.
        std::vector<int> pages;
        const char* expectedCount;
    };
    const Case cases[] = {
        {"single images only", {0, 0, 0}, "3/3 dosya"},
        {"a stack's first page", {1}, "1/70 sayfa"},
        {"a single image after a stack", {1, 2, 0}, "3/70 sayfa"},
        {"a stack after single images", {0, 0, 1}, "3/70 sayfa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString printed;
        ScanProgressPrinter printer(ScanProgressPrinter::Style::bar, [&](const QString& text) { printed = text; });
        const bool severalPages = c.pages != std::vector<int>(c.pages.size(), 0);
        const int total = severalPages ? 70 : static_cast<int>(c.pages.size());
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            printer.fileDone(recordOf(static_cast<int>(i) + 1, total, c.pages[i]), std::chrono::milliseconds(500));
        }
        EXPECT_TRUE(printed.contains(QString::fromUtf8(c.expectedCount) + QStringLiteral(" · ")))
            << printed.toStdString();
    }
}

}  // namespace
}  // namespace kavrix
