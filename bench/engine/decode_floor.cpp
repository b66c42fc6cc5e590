// The floor the engine's speed is measured against: a process that only reads one file and decodes
// it at the resolution a reader needs (JPEG in grey at the smallest DCT scale whose short side stays
// at least 1000 px, other formats whole).
#include <omr_imaging/file_bytes.h>
#include <omr_imaging/image_decoder.h>

#include <cstdio>

namespace {
constexpr int readerShortSide = 1000;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: engine_decode_floor FILE\n");
        return 2;
    }
    const auto file = kavrix::imaging::readFileBytes(argv[1]);
    if (!file.ok()) return 1;
    kavrix::imaging::DecodeOptions options;
    options.grey = true;
    options.minShortSide = readerShortSide;
    const auto decoded = kavrix::imaging::decode(file.bytes, options);
    std::printf("%dx%d\n", decoded.image.cols, decoded.image.rows);
    return decoded.ok() ? 0 : 1;
}
