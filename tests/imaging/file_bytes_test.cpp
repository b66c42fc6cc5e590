/*
 * Checks that written bytes read back unchanged, also over a longer older file, and that a missing
 * file or folder is reported as the matching std::errc value. Each test gets a folder named after
 * the process, made before it and removed after it.
 */
#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "omr_imaging/file_bytes.h"

namespace kavrix::imaging {
namespace {

class FileBytesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() / ("kavrix_file_bytes_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    std::filesystem::path _dir;
};

TEST_F(FileBytesTest, WrittenBytesReadBackAndReplaceOlderContent) {
    const std::filesystem::path path = _dir / "a.bin";
    // A false return means success. The old content is 3 MiB, so a write that did not shorten the
    // file would leave more than the four new bytes.
    ASSERT_FALSE(writeFileBytes(path, std::vector<uint8_t>(3 << 20, 0x5A)));
    const std::vector<uint8_t> bytes{0, 1, 2, 255};
    ASSERT_FALSE(writeFileBytes(path, bytes));
    const FileBytes read = readFileBytes(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.bytes, bytes);
}

TEST_F(FileBytesTest, FailuresCarryTheSystemReason) {
    EXPECT_EQ(readFileBytes(_dir / "missing.jpg").error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(writeFileBytes(_dir / "no_dir" / "x.jpg", std::vector<uint8_t>{1}), std::errc::no_such_file_or_directory);
}

}  // namespace
}  // namespace kavrix::imaging
