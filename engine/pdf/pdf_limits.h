#pragma once

// What one PDF may cost the engine. Only the output size was bounded before: a 0.6 MB page of
// 30,000 path segments took 3.3 GB, a 6 KB page drawing one form 2^20 times never finished.
// Rendering therefore runs in a child process with its own memory and time caps, and a file whose
// image declares more pixels than an image file may have is refused before Poppler sees it.

#include "pdf_raster_module.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>

namespace kavrix::pdf {

struct PdfLimits {
    // Pages a file may have: a scanner batch of a whole exam hall is a few hundred.
    int maxPages = 1000;
    // Wall time to render one page: a scanned page takes well under a second.
    std::chrono::milliseconds renderTimePerPage{10'000};
    // Memory the rendering may add to what the engine already holds: a grey A4 page scanned at
    // 300 dpi peaks at 34 MB in all (hostile_pdf_bench), which leaves room for colour scans; four
    // engines at once then stay near 1 GB whatever the files hold.
    std::uint64_t renderMemoryBytes = std::uint64_t{256} << 20;
    // Pixels one embedded image may declare: the engine's bound for an image file.
    std::int64_t maxImagePixels = 100'000'000;
};

// Whether an image dictionary of the file declares more than `maxPixels` pixels. Image XObjects
// are streams, which the format never packs into object streams, so their dictionaries lie in the
// file's own bytes.
bool declaresImageOver(std::span<const uint8_t> pdf, std::int64_t maxPixels);

// Runs `render` in a child process capped at `limits` (memory, time for one page) and hands its
// page back; `maxPageBytes` bounds the pixels it may return. Past a cap the answer is
// kavrixPdfTooComplex. The page's pixels are then owned by the caller (free with std::free).
int renderIsolated(const std::function<int(KavrixPdfPage*)>& render, std::size_t maxPageBytes, const PdfLimits& limits,
                   KavrixPdfPage* page);

}  // namespace kavrix::pdf
