/*
 * Extracts the orientation from an EXIF block with libexif. The block gets its header if it lacks
 * one, libexif parses it, and the tag value is turned into an Orientation. A missing, malformed or
 * out-of-range tag ends as topLeft, so callers have no error to handle.
 */
#include "exif_reader.h"

#include <algorithm>
#include <array>
#include <vector>

#include <libexif/exif-data.h>

namespace kavrix::imaging::detail {
namespace {

constexpr std::array<uint8_t, 6> kExifHeader{'E', 'x', 'i', 'f', 0, 0};
constexpr int kFirstOrientation = 1;
constexpr int kLastOrientation = 8;

bool startsWithExifHeader(std::span<const uint8_t> bytes) {
    return bytes.size() >= kExifHeader.size() && std::equal(kExifHeader.begin(), kExifHeader.end(), bytes.begin());
}

// libexif wants the "Exif\0\0" header in front of the TIFF structure.
std::vector<uint8_t> withExifHeader(std::span<const uint8_t> exif) {
    std::vector<uint8_t> block;
    if (!startsWithExifHeader(exif)) block.assign(kExifHeader.begin(), kExifHeader.end());
    block.insert(block.end(), exif.begin(), exif.end());
    return block;
}

// Only a SHORT with at least one component and two bytes of data is read, because exif_get_short
// reads two bytes. Anything else counts as 1, the upright value. The byte order comes from the
// block itself.
int orientationTagValue(ExifData* data) {
    ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (entry == nullptr || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || entry->size < 2)
        return kFirstOrientation;
    return exif_get_short(entry->data, exif_data_get_byte_order(data));
}

}  // namespace

Orientation orientationFromTag(int value) {
    // The range test precedes the cast so that no Orientation holds an unlisted number; a 9, for
    // example, would make swapsAxes answer true.
    if (value < kFirstOrientation || value > kLastOrientation) return Orientation::topLeft;
    return static_cast<Orientation>(value);
}

Orientation orientationFromExif(std::span<const uint8_t> exif) {
    if (exif.empty()) return Orientation::topLeft;
    const std::vector<uint8_t> block = withExifHeader(exif);
    ExifData* data = exif_data_new();
    if (data == nullptr) return Orientation::topLeft;
    // Read only: no maker notes, no "fixing" of the tags.
    exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_set_option(data, EXIF_DATA_OPTION_DONT_CHANGE_MAKER_NOTE);
    exif_data_load_data(data, block.data(), static_cast<unsigned int>(block.size()));
    // The entry belongs to data, so its value is taken out as a plain int before data is released.
    const int value = orientationTagValue(data);
    exif_data_unref(data);
    return orientationFromTag(value);
}

}  // namespace kavrix::imaging::detail
