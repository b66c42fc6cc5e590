/*
 * Runs the engine as a process of its own on PDFs built in memory and checks the status, message
 * and page count it answers, then tests the image-size check directly on bytes. The two process
 * tests work alike: a case's PDF is written into a temporary directory, the engine is started with
 * that file as input and the same directory for its output, and its answer is compared with the
 * case. The directory is made before the first case and removed after the last. The size test
 * needs neither a process nor a file.
 */
#include "engine_process.h"
#include "hostile_pdfs.h"
#include "pdf_limits.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kavrix::engine::testing {
namespace {

namespace fs = std::filesystem;

// The span is a view into `text`, with no copy, so the string must outlive each use of it.
std::span<const uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Small files that cost an unbounded renderer gigabytes or forever end with a clear status, within
// the module's caps (time per page, memory, image size); the figures are in the hostile PDF bench.
TEST(HostilePdf, endsWithTooComplexInsteadOfGrowing) {
    struct Case {
        const char* what;
        std::string pdf;
        std::string expectedStatus;
    };
    // What is asked for is far larger than the file: 30000 x 30000 grey pixels at 8 bits would
    // unpack to 900,000,000 bytes, and 2^20 is 1,048,576 squares. The last two cases pin the page
    // cap from both sides: 1,001 pages are refused, 1,000 are let through and end with another
    // status.
    const Case cases[] = {
        {"30,000 path segments", pdfWithLongPath(30'000), "pdf_too_complex"},
        {"a few hundred bytes declared 30000 x 30000", pdfWithOversizedImage(30'000, 30'000), "pdf_too_complex"},
        {"one square drawn 2^20 times through nested forms", pdfWithNestedForms(20), "pdf_too_complex"},
        {"more pages than a scanner batch holds", pdfWithPages(1'001), "pdf_too_complex"},
        {"as many pages as allowed: the first is read (and holds no form)", pdfWithPages(1'000), "form_not_found"},
    };
    const fs::path dir = processTempDir("hostile_pdf");
    fs::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path input = dir / "hostile.pdf";
        // The stream is a temporary, closed at the end of this statement, so the whole file is on
        // disk before the engine starts. Opening it truncates the previous case's file.
        std::ofstream(input, std::ios::binary) << c.pdf;

        const ProcessRun run = runProcess(enginePath(), {"--input", input.string(), "--out-dir", dir.string()});

        // A refusal is a normal answer, so the exit code stays 0 and the status alone tells it
        // from a success.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.answer().value("status", ""), c.expectedStatus) << run.out;
        if (c.expectedStatus == "pdf_too_complex") {
            EXPECT_EQ(run.answer().value("message", ""), "PDF sayfası çok karmaşık; okunmadı");
        }
    }
    fs::remove_all(dir);
}

// A page past a cap still tells the document's page count, so that its other pages are read; a
// file refused whole (past the page cap) tells none. --count-pages answers the count alone, under
// the same caps, where the page's own answer cannot (the engine crashed or ran out of time on it).
TEST(HostilePdf, tellsThePageCountWhereOnlyAPageIsPastACap) {
    struct Case {
        const char* what;
        std::string pdf;
        bool countOnly;
        std::string expectedStatus;
        // "pageCount" of the answer; 0: absent.
        int expectedCount;
    };
    const std::string heavyFirst = pdfWithLongPathFirst(30'000, 3);
    // The heavy path and the oversized image differ when read: the first still tells 3 pages, the
    // second tells none. Counted, both tell 3, while 1,001 pages are refused either way.
    const Case cases[] = {
        {"a first page too heavy to draw, read", heavyFirst, false, "pdf_too_complex", 3},
        {"a first page too heavy to draw, counted", heavyFirst, true, "ok", 3},
        {"an image declared too large, read", pdfWithOversizedImage(30'000, 30'000, 3), false, "pdf_too_complex", 0},
        {"an image declared too large, counted", pdfWithOversizedImage(30'000, 30'000, 3), true, "ok", 3},
        {"more pages than a scanner batch holds, read", pdfWithPages(1'001), false, "pdf_too_complex", 0},
        {"more pages than a scanner batch holds, counted", pdfWithPages(1'001), true, "pdf_too_complex", 0},
        {"as many pages as allowed, counted", pdfWithPages(1'000), true, "ok", 1'000},
        {"one page, counted", pdfWithPages(1), true, "ok", 1},
        {"no PDF at all, counted", "%PDF-1.4\nnothing here", true, "decode_failed", 0},
    };
    const fs::path dir = processTempDir("hostile_pdf_count");
    fs::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path input = dir / "document.pdf";
        std::ofstream(input, std::ios::binary) << c.pdf;
        std::vector<std::string> arguments{"--input", input.string(), "--out-dir", dir.string()};
        if (c.countOnly) arguments.push_back("--count-pages");

        const ProcessRun run = runProcess(enginePath(), arguments);

        // An assertion here, not an expectation: without a normal exit there is no answer worth
        // comparing.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto answer = run.answer();
        EXPECT_EQ(answer.value("status", ""), c.expectedStatus) << run.out;
        // The default of 0 stands for a missing key, which is how the table writes an absent
        // count.
        EXPECT_EQ(answer.value("pageCount", 0), c.expectedCount) << run.out;
        if (c.countOnly) {
            EXPECT_FALSE(answer.contains("flatImagePath")) << "no page is read";
        }
    }
    // Input and output share this directory and the cases reuse one file name, so a file left
    // behind by any run would make the count 2 or more. It has to be checked before the directory
    // is removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "only the input is there";
    fs::remove_all(dir);
}

TEST(HostilePdf, imageSizeIsJudgedFromTheDeclaredDictionary) {
    // In pixels, width times height: 10,000 x 10,000 is exactly the limit and passes, 10,001 x
    // 10,000 = 100,010,000 is over. An A4 scan of 2,480 x 3,508 has 8,699,840.
    constexpr int64_t kLimit = 100'000'000;
    struct Case {
        const char* what;
        std::string pdf;
        bool expectedOver;
    };
    const Case cases[] = {
        {"30000 x 30000", pdfWithOversizedImage(30'000, 30'000), true},
        {"just past the limit", pdfWithOversizedImage(10'001, 10'000), true},
        {"exactly the limit", pdfWithOversizedImage(10'000, 10'000), false},
        {"a 300 dpi A4 scan", pdfWithOversizedImage(2'480, 3'508), false},
        {"keys in another order, no spaces", "<</Height 40000/Subtype/Image/Width 40000/BitsPerComponent 8>>", true},
        {"a nested dictionary between the keys",
         "5 0 obj << /Subtype /Image /DecodeParms << /K -1 >> /Width 40000 /Height 40000 >> stream\nxx", true},
        {"the width of the next object is not taken",
         "5 0 obj << /Subtype /Image /Width 10 /Height 10 >> stream\nxx\nendstream endobj 6 0 obj << /Width 40000 "
         "/Height 40000 >>",
         false},
        {"a width given by reference is not guessed", "<< /Subtype /Image /Width 7 0 R /Height 40000 >>", false},
        {"a form, not an image", "<< /Subtype /Form /BBox [0 0 40000 40000] >>", false},
        {"a page without images", pdfWithLongPath(10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pdf::declaresImageOver(bytesOf(c.pdf), kLimit), c.expectedOver);
    }
}

}  // namespace
}  // namespace kavrix::engine::testing
