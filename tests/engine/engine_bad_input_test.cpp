// Inputs the engine must survive with a status or an exit code and a reason, never a crash.
#include "drawn_sheet.h"
#include "engine_process.h"

#include <omr_imaging/file_bytes.h>
#include <omr_imaging/image_encoder.h>

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <fstream>
#include <random>

namespace kavrix::engine::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Written here rather than with writeFileBytes, which hands fwrite a null pointer for no bytes.
void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
    // An empty vector is a valid case here: the stream opens the file, writes nothing and stays
    // good, which leaves a file of zero bytes for the "empty" row.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // ASSERT_TRUE compiles only in a function returning void, and on failure it leaves this
    // function alone; the calling test goes on with its next line.
    ASSERT_TRUE(file.good()) << path;
}

// CRC-32 as PNG defines it: start from all ones, feed each byte low bit first, invert at the end.
// Bytes before `from` are skipped, because a chunk's checksum covers neither the file signature
// nor the chunk's length field.
uint32_t crc32(const Bytes& data, size_t from) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < data.size(); ++i) {
        crc ^= data[i];
        // The mask 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only when a one is shifted out.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its integers with the most significant byte first: 60000 is 0xEA60 and goes out as 00
// 00 EA 60, whatever the byte order of the machine.
void appendBigEndian(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// A PNG signature and a valid header chunk claiming a huge picture, and no pixels at all.
Bytes pngClaiming(uint32_t width, uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length counts the chunk's data alone: 4 bytes of width, 4 of height and 5 single bytes
    // make 13. The chunk type and the checksum are not part of it.
    appendBigEndian(png, 13);
    // The checksum range starts at the chunk type, after the 8 signature bytes and the 4 length
    // bytes, so this is 12.
    const size_t chunk = png.size();
    for (char c : std::string("IHDR")) png.push_back(static_cast<uint8_t>(c));
    appendBigEndian(png, width);
    appendBigEndian(png, height);
    // In order: 8 bits per sample, colour type grey, then the standard compression and filter
    // methods and no interlacing.
    for (uint8_t b : {8, 0, 0, 0, 0}) png.push_back(b);
    // Taken before anything else is appended, so that it covers exactly type and data. With a
    // matching checksum the header is well formed, and the claimed size is what remains to be
    // refused.
    const uint32_t crc = crc32(png, chunk);
    appendBigEndian(png, crc);
    return png;
}

// A PDF whose page (if any) shows `jpeg` over the whole A5 page. Poppler rebuilds the cross
// reference table of such a file itself, so none is written.
std::string pdf(const std::string& pages, const std::string& extraTrailer = "", const std::string& extraObjects = "") {
    // The catalog points to object 2, so `pages` has to define that one. /Size 6 covers object
    // numbers 0 to 5, which leaves 3 to 5 for `extraObjects`, and `extraTrailer` lands inside the
    // trailer dictionary, before its closing brackets.
    return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n" + pages + extraObjects +
           "trailer << /Root 1 0 R /Size 6" + extraTrailer + " >>\n%%EOF\n";
}

// The JPEG bytes go in unchanged as a DCTDecode stream, so `width` and `height` must be the JPEG's
// own, and the picture must be grey with 8 bits per sample to agree with the image dictionary.
Bytes pdfWithImage(const Bytes& jpeg, int width, int height) {
    // A PDF image is drawn into a unit square; the cm matrix stretches that to 420 by 595 points,
    // the same as the MediaBox, so the picture fills the page.
    const std::string content = "q 420 0 0 595 0 0 cm /Im Do Q";
    std::string head =
        "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
        "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 420 595] /Resources << /XObject << /Im 5 0 R >> >> "
        "/Contents 4 0 R >> endobj\n"
        "4 0 obj << /Length " +
        std::to_string(content.size()) + " >> stream\n" + content +
        "\nendstream endobj\n"
        "5 0 obj << /Type /XObject /Subtype /Image /Width " +
        std::to_string(width) + " /Height " + std::to_string(height) +
        " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /DCTDecode /Length " + std::to_string(jpeg.size()) +
        " >> stream\n";
    Bytes out = text(head);
    out.insert(out.end(), jpeg.begin(), jpeg.end());
    const Bytes tail = text("\nendstream endobj\ntrailer << /Root 1 0 R /Size 6 >>\n%%EOF\n");
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

cv::Mat noisePhoto() {
    // A cluttered dark scene: no sheet of paper anywhere.
    cv::Mat image(900, 1200, CV_8UC1);
    // The upper bound is exclusive, so the grey values run from 20 to 119 and nothing comes near
    // the white of paper.
    cv::randu(image, 20, 120);
    // With sigma 0 OpenCV derives it from the kernel size, 1.7 for 9 pixels, which turns
    // single-pixel noise into soft blotches.
    cv::GaussianBlur(image, image, cv::Size(9, 9), 0);
    return image;
}

struct BadInput {
    const char* name;
    Bytes bytes;
    // Picks the mode of the run. The same picture can deserve a different status in each: without
    // paper, reading ends in form_not_found while detection still answers ok.
    bool detectOnly;
    const char* status;         // expected "status"
    const char* cornersSource;  // detection only: expected "cornersSource", or nullptr
};

// Gives each test an empty folder of its own, so that no input or image of one test can be seen by
// another.
class EngineBadInput : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = processTempDir("engine_bad_input");
        // Clears what an earlier process with the same id may have left if it ended before
        // TearDown.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // SetUp does not create the "out" folder, so a run that writes images has to make it.
    // Arguments in `extra` follow the two common ones.
    ProcessRun run(const std::string& input, std::vector<std::string> extra = {}) const {
        std::vector<std::string> args{"--input", input, "--out-dir", (_dir / "out").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runProcess(enginePath(), args);
    }
    fs::path _dir;
};

TEST_F(EngineBadInput, everyBrokenFileGetsItsStatus) {
    const auto geometry = geometryFor(forms::FormFamily::kttFiducial, 20, 5);
    const Bytes sheetJpeg = imaging::encodeJpeg(drawSheet(geometry, randomMarks(20, 5, 1), 150.0), 90);
    // The first third still begins as a JPEG does, but most of the picture and its end are
    // missing.
    const Bytes truncated(sheetJpeg.begin(), sheetJpeg.begin() + static_cast<long>(sheetJpeg.size() / 3));
    std::mt19937 random(5);
    // The generator's sequence is fixed by the C++ standard, so seed 5 gives the same 4096 bytes
    // on every platform.
    Bytes noise(4096);
    for (auto& b : noise) b = static_cast<uint8_t>(random());

    // Some rows also pin the order of the checks. The huge PNG has no pixel data, so its status
    // can come only from the header. The encrypted PDF has no pages either, so encryption must be
    // noticed before the page count. The noise picture in detection leaves the corner source open,
    // while the black one must report "none".
    const std::vector<BadInput> cases = {
        {"empty", {}, false, "decode_failed", nullptr},
        {"truncated_jpeg", truncated, false, "decode_failed", nullptr},
        {"random_bytes", noise, false, "decode_failed", nullptr},
        {"one_pixel", imaging::encodePng(cv::Mat(1, 1, CV_8UC1, cv::Scalar(255))), false, "image_too_small", nullptr},
        {"huge_png_header", pngClaiming(60000, 60000), false, "image_too_large", nullptr},
        {"pdf_without_page", text(pdf("2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n")), false, "pdf_no_page",
         nullptr},
        {"encrypted_pdf",
         text(pdf("2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n",
                  " /Encrypt 5 0 R /ID [<00112233445566778899AABBCCDDEEFF> <00112233445566778899AABBCCDDEEFF>]",
                  "5 0 obj << /Filter /Standard /V 1 /R 2 /Length 40 /P -4 /O <" + std::string(64, '1') + "> /U <" +
                      std::string(64, '2') + "> >> endobj\n")),
         false, "pdf_encrypted", nullptr},
        {"no_paper_read", imaging::encodePng(noisePhoto()), false, "form_not_found", nullptr},
        {"no_paper_detect", imaging::encodePng(noisePhoto()), true, "ok", nullptr},
        {"all_black_read", imaging::encodePng(cv::Mat(800, 600, CV_8UC1, cv::Scalar(0))), false, "form_not_found",
         nullptr},
        {"all_black_detect", imaging::encodePng(cv::Mat(800, 600, CV_8UC1, cv::Scalar(0))), true, "ok", "none"},
    };
    for (const BadInput& c : cases) {
        const fs::path input = _dir / (std::string(c.name) + ".jpg");  // names lie: the content decides
        writeBytes(input, c.bytes);
        const ProcessRun r = run(input.string(), c.detectOnly ? std::vector<std::string>{"--detect-only"}
                                                              : std::vector<std::string>{"--questions", "20"});
        EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
        const auto answer = r.answer();
        // Stops the whole table, because value() throws on anything but an object.
        ASSERT_TRUE(answer.is_object()) << c.name << ": " << r.out;
        EXPECT_EQ(answer.value("status", ""), c.status) << c.name << ": " << r.out;
        if (std::string(c.status) != "ok") {
            EXPECT_FALSE(answer.value("message", "").empty()) << c.name;
        }
        if (c.cornersSource) {
            EXPECT_EQ(answer.value("cornersSource", ""), c.cornersSource) << c.name;
        }
    }
}

// A default SheetMarks has no answers, number or booklet, but `withQr` stays true. All 40
// questions must still be listed, each as null, since 0 would mean the first choice.
TEST_F(EngineBadInput, aBlankFormReadsBlankWithoutDoubts) {
    const auto geometry = geometryFor(forms::FormFamily::sekonicTiming, 40, 5);
    const fs::path input = _dir / "blank.png";
    writePng(input.string(), drawSheet(geometry, SheetMarks{}, 150.0));
    const auto answer = run(input.string(), {"--questions", "40", "--choices", "5"}).answer();
    ASSERT_EQ(answer.value("status", ""), "ok");
    ASSERT_EQ(answer["detectedChoices"].size(), 40u);
    for (const auto& c : answer["detectedChoices"]) EXPECT_TRUE(c.is_null());
    EXPECT_TRUE(answer["suspects"].empty());
    EXPECT_EQ(answer["studentNumber"], "");
}

TEST_F(EngineBadInput, aPdfIsReadFromItsFirstPage) {
    const auto geometry = geometryFor(forms::FormFamily::kttFiducial, 20, 5);
    const SheetMarks marks = randomMarks(20, 5, 9);
    const cv::Mat sheet = drawSheet(geometry, marks, 150.0);
    const fs::path input = _dir / "scan.pdf";
    ASSERT_FALSE(imaging::writeFileBytes(input, pdfWithImage(imaging::encodeJpeg(sheet, 92), sheet.cols, sheet.rows)));
    const auto answer = run(input.string(), {"--questions", "20", "--choices", "5"}).answer();
    ASSERT_EQ(answer.value("status", ""), "ok") << answer.dump();
    for (int q = 0; q < 20; ++q) {
        const auto& expected = marks.choices[static_cast<size_t>(q)];
        // A default json is null, so a question left blank must come back as null and a marked one
        // as its choice index.
        EXPECT_EQ(answer["detectedChoices"][static_cast<size_t>(q)],
                  expected ? nlohmann::json(*expected) : nlohmann::json());
    }
}

// A disk that fills while the images are written: the size limit makes every write past 2 KiB fail
// as a full disk would. No truncated image may stay behind for the application to open.
// The disk fills before the first image, or between the flat and the overlay image: the run
// ends with the reason and leaves neither a truncated image nor a whole one no answer names.
TEST_F(EngineBadInput, aFullDiskLeavesNoImageAndSaysWhy) {
    const auto geometry = geometryFor(forms::FormFamily::kttFiducial, 20, 5);
    const fs::path input = _dir / "sheet.jpg";
    writeJpeg(input.string(), drawSheet(geometry, randomMarks(20, 5, 2), 150.0));
    const auto readArguments = [&](const fs::path& out) {
        return std::vector<std::string>{"--input", input.string(), "--out-dir", out.string(), "--questions", "20"};
    };
    // This run without a limit measures both images. The limits below hold only because the same
    // input gives images of the same size again.
    const ProcessRun free = runProcess(enginePath(), readArguments(_dir / "free"));
    ASSERT_EQ(free.answer().value("status", ""), "ok") << free.out;
    const auto flatBytes = fs::file_size(free.answer().value("flatImagePath", ""));
    const auto overlayBytes = fs::file_size(free.answer().value("overlayImagePath", ""));
    // The shell's file size limit counts 512-byte blocks; each file is judged on its own.
    const std::uintmax_t flatFitsBlocks = flatBytes / 512 + 1;
    ASSERT_GT(overlayBytes, flatFitsBlocks * 512) << "the overlay must be the larger image for the second case";

    struct Case {
        const char* what;
        std::uintmax_t limitBlocks;
    };
    // 4 blocks are 2048 bytes, too few for either image.
    const Case cases[] = {
        {"full before the flat image", 4},
        {"full after the flat image, before the overlay", flatFitsBlocks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path out = _dir / ("full-" + std::to_string(c.limitBlocks));
        // Ignoring XFSZ survives exec, so a write past the limit returns an error to the engine
        // instead of killing it. After -c and the script, sh takes the next argument as $0 and the
        // rest as $@, so the engine's path and arguments arrive intact without quoting. The limit
        // also holds for the files that capture the engine's output.
        std::vector<std::string> arguments{
            "-c", "trap '' XFSZ; ulimit -f " + std::to_string(c.limitBlocks) + "; exec \"$0\" \"$@\"", enginePath()};
        const std::vector<std::string> reading = readArguments(out);
        arguments.insert(arguments.end(), reading.begin(), reading.end());

        const ProcessRun r = runProcess("/bin/sh", arguments);

        EXPECT_EQ(r.exitCode, 3) << r.out;
        EXPECT_NE(r.lastErrorLine().find("Görüntü kaydedilemedi: diskte yer kalmadı"), std::string::npos) << r.err;
        EXPECT_TRUE(r.answer().is_null()) << r.out;
        // Without the folder, the iterator below would throw; its presence also shows that the run
        // got as far as the output stage.
        ASSERT_TRUE(fs::is_directory(out));
        for (const auto& entry : fs::directory_iterator(out)) ADD_FAILURE() << "left behind: " << entry.path();
    }
}

TEST_F(EngineBadInput, aMissingFileIsAnAnswerNotACrash) {
    const ProcessRun r = run((_dir / "nowhere.jpg").string());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.answer().value("status", ""), "file_not_found");
}

TEST_F(EngineBadInput, runsWithoutAnAnswerExitNonZeroWithAReason) {
    const fs::path input = _dir / "sheet.png";
    writePng(input.string(), cv::Mat(200, 200, CV_8UC1, cv::Scalar(255)));
    // A path below a plain file cannot be created by any user, not even root, whereas a folder
    // without write permission would not stop root.
    const fs::path aFile = _dir / "plain_file";
    ASSERT_FALSE(imaging::writeFileBytes(aFile, text("x")));
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        const char* reason;
    };
    // The exit codes separate the causes: 2 for arguments that cannot be used, 3 for output that
    // cannot be written. A picture that cannot be read still exits with 0 and a status, as the
    // tests above expect.
    const Case cases[] = {
        {"unwritable output", {"--input", input.string(), "--out-dir", (aFile / "sub").string()}, 3, "output folder"},
        {"no input", {"--out-dir", _dir.string()}, 2, "--input is required"},
        {"bad number",
         {"--input", input.string(), "--out-dir", _dir.string(), "--questions", "many"},
         2,
         "--questions"},
        {"bad corners", {"--input", input.string(), "--out-dir", _dir.string(), "--corners", "1,2"}, 2, "--corners"},
    };
    for (const Case& c : cases) {
        const ProcessRun r = runProcess(enginePath(), c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
        EXPECT_NE(r.lastErrorLine().find(c.reason), std::string::npos) << c.name << ": " << r.err;
        EXPECT_TRUE(r.answer().is_null()) << c.name;
    }
}

}  // namespace
}  // namespace kavrix::engine::testing
