/*
 * Builds the demo sheets one index at a time: it draws random content for a built-in template,
 * paints it on a clone of the clean form, and writes a scan, a flat image, an overlay and a JSON
 * truth file. Content, painting and capture share one random generator per sheet, so changing the
 * order of those calls changes the pictures. The overlay and the flagged list are worked out from
 * the known content, not read back from the pixels. Bubble positions are in millimetres and become
 * pixels only when something is drawn.
 */
#include "corpus_maker/demo_sheets.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <fstream>

#include "corpus_maker/mark_painter.h"
#include "corpus_maker/sheet_file.h"
#include "corpus_maker/truth_file.h"
#include "form_printer/builtin_form_templates.h"
#include "omr_imaging/image_encoder.h"

namespace kavrix::corpus {

namespace {

using Json = nlohmann::ordered_json;

constexpr auto kDemoTemplateId = "fizik-ktt04";
// These sheet numbers are zero-based loop indices, so a special sheet appears only when the count
// exceeds its index: the one without a student number needs a count of at least 5.
constexpr int kNoBookletSheet = 1;
constexpr int kNoNumberSheet = 4;
// This sheet is also photographed, for the pictures of reading one image.
constexpr int kPhotographedSheet = 2;
// A phone photo at a size the interface shows without waiting (pixels of the longer side).
constexpr double kPhotoLongSide = 1600.0;
// The flat image at half the render's resolution, as large as a reader's flat cut.
constexpr double kFlatScale = 0.5;
constexpr int kJpegQuality = 88;
// Ring colours and sizes of the engine's overlay (BGR), drawn smooth: a demo sheet is made once.
const cv::Scalar kEmptyRing(184, 163, 148);
const cv::Scalar kMarkRing(129, 185, 16);
const cv::Scalar kDoubtRing(11, 158, 245);
// Ring radius in bubble radii. It exceeds the 1.12 radii that a mark's long axis can reach on a
// round bubble, so the ring goes around the mark.
constexpr double kRingGrowth = 1.25;
constexpr int kThinRing = 1;
constexpr int kHeavyRing = 3;
// Darkness of an untouched bubble, for the levels of a flagged question.
constexpr double kPaperLevel = 0.04;

// An inch is 25.4 mm, so 254 dpi gives 10 pixels per mm.
double pixelsPerMm(double dpi) { return dpi / 25.4; }

// Exact comparison of doubles works because marks take their bubbles straight from the same
// geometry, with no arithmetic in between.
bool sameBubble(const forms::Bubble& a, const forms::Bubble& b) {
    return a.centre.x == b.centre.x && a.centre.y == b.centre.y;
}

// Drops the marks of one identity block, as if the student had left it empty.
void eraseIdentity(SheetContent& content, const forms::FormGeometry& geometry, forms::IdentityKind kind) {
    // Call this before painting and before the truth is written, or the picture and the truth file
    // would disagree.
    for (const forms::IdentityBlock& block : geometry.identityBlocks) {
        if (block.kind != kind) continue;
        std::erase_if(content.marks, [&block](const DrawnMark& mark) {
            return std::any_of(block.positions.begin(), block.positions.end(), [&mark](const auto& position) {
                return std::any_of(position.begin(), position.end(),
                                   [&mark](const forms::Bubble& bubble) { return sameBubble(bubble, mark.bubble); });
            });
        });
    }
    // The truth must lose the value together with its marks. Only these two kinds are cleared, so
    // a further kind needs its own line here.
    if (kind == forms::IdentityKind::booklet) content.identity.booklet.reset();
    if (kind == forms::IdentityKind::studentNumber) content.identity.studentNumber.clear();
}

// Returns null for an untouched bubble. The pointer leads into content.marks and holds only until
// that list changes.
const DrawnMark* markOn(const SheetContent& content, const forms::Bubble& bubble) {
    const auto found = std::find_if(content.marks.begin(), content.marks.end(),
                                    [&bubble](const DrawnMark& mark) { return sameBubble(mark.bubble, bubble); });
    return found == content.marks.end() ? nullptr : &*found;
}

// Erasures, stray strokes and null do not count as marks.
bool isMark(const DrawnMark* mark) { return mark && (mark->kind == MarkKind::full || mark->kind == MarkKind::partial); }

// Rings like the engine's overlay: marks green, the bubbles of a doubtful question amber,
// every other bubble a thin grey ring.
cv::Mat overlayImage(const cv::Mat& flat, const forms::FormGeometry& geometry, const SheetContent& content,
                     double scale) {
    // The clone keeps the rings out of the flat image, which is saved separately.
    cv::Mat overlay = flat.clone();
    const auto ring = [&](const forms::Bubble& bubble, const cv::Scalar& colour, int thickness) {
        const cv::Point centre(cvRound(bubble.centre.x * scale), cvRound(bubble.centre.y * scale));
        // At 6 pixels per mm a 2 mm bubble gets a ring radius of 2 * 6 * 1.25 = 15 pixels; tiny
        // bubbles still get 2.
        cv::circle(overlay, centre, std::max(2, cvRound(bubble.radiusMm * scale * kRingGrowth)), colour, thickness,
                   cv::LINE_AA);
    };
    for (const forms::AnswerBlock& block : geometry.answerBlocks) {
        for (const forms::AnswerQuestion& question : block.questions) {
            const QuestionTruth& truth = content.questions[static_cast<std::size_t>(question.questionIndex)];
            for (const forms::Bubble& bubble : question.choices) {
                const DrawnMark* mark = markOn(content, bubble);
                // This test must come before the plain mark test, otherwise both marks of a double
                // answer would turn green. A bubble with only a stray stroke falls through to the
                // grey ring.
                if (truth.isDouble && isMark(mark)) {
                    ring(bubble, kDoubtRing, kHeavyRing);
                } else if (mark && mark->kind == MarkKind::erased) {
                    ring(bubble, kDoubtRing, kHeavyRing);
                } else if (isMark(mark)) {
                    ring(bubble, kMarkRing, kHeavyRing);
                } else {
                    ring(bubble, kEmptyRing, kThinRing);
                }
            }
        }
    }
    for (const forms::IdentityBlock& block : geometry.identityBlocks) {
        for (const auto& position : block.positions) {
            for (const forms::Bubble& bubble : position) {
                if (isMark(markOn(content, bubble))) ring(bubble, kMarkRing, kHeavyRing);
            }
        }
    }
    return overlay;
}

// The questions a reader should flag: two marks ("doubleMark") or a mark beside an erasure
// ("faintSecond"), with the choices involved and each choice's darkness.
Json flaggedQuestions(const forms::FormGeometry& geometry, const SheetContent& content) {
    Json flagged = Json::array();
    for (const forms::AnswerBlock& block : geometry.answerBlocks) {
        for (const forms::AnswerQuestion& question : block.questions) {
            const QuestionTruth& truth = content.questions[static_cast<std::size_t>(question.questionIndex)];
            // An erasure on its own also sets isFaint but leaves intended unset, so it gets an
            // amber ring in the overlay and no entry here.
            const bool faintSecond = truth.isFaint && truth.intended;
            if (!truth.isDouble && !faintSecond) continue;
            Json choices = Json::array();
            Json levels = Json::array();
            for (std::size_t c = 0; c < question.choices.size(); ++c) {
                const DrawnMark* mark = markOn(content, question.choices[c]);
                const bool involved = mark && mark->kind != MarkKind::stray;
                if (involved) choices.push_back(c);
                // Darkness is opacity times coverage: 0.8 * 0.9 gives 0.72. The faintest erasure,
                // 0.06 * 0.7 = 0.042, still lies just above the paper level. There is one level
                // per choice, while choices lists only the involved indices.
                levels.push_back(involved ? std::max(kPaperLevel, mark->opacity * mark->coverage) : kPaperLevel);
            }
            flagged.push_back({{"question", question.questionIndex},
                               {"kind", truth.isDouble ? "doubleMark" : "faintSecond"},
                               {"choices", choices},
                               {"levels", levels}});
        }
    }
    return flagged;
}

bool writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // An empty buffer counts as a failure, and returning before the open leaves an existing file
    // untouched.
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error still shows in the state tested next.
    out.close();
    return out.good();
}

std::string demoName(int index) { return "demo-sheet-" + std::to_string(index); }

Json pointsOf(const std::array<cv::Point2d, 4>& corners) {
    Json list = Json::array();
    for (const cv::Point2d& p : corners) list.push_back({p.x, p.y});
    return list;
}

}  // namespace

