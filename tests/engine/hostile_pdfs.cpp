/*
 * Writes small PDFs as plain text, with sizes and repetitions chosen by the caller. Content is
 * wrapped by streamObject, pagesPdf puts the page tree around it, and pdfOf joins the objects and
 * appends the cross-reference table and trailer. Numbers are written into the object texts before
 * pdfOf sees them, so an object's place in the list must agree with its own number. The output
 * depends on the arguments alone, so a test gets the same bytes on each run.
 */
#include "hostile_pdfs.h"

#include <cstdio>
#include <vector>

namespace kavrix::engine::testing {
namespace {

// A4 in PDF points of 1/72 inch.
constexpr int kA4Width = 595;
constexpr int kA4Height = 842;

// /Length counts `data` alone, not the line break put before endstream: "0 0 10 10 re f" gives 14.
std::string streamObject(int number, const std::string& dictionary, const std::string& data) {
    return std::to_string(number) + " 0 obj << " + dictionary + " /Length " + std::to_string(data.size()) +
           " >> stream\n" + data + "\nendstream endobj\n";
}

std::string mediaBox() { return "/MediaBox [0 0 " + std::to_string(kA4Width) + " " + std::to_string(kA4Height) + "]"; }

// The objects, numbered from 1 on (1 the catalog), with a correct cross-reference table.
std::string pdfOf(const std::vector<std::string>& all) {
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (const std::string& object : all) {
        // Taken before the object is appended, so it is the offset of the object's first byte; the
        // first is 9, the length of the header line.
        offsets.push_back(pdf.size());
        pdf += object;
    }
    const size_t xref = pdf.size();
    // One entry more than there are objects, because entry 0 is the head of the free list. The
    // trailer's /Size counts it too.
    pdf += "xref\n0 " + std::to_string(all.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        // A cross-reference entry is exactly 20 bytes, the space and line break at its end
        // included; the 21st holds the terminating null.
        char line[21];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer << /Root 1 0 R /Size " + std::to_string(all.size() + 1) + " >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// One page: its resources and its content stream.
struct PageOf {
    // The inside of the /Resources dictionary, without its brackets; empty for a page that names
    // nothing.
    std::string resources;
    std::string content;
};

// Object numbers: catalog 1, pages 2, the shared `objects` from 3 on, then each page and its contents.
constexpr int kFirstSharedObject = 3;

std::string pagesPdf(const std::vector<PageOf>& pages, const std::vector<std::string>& objects) {
    // Pages take two numbers each, the page and then its contents: with one shared object and
    // three pages, the pages are 4, 6 and 8 and their contents 5, 7 and 9.
    const int firstPage = kFirstSharedObject + static_cast<int>(objects.size());
    std::string kids;
    for (size_t page = 0; page < pages.size(); ++page) kids += std::to_string(firstPage + 2 * page) + " 0 R ";
    std::vector<std::string> all{
        "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n",
        "2 0 obj << /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >> endobj\n",
    };
    // The shared objects must come numbered from kFirstSharedObject on, in this order, since they
    // are not renumbered here.
    all.insert(all.end(), objects.begin(), objects.end());
    for (size_t page = 0; page < pages.size(); ++page) {
        const int number = firstPage + 2 * static_cast<int>(page);
        all.push_back(std::to_string(number) + " 0 obj << /Type /Page /Parent 2 0 R " + mediaBox() + " /Resources << " +
                      pages[page].resources + " >> /Contents " + std::to_string(number + 1) + " 0 R >> endobj\n");
        all.push_back(streamObject(number + 1, "", pages[page].content));
    }
    return pdfOf(all);
}

// The line is 8 points wide with round caps and joins, and the single S at the end strokes all
// segments as one path.
std::string longPathContent(int segments) {
    std::string content = "8 w 1 J 1 j 10 10 m\n";
    // A fixed pseudo-random walk: every segment crosses much of the page.
    unsigned state = 12345;
    for (int i = 0; i < segments; ++i) {
        state = state * 1103515245u + 12345u;
        // The shift leaves at most 65535, so the cast cannot turn negative and x stays within 0 to
        // 594. The first draw gives 54236, so x = 91.
        const int x = static_cast<int>(state >> 16) % kA4Width;
        state = state * 1103515245u + 12345u;
        const int y = static_cast<int>(state >> 16) % kA4Height;
        content += std::to_string(x) + " " + std::to_string(y) + " l\n";
    }
    return content + "S\n";
}

}  // namespace

std::string pdfWithLongPath(int segments) { return pagesPdf({{"", longPathContent(segments)}}, {}); }

std::string pdfWithLongPathFirst(int segments, int pages) {
    // Pages start with empty resources and content, which makes them blank. `pages` must be at
    // least 1 for front() to be valid.
    std::vector<PageOf> all(static_cast<size_t>(pages));
    all.front().content = longPathContent(segments);
    return pagesPdf(all, {});
}

std::string pdfWithOversizedImage(int width, int height, int pages) {
    const std::string data(800, '\x7f');
    // An image fills the unit square, so this matrix stretches it over the whole page.
    const std::string content =
        "q " + std::to_string(kA4Width) + " 0 0 " + std::to_string(kA4Height) + " 0 0 cm /Im Do Q";
    const std::string image = std::to_string(kFirstSharedObject);
    // All pages show the same image object, so more pages do not repeat its data.
    return pagesPdf(std::vector<PageOf>(static_cast<size_t>(pages), {"/XObject << /Im " + image + " 0 R >>", content}),
                    {streamObject(kFirstSharedObject,
                                  "/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
                                      std::to_string(height) + " /ColorSpace /DeviceGray /BitsPerComponent 8",
                                  data)});
}

std::string pdfWithNestedForms(int depth) {
    // The first shared object is the square; each one after it draws the one before it twice.
    std::vector<std::string> forms{
        streamObject(kFirstSharedObject, "/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 10 10 re f")};
    // Level n is object 3 + n and doubles the count of the level below: depth 20 takes 21 forms
    // and draws 2^20 squares. Each form names the one below in its own /Resources.
    for (int level = 1; level <= depth; ++level) {
        const std::string below = "/F" + std::to_string(level - 1);
        forms.push_back(streamObject(kFirstSharedObject + level,
                                     "/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << /XObject << " +
                                         below + " " + std::to_string(kFirstSharedObject + level - 1) + " 0 R >> >>",
                                     below + " Do " + below + " Do"));
    }
    const std::string top = "/F" + std::to_string(depth);
    // Scales the 10-point square by 20 and moves it, so it covers 100 to 300 across and 400 to 600
    // up, well inside the page.
    return pagesPdf({{"/XObject << " + top + " " + std::to_string(kFirstSharedObject + depth) + " 0 R >>",
                      "q 20 0 0 20 100 400 cm " + top + " Do Q"}},
                    forms);
}

// Builds its own page tree, since these pages have no contents object and so take one number each:
// 1,000 pages are objects 3 to 1002.
std::string pdfWithPages(int pages) {
    std::string kids;
    for (int page = 0; page < pages; ++page) kids += std::to_string(3 + page) + " 0 R ";
    std::vector<std::string> all{
        "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n",
        "2 0 obj << /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >> endobj\n",
    };
    for (int page = 0; page < pages; ++page)
        all.push_back(std::to_string(3 + page) + " 0 obj << /Type /Page /Parent 2 0 R " + mediaBox() + " >> endobj\n");
    return pdfOf(all);
}

}  // namespace kavrix::engine::testing
