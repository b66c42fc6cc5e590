#pragma once

// Small PDFs that cost a renderer without bounds far more than their size: made at test time.

#include <string>

namespace kavrix::engine::testing {

// One A4 page stroking a single path of `segments` line segments zigzagging across the page.
std::string pdfWithLongPath(int segments);

// `pages` A4 pages, the first stroking the path of pdfWithLongPath, the others blank.
std::string pdfWithLongPathFirst(int segments, int pages);

// A4 pages, each showing one grey image that declares `width` x `height` pixels but holds only a
// few hundred bytes of data.
std::string pdfWithOversizedImage(int width, int height, int pages = 1);

// One A4 page drawing a small square 2^`depth` times: each form draws the one below it twice.
std::string pdfWithNestedForms(int depth);

// `pages` blank A4 pages.
std::string pdfWithPages(int pages);

}  // namespace kavrix::engine::testing
