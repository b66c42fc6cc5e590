#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/core/mat.hpp>

#include "sources/mobile_omr_processor.h"
#include "wait_for.h"

namespace kavrix {

// The processor's inner stages, reached through its friend declaration.
class MobileOmrProcessorStages {
public:
    using AnswerGrid = MobileOmrProcessor::AnswerGrid;
    using QuestionDecision = MobileOmrProcessor::QuestionDecision;

    static cv::Mat makePreview(const cv::Mat& image) { return MobileOmrProcessor::_makePreview(image); }
    static CornerPairs estimatePaperCorners(const cv::Mat& image) {
        return MobileOmrProcessor::_estimatePaperCorners(image);
    }
    static cv::Mat cropToCorners(const cv::Mat& image, const CornerPairs& corners) {
        return MobileOmrProcessor::_cropToCorners(image, corners);
    }
    static std::string resolveWritableDir(const std::string& cacheDir, const std::string& imagePath) {
        return MobileOmrProcessor::_resolveWritableDir(cacheDir, imagePath);
    }
    static AnswerGrid answerGrid(int width, int height, int questions, int choices) {
        return MobileOmrProcessor::_answerGrid(width, height, questions, choices);
    }
    static double sampleBubbleLuminance(const cv::Mat& image, int cx, int cy, int r) {
        return MobileOmrProcessor::_sampleBubbleLuminance(image, cx, cy, r);
    }
    static QuestionDecision decideQuestion(const std::vector<double>& samples) {
        return MobileOmrProcessor::_decideQuestion(samples);
    }
};

// A scratch folder per test (cache directory and source images).
class MobileReaderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string cacheDir() const { return (_root / "cache").string(); }
    // Writes the image as PNG (lossless) into the scratch folder and returns its path.
    std::string writePng(const std::string& name, const cv::Mat& image) const;
    std::string writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) const;
    // The decoded image file; fails the test when it cannot be read.
    static cv::Mat readImage(const std::string& path);

    std::filesystem::path _root;
};

}  // namespace kavrix
