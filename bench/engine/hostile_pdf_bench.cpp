// The engine on PDFs built to cost an unbounded renderer gigabytes or forever, beside an honest
// scanned page: wall time, peak resident size (engine and its rendering child) and the status.
//   hostile_pdf_bench [--jobs N]   N engines on the same file at once, as a batch runs them

#include "child_process.h"
#include "hostile_pdfs.h"

#include <omr_imaging/image_encoder.h>

#include <nlohmann/json.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kavrix::bench::ChildRun;

// A4 at 300 dpi, grey, with some print on it so the JPEG is of a usual size.
std::string scannedPagePdf() {
    // A4 is 595 x 842 points, so at 300 dpi it rounds to 2480 x 3508 pixels. The image dictionary
    // below repeats both figures, so they must change together. cv::Mat takes rows first.
    cv::Mat page(3508, 2480, CV_8UC1, cv::Scalar(245));
    for (int y = 200; y < 3300; y += 60) cv::line(page, {150, y}, {2330, y}, cv::Scalar(40), 3);
    const std::vector<uint8_t> jpeg = kavrix::imaging::encodeJpeg(page, 85);
    // Scales the unit square in which a PDF image is drawn to the full page box.
    const std::string content = "q 595 0 0 842 0 0 cm /Im Do Q";
    std::string pdf =
        "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
        "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /XObject << /Im 5 0 R >> >> "
        "/Contents 4 0 R >> endobj\n"
        "4 0 obj << /Length " +
        std::to_string(content.size()) + " >> stream\n" + content +
        "\nendstream endobj\n"
        "5 0 obj << /Type /XObject /Subtype /Image /Width 2480 /Height 3508 /ColorSpace /DeviceGray "
        "/BitsPerComponent 8 /Filter /DCTDecode /Length " +
        std::to_string(jpeg.size()) + " >> stream\n";
    // Appended with an explicit length because JPEG data may hold zero bytes.
    pdf.append(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
    pdf += "\nendstream endobj\ntrailer << /Root 1 0 R /Size 6 >>\n%%EOF\n";
    return pdf;
}

std::string statusOf(const ChildRun& run) {
    // Takes the last non-blank line of the output: for "log\n{...}\n" the newline at index 3 is
    // found and parsing starts at 4. With no earlier newline, or no output, the whole text is
    // used.
    const size_t last = run.out.find_last_not_of("\n");
    const size_t start = last == std::string::npos ? std::string::npos : run.out.rfind('\n', last);
    const std::string line = run.out.substr(start == std::string::npos ? 0 : start + 1);
    // With exceptions off, bad JSON gives a discarded value, which is not an object, so the exit
    // code is reported instead.
    const auto answer = nlohmann::json::parse(line, nullptr, false);
    return answer.is_object() ? answer.value("status", "?") : "no answer (exit " + std::to_string(run.exitCode) + ")";
}

}  // namespace

int main(int argc, char** argv) {
    // Any other argument count or option means one engine; "--jobs 0" is raised to 1.
    const int jobs = argc == 3 && std::string(argv[1]) == "--jobs" ? std::max(1, std::stoi(argv[2])) : 1;
    using namespace kavrix::engine::testing;
    const std::vector<std::pair<std::string, std::string>> files{
        {"scanned A4 page, 300 dpi", scannedPagePdf()},
        {"30,000 path segments", pdfWithLongPath(30'000)},
        {"100,000 path segments", pdfWithLongPath(100'000)},
        {"image declared 30000 x 30000", pdfWithOversizedImage(30'000, 30'000)},
        {"square drawn 2^20 times (nested forms)", pdfWithNestedForms(20)},
    };
    const fs::path dir = fs::temp_directory_path() / ("hostile_pdf_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::printf("%-40s %10s %9s %10s  %s\n", "file", "bytes", "wall ms", "peak MB", "status (per engine)");
    for (const auto& [name, pdf] : files) {
        const fs::path input = dir / "input.pdf";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // an engine opens it.
        std::ofstream(input, std::ios::binary) << pdf;
        std::vector<std::future<ChildRun>> runs;
        // launch::async makes the engines overlap; a deferred policy could run them one after
        // another inside get().
        for (int j = 0; j < jobs; ++j)
            runs.push_back(std::async(std::launch::async, [&] {
                return kavrix::bench::runChild(KAVRIX_ENGINE_EXECUTABLE,
                                               {"--input", input.string(), "--out-dir", dir.string()});
            }));
        double wallMs = 0;
        long peakKb = 0;
        std::string status;
        // The slowest engine gives the wall time, while peaks are added: four engines at 200 MB
        // print as 800, even if their peaks fell at different moments. The printed status is that
        // of the last engine started.
        for (auto& future : runs) {
            const ChildRun run = future.get();
            wallMs = std::max(wallMs, run.wallMs);
            peakKb += run.maxRssKb;
            status = statusOf(run);
        }
        std::printf("%-40s %10zu %9.0f %10.1f  %s\n", name.c_str(), pdf.size(), wallMs, peakKb / 1024.0,
                    status.c_str());
    }
    fs::remove_all(dir);
    return 0;
}
