/*
 * Draws a laid-out form, given in millimetres, as an 8-bit three-channel image at a chosen
 * resolution. The page object owns the image and converts millimetres to pixels; drawForm decides
 * what is drawn and in which order. Since later strokes cover earlier ones, tints go down first,
 * then lines, texts and registration marks, then bubbles with their letters, and the example
 * crosses over their bubbles.
 */
#include "foreign_forms/form_drawing.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace kavrix::foreign {

namespace {

using forms::PointMm;
using forms::RectMm;

constexpr double kRingWidthMm = 0.22;
constexpr double kLineWidthMm = 0.2;
constexpr double kLetterShareOfBubble = 0.55;
constexpr double kMaxLetterHeightMm = 2.6;
constexpr double kTintShare = 0.18;  // of the ink laid on a shaded row or block
constexpr double kStrokeShareOfHeight = 1.0 / 9.0;
constexpr double kCrossShare = 0.35;  // half the cross's reach over the bubble's size
const cv::Scalar kPaper{255.0, 255.0, 255.0};
const cv::Scalar kRegistrationInk{20.0, 20.0, 20.0};
// OpenCV takes shape coordinates as fixed-point integers; four fraction bits give steps of a
// sixteenth of a pixel, so small bubbles keep their place and size more exactly than with whole
// pixels.
constexpr int kSubpixelBits = 4;
constexpr double kSubpixelScale = 1 << kSubpixelBits;
constexpr int kFont = cv::FONT_HERSHEY_SIMPLEX;

class Page {
public:
    Page(const FormDesign& design, double dpi)
        : _scale(forms::pixelsPerMm(dpi)),
          _image(static_cast<int>(std::lround(design.paper.height * _scale)),
                 static_cast<int>(std::lround(design.paper.width * _scale)), CV_8UC3, kPaper) {}

    // Call it last: the image is moved away, which leaves the page nothing to draw on.
    cv::Mat take() { return std::move(_image); }

    void fill(const RectMm& r, const cv::Scalar& colour) {
        cv::rectangle(_image, subpixel({r.x, r.y}), subpixel({r.right(), r.bottom()}), colour, cv::FILLED, cv::LINE_AA,
                      kSubpixelBits);
    }

    void frame(const RectMm& r, const cv::Scalar& colour) {
        cv::rectangle(_image, subpixel({r.x, r.y}), subpixel({r.right(), r.bottom()}), colour, stroke(kLineWidthMm),
                      cv::LINE_AA, kSubpixelBits);
    }

    void line(PointMm a, PointMm b, const cv::Scalar& colour) {
        cv::line(_image, subpixel(a), subpixel(b), colour, stroke(kLineWidthMm), cv::LINE_AA, kSubpixelBits);
    }

    void bubble(BubbleShape shape, PointMm centre, double widthMm, double heightMm, bool whiteInside,
                const cv::Scalar& colour) {
        const RectMm box{centre.x - widthMm / 2.0, centre.y - heightMm / 2.0, widthMm, heightMm};
        const int ring = stroke(kRingWidthMm);
        if (shape == BubbleShape::box) {
            // White goes down before the ring, here and for the ellipse; the other way round it
            // would cover the inner part of the stroke.
            if (whiteInside) fill(box, kPaper);
            cv::rectangle(_image, subpixel({box.x, box.y}), subpixel({box.right(), box.bottom()}), colour, ring,
                          cv::LINE_AA, kSubpixelBits);
            return;
        }
        if (whiteInside) fill(centre, widthMm, heightMm, kPaper);
        cv::ellipse(_image, subpixel(centre), axes(widthMm, heightMm), 0.0, 0.0, 360.0, colour, ring, cv::LINE_AA,
                    kSubpixelBits);
    }

    void fill(PointMm centre, double widthMm, double heightMm, const cv::Scalar& colour) {
        cv::ellipse(_image, subpixel(centre), axes(widthMm, heightMm), 0.0, 0.0, 360.0, colour, cv::FILLED, cv::LINE_AA,
                    kSubpixelBits);
    }