// Stops at the first failure and returns an empty image list, though files of earlier sheets stay
// on disk. A count of 0 succeeds and only creates the folder.
CorpusResult writeDemoSheets(const std::filesystem::path& outDir, int count, uint64_t seed) {
    const auto form = forms::findBuiltinFormTemplate(QString::fromLatin1(kDemoTemplateId));
    if (!form) return {false, std::string("Örnek form şablonu yok: ") + kDemoTemplateId, {}};
    const std::optional<SheetMaker> maker = SheetMaker::create(form->formSpec, form->title.toStdString(), true);
    // The maker reports failure only as an empty optional, so the geometry is computed again to
    // get the reason.
    if (!maker) return {false, forms::formErrorMessage(forms::formGeometry(form->formSpec).error), {}};
    std::error_code error;
    // With the error code this call reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(outDir, error);
    if (error) return {false, "Klasör oluşturulamadı: " + outDir.string(), {}};

    const forms::FormGeometry& geometry = maker->geometry();
    CorpusResult result{true, {}, {}};
    for (int index = 0; index < count; ++index) {
        // Each sheet has its own generator, so sheet 3 comes out the same whether 4 or 40 are
        // made. Neighbouring seeds share streams: seed 5 with index 2 starts like seed 4 with
        // index 3.
        std::mt19937 random(static_cast<std::mt19937::result_type>(seed + static_cast<uint64_t>(index)));
        SheetContent content = randomSheetContent(geometry, random);
        if (index == kNoBookletSheet) eraseIdentity(content, geometry, forms::IdentityKind::booklet);
        if (index == kNoNumberSheet) eraseIdentity(content, geometry, forms::IdentityKind::studentNumber);
        // Copying a cv::Mat shares its pixels; without the clone, marks would pile up on the clean
        // form from sheet to sheet.
        cv::Mat marked = maker->cleanForm().clone();
        paintMarks(marked, kSheetDpi, content.marks, random);
        const Capture capture = simulateCapture(marked, kSheetDpi, CaptureCondition::scan, random);

        cv::Mat flat;
        // Taken from the marked form and not from the capture, so a single scale factor maps
        // bubble positions onto it.
        cv::resize(marked, flat, {}, kFlatScale, kFlatScale, cv::INTER_AREA);
        const cv::Mat overlay = overlayImage(flat, geometry, content, pixelsPerMm(kSheetDpi) * kFlatScale);

        const std::string name = demoName(index);
        const std::string imageFile = name + (capture.png ? ".png" : ".jpg");
        Json truth = truthJson(geometry, content, capture,
                               {.condition = CaptureCondition::scan,
                                .withQr = true,
                                .imageFile = imageFile,
                                .seed = seed,
                                .index = index});
        truth["flatImageFile"] = name + "-flat.jpg";
        truth["overlayImageFile"] = name + "-overlay.jpg";
        truth["flagged"] = flaggedQuestions(geometry, content);

        // Stays true for sheets without a photo, so they pass the combined check below.
        bool photoWritten = true;
        if (index == kPhotographedSheet) {
            Capture photo = simulateCapture(marked, kSheetDpi, CaptureCondition::photo, random);
            // A photo of 4000 by 3000 pixels gets 0.4 and becomes 1600 by 1200; the limit of 1.0
            // keeps a small one from being enlarged.
            const double photoScale =
                std::min(1.0, kPhotoLongSide / static_cast<double>(std::max(photo.image.cols, photo.image.rows)));
            cv::resize(photo.image, photo.image, {}, photoScale, photoScale, cv::INTER_AREA);
            // The corners are in photo pixels and must shrink by the same factor as the image.
            for (cv::Point2d& corner : photo.paperCorners) corner *= photoScale;
            truth["photoFile"] = name + "-photo.jpg";
            truth["photoCorners"] = pointsOf(photo.paperCorners);
            truth["photoSize"] = {photo.image.cols, photo.image.rows};
            photoWritten = writeBytes(outDir / (name + "-photo.jpg"), imaging::encodeJpeg(photo.image, kJpegQuality));
        }
        const std::string truthText = truth.dump(2) + "\n";

        // The chain stops at the first failed write. The truth file goes last, so it is written
        // only after the images it names.
        const bool written =
            photoWritten && writeBytes(outDir / imageFile, encodeCapture(capture)) &&
            writeBytes(outDir / (name + "-flat.jpg"), imaging::encodeJpeg(flat, kJpegQuality)) &&
            writeBytes(outDir / (name + "-overlay.jpg"), imaging::encodeJpeg(overlay, kJpegQuality)) &&
            writeBytes(outDir / (name + ".json"), std::vector<uint8_t>(truthText.begin(), truthText.end()));
        if (!written) return {false, "Örnek form dosyası yazılamadı: " + (outDir / imageFile).string(), {}};
        result.images.push_back(outDir / imageFile);
    }
    return result;
}

}  // namespace kavrix::corpus
