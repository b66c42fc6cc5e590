/*
 * Builds multi-page PDF and TIFF files from separate sheet images. Both writers decode an image to
 * grey pixels and finish its page before they load the next. For the PDF, a small writer collects
 * the whole file in memory and notes where its objects begin, so the cross-reference table can be
 * added at the end; the TIFF goes through libtiff row by row.
 */
#include "multi_page_documents.h"

#include <omr_imaging/file_bytes.h>
#include <omr_imaging/image_decoder.h>
#include <omr_imaging/image_encoder.h>

#include <tiffio.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavrix::testing {

namespace {

constexpr int kJpegQuality = 92;
constexpr double kPointsPerInch = 72.0;

// Both formats below declare one 8-bit grey sample per pixel, so the decoder is asked for grey. An
// image that cannot be decoded throws and ends the whole document.
cv::Mat greyPixels(const QString& image) {
    const imaging::FileBytes file = imaging::readFileBytes(image.toStdString());
    imaging::DecodeOptions options;
    options.grey = true;
    imaging::DecodeResult decoded = imaging::decode(file.bytes, options);
    if (!decoded.ok()) throw std::runtime_error("cannot decode " + image.toStdString());
    return decoded.image;
}

// Objects are numbered from 1; the offsets make the cross-reference table.
class PdfWriter {
public:
    // Hands out a number before the object exists, so that a page can name its content and picture
    // ahead of them. A reserved number must reach object() before finish(), or the table has no
    // valid position for it.
    int reserve() { return static_cast<int>(++_count); }

    void object(int number, const std::string& body, const std::string& stream = {}, bool hasStream = false) {
        // Objects do not arrive in the order of their numbers: the first page is number 3, and
        // slots 1 and 2 stay zero until the catalog and the page tree are written last.
        if (_offsets.size() < static_cast<std::size_t>(number)) _offsets.resize(static_cast<std::size_t>(number));
        // Taken before the text is appended, so that it points at the object's number.
        _offsets[static_cast<std::size_t>(number - 1)] = _out.size();
        _out += std::to_string(number) + " 0 obj\n" + body;
        if (hasStream) _out += "\nstream\n" + stream + "\nendstream";
        _out += "\nendobj\n";
    }

    std::string finish(int catalog) {
        const std::size_t xref = _out.size();
        // The extra entry is number 0, the head of the free list, which the format requires.
        _out += "xref\n0 " + std::to_string(_offsets.size() + 1) + "\n0000000000 65535 f \n";
        for (const std::size_t offset : _offsets) {
            const std::string number = std::to_string(offset);
            // An entry must be exactly 20 bytes, so the offset is padded to ten digits: 345
            // becomes 0000000345. The space before the line break is part of that length.
            _out += std::string(10 - number.size(), '0') + number + " 00000 n \n";
        }
        _out += "trailer\n<< /Size " + std::to_string(_offsets.size() + 1) + " /Root " + std::to_string(catalog) +
                " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        // Moves the buffer out, so this has to be the last call on the writer.
        return std::move(_out);
    }

private:
    std::string _out = "%PDF-1.4\n";
    std::vector<std::size_t> _offsets;
    std::size_t _count = 0;
};

}  // namespace

void writePdfOfImages(const QStringList& images, const QString& pdfPath, double dpi) {
    PdfWriter pdf;
    const int catalog = pdf.reserve();
    const int pages = pdf.reserve();
    std::string kids;
    for (const QString& image : images) {
        const cv::Mat grey = greyPixels(image);
        const std::vector<uint8_t> jpeg = imaging::encodeJpeg(grey, kJpegQuality);
        // Page sizes are in points: 1654 pixels at 200 dpi give 1654 * 72 / 200 = 595.44. The dpi
        // must not be zero.
        const double width = grey.cols * kPointsPerInch / dpi;
        const double height = grey.rows * kPointsPerInch / dpi;
        const int page = pdf.reserve();
        const int content = pdf.reserve();
        const int picture = pdf.reserve();
        const std::string size = std::to_string(width) + " " + std::to_string(height);
        pdf.object(page, "<< /Type /Page /Parent " + std::to_string(pages) + " 0 R /MediaBox [0 0 " + size +
                             "] /Resources << /XObject << /Im0 " + std::to_string(picture) + " 0 R >> >> /Contents " +
                             std::to_string(content) + " 0 R >>");
        // An image is drawn into a unit square; the matrix stretches that square to the full page.
        const std::string drawing =
            "q " + std::to_string(width) + " 0 0 " + std::to_string(height) + " 0 0 cm /Im0 Do Q";
        pdf.object(content, "<< /Length " + std::to_string(drawing.size()) + " >>", drawing, true);
        pdf.object(picture,
                   "<< /Type /XObject /Subtype /Image /Width " + std::to_string(grey.cols) + " /Height " +
                       std::to_string(grey.rows) +
                       " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /DCTDecode /Length " +
                       std::to_string(jpeg.size()) + " >>",
                   std::string(jpeg.begin(), jpeg.end()), true);
        kids += std::to_string(page) + " 0 R ";
    }
    pdf.object(pages, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(images.size()) + " >>");
    pdf.object(catalog, "<< /Type /Catalog /Pages " + std::to_string(pages) + " 0 R >>");
    // Binary mode matters: a translated line break would shift the recorded offsets and damage the
    // JPEG data.
    std::ofstream(pdfPath.toStdString(), std::ios::binary) << pdf.finish(catalog);
}

void writeTiffOfImages(const QStringList& images, const QString& tiffPath) {
    // The deleter closes the file on the error paths as well.
    const std::unique_ptr<TIFF, void (*)(TIFF*)> tiff(TIFFOpen(tiffPath.toStdString().c_str(), "w"), TIFFClose);
    if (!tiff) throw std::runtime_error("cannot write " + tiffPath.toStdString());
    for (const QString& image : images) {
        const cv::Mat grey = greyPixels(image);
        TIFF* out = tiff.get();
        // The tags belong to a single page and are set again for the next one. The strip size
        // comes after width, depth and compression because the library derives its default from
        // them.
        TIFFSetField(out, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(grey.cols));
        TIFFSetField(out, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(grey.rows));
        TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
        TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(out, 0));
        TIFFSetField(out, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        for (int row = 0; row < grey.rows; ++row) {
            if (TIFFWriteScanline(out, const_cast<uint8_t*>(grey.ptr<uint8_t>(row)), static_cast<uint32_t>(row), 0) <
                0) {
                throw std::runtime_error("cannot write a TIFF row");
            }
        }
        // Ends this page and starts an empty one for the next image.
        TIFFWriteDirectory(out);
    }
}

}  // namespace kavrix::testing
