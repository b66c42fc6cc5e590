/*
 * Gives each test an empty scratch folder before it runs and deletes it afterwards, with helpers
 * that write source files there and decode result images.
 */
#include "mobile_reader_fixture.h"

#include <unistd.h>
#include <memory>

#include "omr_imaging/file_bytes.h"
#include "omr_imaging/image_decoder.h"
#include "omr_imaging/image_encoder.h"

namespace kavrix {

void MobileReaderTest::SetUp() {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Names of parameterised tests contain a slash, which would otherwise split the folder name
    // into nested folders.
    std::string safe = test;
    for (char& c : safe)
        if (c == '/') c = '_';
    _root =
        std::filesystem::temp_directory_path() / ("kavrix_mobile_reader_" + std::to_string(::getpid()) + "_" + safe);
    // Clears leftovers of an earlier run that had the same process id. The cache subfolder is not
    // created here, so the processor has to make it.
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root);
}

void MobileReaderTest::TearDown() { std::filesystem::remove_all(_root); }

std::string MobileReaderTest::writePng(const std::string& name, const cv::Mat& image) const {
    return writeBytes(name, imaging::encodePng(image));
}

std::string MobileReaderTest::writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
    const std::string path = (_root / name).string();
    // A false result means success. ASSERT cannot be used in a function that returns a value.
    EXPECT_FALSE(imaging::writeFileBytes(path, bytes));
    return path;
}

cv::Mat MobileReaderTest::readImage(const std::string& path) {
    const imaging::FileBytes file = imaging::readFileBytes(path);
    EXPECT_TRUE(file.ok()) << path;
    const imaging::DecodeResult decoded = imaging::decode(file.bytes);
    EXPECT_TRUE(decoded.ok()) << path << ": " << decoded.reason();
    return decoded.image;
}

}  // namespace kavrix