    void text(const PrintedText& t, const cv::Scalar& colour) {
        const double heightPx = t.heightMm * _scale;
        const int thickness = std::max(1, static_cast<int>(std::lround(heightPx * kStrokeShareOfHeight)));
        int baseline = 0;
        // Measured at font scale 1, so dividing the wanted pixel height by it gives the scale to
        // use. At 10 pixels per mm, a 2.6 mm text is 26 pixels high and gets strokes of 26 / 9,
        // rounded to 3.
        const double capital = cv::getTextSize("H", kFont, 1.0, thickness, &baseline).height;
        const double fontScale = heightPx / capital;
        const double width = cv::getTextSize(t.text, kFont, fontScale, thickness, &baseline).width;
        double x = t.anchor.x * _scale;
        if (t.align == PrintedText::Align::centre) x -= width / 2.0;
        if (t.align == PrintedText::Align::right) x -= width;
        // putText starts at the left end of the baseline, so half the height is added to make
        // anchor.y the middle of the capitals. Whole pixels here, as putText takes no fraction
        // bits.
        const cv::Point origin(static_cast<int>(std::lround(x)),
                               static_cast<int>(std::lround(t.anchor.y * _scale + heightPx / 2.0)));
        cv::putText(_image, t.text, origin, kFont, fontScale, colour, thickness, cv::LINE_AA);
    }

private:
    cv::Size axes(double widthMm, double heightMm) const {
        // Half lengths rather than positions, hence no half-pixel shift: 4 mm at 10 pixels per mm
        // gives 2 * 10 * 16 = 320.
        return {static_cast<int>(std::lround(widthMm / 2.0 * _scale * kSubpixelScale)),
                static_cast<int>(std::lround(heightMm / 2.0 * _scale * kSubpixelScale))};
    }

    // At least one pixel, so fine lines survive low resolutions: 0.2 mm at 2 pixels per mm would
    // round to 0.
    int stroke(double mm) const { return std::max(1, static_cast<int>(std::lround(mm * _scale))); }

    // OpenCV draws in pixel centres; the layout's pixel edges sit half a pixel before them.
    cv::Point subpixel(PointMm p) const {
        // At 10 pixels per mm, 3 mm gives (30 - 0.5) * 16 = 472.
        return {static_cast<int>(std::lround((p.x * _scale - 0.5) * kSubpixelScale)),
                static_cast<int>(std::lround((p.y * _scale - 0.5) * kSubpixelScale))};
    }

    double _scale;
    cv::Mat _image;
};

// The ink laid thinner: share 1 is the ink, 0 the paper.
cv::Scalar shadeOf(const cv::Scalar& ink, double share) {
    cv::Scalar shade;
    // Each channel moves from white towards the ink: an ink value of 55 at share 0.18 gives 255 -
    // 200 * 0.18 = 219.
    for (int c = 0; c < 3; ++c) shade[c] = 255.0 - (255.0 - ink[c]) * share;
    return shade;
}

}  // namespace

cv::Mat drawForm(const FormDesign& design, const FormLayout& layout, double dpi) {
    Page page(design, dpi);
    for (const RectMm& tint : layout.tints) page.fill(tint, shadeOf(design.ink, kTintShare));
    for (const RectMm& outline : layout.outlines) page.frame(outline, design.ink);
    for (const auto& [from, to] : layout.rules) page.line(from, to, design.ink);
    for (const PrintedText& text : layout.texts) page.text(text, design.ink);
    for (const RectMm& solid : layout.solids) page.fill(solid, kRegistrationInk);

    // A 4 mm high bubble gets 2.2 mm letters; one of 5 mm would get 2.75 and is held at 2.6.
    const double letterHeight = std::min(kMaxLetterHeightMm, layout.bubbleHeightMm * kLetterShareOfBubble);
    const cv::Scalar letterInk = shadeOf(design.ink, design.letterShade);
    const auto drawBubble = [&](const PrintedBubble& b) {
        // With shaded blocks the bubbles are white inside and stand out from the tint; with shaded
        // rows alone, the tint shows through.
        page.bubble(design.shape, b.centre, layout.bubbleWidthMm, layout.bubbleHeightMm, design.shadedBlocks,
                    design.ink);
        if (!b.label.empty()) page.text({b.centre, letterHeight, b.label}, letterInk);
    };
    for (const auto& question : layout.questions) std::for_each(question.begin(), question.end(), drawBubble);
    for (const auto& column : layout.studentDigits) std::for_each(column.begin(), column.end(), drawBubble);
    for (const auto& column : layout.nameLetters) std::for_each(column.begin(), column.end(), drawBubble);
    std::for_each(layout.booklet.begin(), layout.booklet.end(), drawBubble);
    // Solid ink takes the place of ring and letter here, as an ellipse whatever the design's
    // bubble shape.
    for (const PrintedBubble& b : layout.filledExamples) {
        page.fill(b.centre, layout.bubbleWidthMm, layout.bubbleHeightMm, design.ink);
    }
    for (const PrintedBubble& b : layout.crossedExamples) {
        drawBubble(b);
        const double dx = layout.bubbleWidthMm * kCrossShare;
        const double dy = layout.bubbleHeightMm * kCrossShare;
        page.line({b.centre.x - dx, b.centre.y - dy}, {b.centre.x + dx, b.centre.y + dy}, design.ink);
        page.line({b.centre.x - dx, b.centre.y + dy}, {b.centre.x + dx, b.centre.y - dy}, design.ink);
    }
    return page.take();
}

}  // namespace kavrix::foreign
