// Time of the in-process reader (detection and bubble reading) for one 12-megapixel photo.
#include <unistd.h>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "omr_imaging/file_bytes.h"
#include "omr_imaging/image_encoder.h"
#include "sources/mobile_omr_processor.h"

namespace {

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr int kPhotoQuality = 90;
constexpr int kQuestions = 40;
constexpr int kChoices = 5;
constexpr double kNoiseSigma = 6.0;  // sensor noise, for a realistic JPEG size

// The process id keeps two runs at the same time out of each other's folder, and the static keeps
// the path the same for every call.
std::filesystem::path scratchDir() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kavrix_mobile_reader_bench_" + std::to_string(::getpid()));
    return dir;
}

// Draws an empty sheet on a dark desk, without any bubbles, adds noise in signed 16 bits so that
// negative values survive, and saves it as a JPEG.
std::string writePhoto() {
    cv::Mat photo(kPhotoHeight, kPhotoWidth, CV_8UC3, cv::Scalar(60, 55, 50));
    photo(cv::Rect(400, 200, 3200, 2600)).setTo(cv::Scalar(235, 235, 235));
    cv::Mat noise(photo.size(), CV_16SC3);
    cv::randn(noise, 0, kNoiseSigma);
    cv::Mat noisy;
    photo.convertTo(noisy, CV_16SC3);
    noisy += noise;
    noisy.convertTo(photo, CV_8UC3);
    std::filesystem::create_directories(scratchDir());
    const std::string path = (scratchDir() / "photo.jpg").string();
    // A true result means the write failed; the program stops, as there would be no photo to time.
    if (kavrix::imaging::writeFileBytes(path, kavrix::imaging::encodeJpeg(photo, kPhotoQuality))) std::abort();
    return path;
}

kavrix::ExamTemplate benchTemplate() {
    kavrix::ExamTemplate exam;
    exam.templateTitle = "Bench";
    exam.questionCount = kQuestions;
    exam.choiceCount = kChoices;
    // One key entry per question, all set to choice 0.
    exam.answerKey = kavrix::ChoiceList(kQuestions, 0);
    return exam;
}

void BM_ReadSheetFile4000x3000(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count. Each
    // call therefore writes the photo again, after the previous one removed the folder.
    const std::string photo = writePhoto();
    const std::string cache = (scratchDir() / "cache").string();
    const kavrix::ExamTemplate exam = benchTemplate();
    for (auto _ : state) {
        const kavrix::OmrSheetResult result =
            kavrix::MobileOmrProcessor::readSheetFile(photo, exam, std::nullopt, "1", cache);
        benchmark::DoNotOptimize(result.detectedChoices.data());
    }
    // Runs after the timed loop and takes the photo and the cache path with it.
    std::filesystem::remove_all(scratchDir());
}

}  // namespace

// At least three seconds of measuring gives a slow operation more iterations to average over.
BENCHMARK(BM_ReadSheetFile4000x3000)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_MAIN();
