/*
 * Turns a flat, marked sheet into an imitation scan or photo whose paper corners are known
 * exactly. A condition selects a profile of ranges, and the scan or photo path draws its values
 * from them. Each path first fixes the geometry, derives both the corners and the pixel warp from
 * it, and then adds light or contrast, blur and noise, which leave the corners where they are. All
 * draws come from the caller's one generator, so adding, removing or moving a draw changes
 * everything drawn after it. The sheet must be 8-bit BGR.
 */
#include "corpus_maker/capture_simulator.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "omr_forms/units.h"

namespace kavrix::corpus {

namespace {

// Bounds for draw(); low must not exceed high, as the standard uniform distribution requires.
struct Range {
    double low;
    double high;
};

struct ScanProfile {
    // One of the two is picked with equal chance; repeat a value to favour it.
    std::array<double, 2> dpis;
    double maxRotationDeg;
    double maxScaleDeviation;
    Range marginMm;  // scanner bed around the paper, each side
    Range lidLevel;  // grey of the scanner lid around the paper
    Range contrast;
    Range brightness;  // grey levels added
    Range blurSigmaPx;
    Range noiseSigma;  // grey levels
    Range jpegQuality;
    double pngShare;
    double greyShare;
};

constexpr ScanProfile kScan{.dpis = {300.0, 200.0},
                            .maxRotationDeg = 2.0,
                            .maxScaleDeviation = 0.01,
                            .marginMm = {1.0, 4.0},
                            .lidLevel = {215.0, 245.0},
                            .contrast = {0.92, 1.02},
                            .brightness = {-6.0, 8.0},
                            .blurSigmaPx = {0.0, 0.6},
                            .noiseSigma = {1.0, 3.0},
                            .jpegQuality = {80.0, 95.0},
                            .pngShare = 0.25,
                            .greyShare = 0.5};
constexpr ScanProfile kHardScan{.dpis = {200.0, 150.0},
                                .maxRotationDeg = 5.0,
                                .maxScaleDeviation = 0.03,
                                .marginMm = {0.5, 6.0},
                                .lidLevel = {190.0, 240.0},
                                .contrast = {0.8, 1.0},
                                .brightness = {-20.0, 10.0},
                                .blurSigmaPx = {0.4, 1.2},
                                .noiseSigma = {3.0, 7.0},
                                .jpegQuality = {55.0, 75.0},
                                .pngShare = 0.1,
                                .greyShare = 0.5};

struct PhotoProfile {
    double maxTiltDeg;  // paper plane against the sensor
    double maxRollDeg;  // turn in the image plane
    Range megapixels;
    // An upper target: framePaper() goes below it when the paper would become too wide for the
    // frame.
    Range paperShare;    // paper height over image height
    Range lightFalloff;  // darkening from the bright to the dark side
    Range shadowDepth;
    Range blurSigmaPx;
    Range noiseSigma;
    Range jpegQuality;
    double exifShare;  // photos stored sideways or upside down with an orientation tag
};

constexpr PhotoProfile kPhoto{.maxTiltDeg = 20.0,
                              .maxRollDeg = 8.0,
                              .megapixels = {8.0, 12.0},
                              .paperShare = {0.7, 0.9},
                              .lightFalloff = {0.1, 0.3},
                              .shadowDepth = {0.15, 0.35},
                              .blurSigmaPx = {0.0, 1.5},
                              .noiseSigma = {2.0, 5.0},
                              .jpegQuality = {70.0, 90.0},
                              .exifShare = 0.3};
constexpr PhotoProfile kHardPhoto{.maxTiltDeg = 30.0,
                                  .maxRollDeg = 15.0,
                                  .megapixels = {5.0, 12.0},
                                  .paperShare = {0.55, 0.85},
                                  .lightFalloff = {0.3, 0.5},
                                  .shadowDepth = {0.35, 0.55},
                                  .blurSigmaPx = {0.8, 2.5},
                                  .noiseSigma = {4.0, 9.0},
                                  .jpegQuality = {55.0, 70.0},
                                  .exifShare = 0.3};

constexpr double kHardScanShare = 0.5;
constexpr double kPhotoAspect = 4.0 / 3.0;  // portrait phone photo: height over width
constexpr double kMegapixel = 1e6;
// Camera distance over the paper's diagonal: about a phone's 26 mm lens held to frame the page.
constexpr double kCameraDistanceDiagonals = 1.2;
// Leaves at least 5% of the frame width free, so the paper's position always has a valid range to
// be drawn from.
constexpr double kMaxPaperWidthShare = 0.95;
constexpr double kBlurThresholdPx = 0.3;  // below this a blur changes nothing visible
// Must stay larger than the window: the difference, 768 - 512 = 256, is the largest offset a
// window can take in each direction.
constexpr int kNoiseTilePx = 768;
constexpr int kNoiseWindowPx = 512;
// Light and background are smooth; they are drawn small and enlarged.
constexpr int kFieldDivisor = 16;
constexpr double kFieldSoftnessPx = 3.0;
constexpr Range kShadowRadiusShare{0.25, 0.6};
constexpr Range kWarmTint{0.9, 1.0};
// Blue, green, red order, so {60, 95, 140} is a brown.
const cv::Scalar kSurfaces[] = {{60, 95, 140}, {120, 120, 118}, {40, 40, 45}, {170, 180, 190}, {90, 70, 50}};
constexpr double kSurfaceGrain = 18.0;  // grey levels of the blotches
constexpr int kExifHalfTurn = 3;
// The names give the turn a viewer applies to the stored pixels to show them upright: tag 6 needs
// a quarter turn clockwise, 8 one counter-clockwise and 3 a half turn.
constexpr int kExifNeedsClockwise = 6;
constexpr int kExifNeedsCounterClockwise = 8;

// A fresh distribution for each call keeps no state between draws; the result depends on the
// generator and the range alone.
double draw(std::mt19937& random, Range range) {
    return std::uniform_real_distribution<double>(range.low, range.high)(random);
}
double symmetric(std::mt19937& random, double limit) { return draw(random, {-limit, limit}); }
bool chance(std::mt19937& random, double share) { return std::bernoulli_distribution(share)(random); }
double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

std::array<cv::Point2d, 4> sheetCorners(const cv::Mat& sheet) {
    const double w = sheet.cols;
    const double h = sheet.rows;
    return {{{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}}};
}

// OpenCV maps pixel centres; corners are pixel edges, half a pixel away.
std::vector<cv::Point2f> asCentres(const std::array<cv::Point2d, 4>& corners) {
    // The first pixel's top-left edge (0, 0) becomes (-0.5, -0.5), because OpenCV puts (0, 0) at
    // that pixel's centre.
    std::vector<cv::Point2f> points;
    for (const cv::Point2d& p : corners)
        points.emplace_back(static_cast<float>(p.x - 0.5), static_cast<float>(p.y - 0.5));
    return points;
}

void blurSoftly(cv::Mat& image, double sigma) {
    // The empty size lets OpenCV derive the kernel from sigma. Skipping small sigmas also avoids a
    // sigma of 0, which together with an empty size is not a valid request.
    if (sigma >= kBlurThresholdPx) cv::GaussianBlur(image, image, cv::Size(), sigma);
}

// Sensor noise from the sheet's own generator, so a seed gives the same pixels. Drawing a
// normal value for every pixel of a 12-megapixel photo takes longer than all the rest of the
// capture, so one tile of noise is drawn and windows of it at random offsets cover the image.
void addSensorNoise(cv::Mat& image, double sigma, std::mt19937& random) {
    // Two 32-bit draws form the 64-bit seed of OpenCV's own generator, which fills the tile in one
    // call.
    cv::RNG rng(static_cast<uint64_t>(random()) << 32 | random());
    // Signed 16-bit, since half of the noise is negative and would be cut to 0 in an 8-bit tile.
    // The channel count follows the image, so colour images get separate noise in each channel.
    cv::Mat tile(kNoiseTilePx, kNoiseTilePx, CV_16SC(image.channels()));
    rng.fill(tile, cv::RNG::NORMAL, 0.0, sigma);
    std::uniform_int_distribution<int> offset(0, kNoiseTilePx - kNoiseWindowPx);
    for (int y = 0; y < image.rows; y += kNoiseWindowPx) {
        for (int x = 0; x < image.cols; x += kNoiseWindowPx) {
            // Windows at the right and bottom edges are cut to what is left: a width of 1300 gives
            // windows of 512, 512 and 276.
            const cv::Rect window(x, y, std::min(kNoiseWindowPx, image.cols - x),
                                  std::min(kNoiseWindowPx, image.rows - y));
            const cv::Mat noise = tile(cv::Rect(offset(random), offset(random), window.width, window.height));
            // A header onto the image's own pixels, so the sum below lands in the image itself.
            cv::Mat target = image(window);
            // The inputs differ in depth, so the output type must be named. The sum saturates to 8
            // bits: 250 + 9 gives 255 and does not wrap round.
            cv::add(target, noise, target, cv::noArray(), image.type());
        }
    }
}

// Builds a flatbed scan: resize and turn the sheet, lay it on a bed with margins, then degrade the
// pixels. The corners go through the same matrix and shift as the pixels, so a change to one must
// be made to the other.
Capture scan(const cv::Mat& sheet, double sheetDpi, const ScanProfile& profile, std::mt19937& random) {
    Capture capture;
    capture.kind = CaptureKind::scan;
    capture.dpi = profile.dpis[std::uniform_int_distribution<std::size_t>(0, profile.dpis.size() - 1)(random)];
    // For a 300 dpi sheet scanned at 200 dpi with a deviation of 0.01 the factor lies between 0.66
    // and about 0.673. The reported dpi stays the nominal 200.
    const double scale = capture.dpi / sheetDpi * (1.0 + symmetric(random, profile.maxScaleDeviation));
    const double angle = symmetric(random, profile.maxRotationDeg);
    // Turning about the origin leaves the matrix's translation column at zero, so the corner loop
    // below needs just the 2x2 part.
    cv::Mat transform = cv::getRotationMatrix2D(cv::Point2f(0.0f, 0.0f), angle, scale);

    // Place the turned paper on the bed with a margin on every side.
    std::array<cv::Point2d, 4> corners = sheetCorners(sheet);
    for (cv::Point2d& p : corners) {
        p = {transform.at<double>(0, 0) * p.x + transform.at<double>(0, 1) * p.y,
             transform.at<double>(1, 0) * p.x + transform.at<double>(1, 1) * p.y};
    }
    // A turned corner can land at negative coordinates, so the bounding box is needed to move the
    // paper into the image.
    const auto [minX, maxX] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const auto [minY, maxY] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    const double pxPerMm = forms::pixelsPerMm(capture.dpi);
    const double left = draw(random, profile.marginMm) * pxPerMm;
    const double top = draw(random, profile.marginMm) * pxPerMm;
    // Rounding up keeps the right and bottom margins from losing a fraction of a pixel.
    const cv::Size size(static_cast<int>(std::ceil(maxX - minX + left + draw(random, profile.marginMm) * pxPerMm)),
                        static_cast<int>(std::ceil(maxY - minY + top + draw(random, profile.marginMm) * pxPerMm)));
    // Brings the leftmost corner to x = left and the topmost to y = top.
    const cv::Point2d shift(left - minX, top - minY);
    for (cv::Point2d& p : corners) p += shift;
    capture.paperCorners = corners;

    // The same map for pixel centres: x' + 0.5 = A (x + 0.5) + shift.
    cv::Mat centres = transform.clone();
    // With no rotation, a scale of 2/3 and a shift of 10, the column is 10 - 0.5 + 0.333 = 9.833.
    // Using the plain shift would put the pixels a fraction of a pixel away from the reported
    // corners.
    for (int row = 0; row < 2; ++row) {
        centres.at<double>(row, 2) =
            (row == 0 ? shift.x : shift.y) - 0.5 + 0.5 * (transform.at<double>(row, 0) + transform.at<double>(row, 1));
    }
    const double lid = draw(random, profile.lidLevel);
    // The matrix maps sheet to scan; OpenCV inverts it itself. Every output pixel that falls
    // outside the sheet takes the lid's grey.
    cv::warpAffine(sheet, capture.image, centres, size, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar::all(lid));
    // Type -1 keeps the 8-bit depth. Each value becomes value * contrast + brightness, cut to
    // 0..255, so 250 * 1.02 + 8 = 263 ends as 255. The lid is changed along with the paper.
    capture.image.convertTo(capture.image, -1, draw(random, profile.contrast), draw(random, profile.brightness));
    blurSoftly(capture.image, draw(random, profile.blurSigmaPx));
    // Scanners write PNG in grey: a colour PNG of a noisy page is large and slow to write.
    capture.png = chance(random, profile.pngShare);
    // A PNG skips the second draw, so the two formats use different amounts of the random sequence
    // from here on.
    if (capture.png || chance(random, profile.greyShare))
        cv::cvtColor(capture.image, capture.image, cv::COLOR_BGR2GRAY);
    // Comes after the blur, which would smooth the noise away, and after the grey conversion,
    // which would average the channels' noise and weaken it.
    addSensorNoise(capture.image, draw(random, profile.noiseSigma), random);
    // Drawn for a PNG too, where captureDetailsJson() writes null in its place.
    capture.jpegQuality = static_cast<int>(std::lround(draw(random, profile.jpegQuality)));
    return capture;
}

// Paper corners seen by a pinhole camera looking at the tilted, rolled paper; unit focal length.
std::array<cv::Point2d, 4> projectedPaper(cv::Size2d paper, const PhotoProfile& profile, std::mt19937& random) {
    const double tilt = radians(draw(random, {0.0, profile.maxTiltDeg}));
    const double axisAngle = draw(random, {0.0, 2.0 * std::numbers::pi});
    const double roll = radians(symmetric(random, profile.maxRollDeg));
    cv::Mat tiltRotation;
    // A rotation vector points along its axis and its length is the angle in radians. This axis
    // lies in the paper plane, so the turn brings one side of the paper nearer and moves the other
    // away.
    cv::Rodrigues(cv::Vec3d(std::cos(axisAngle), std::sin(axisAngle), 0.0) * tilt, tiltRotation);
    cv::Mat rollRotation;
    cv::Rodrigues(cv::Vec3d(0.0, 0.0, roll), rollRotation);
    // The right-hand factor acts first: the paper is tilted, then rolled about the viewing axis,
    // so the roll does not alter the tilt angle.
    const cv::Matx33d rotation(cv::Mat(rollRotation * tiltRotation));
    // Must exceed the depth any corner can gain towards the camera. A corner is half a diagonal
    // from the centre, so a 30 degree tilt moves it by at most 0.5 * sin 30 = 0.25 diagonals,
    // leaving 1.2 - 0.25 = 0.95 to divide by.
    const double distance = kCameraDistanceDiagonals * std::hypot(paper.width, paper.height);

    std::array<cv::Point2d, 4> projected;
    const cv::Point2d half(paper.width / 2.0, paper.height / 2.0);
    // Same corner order as sheetCorners(); the homography pairs the two lists by index.
    const cv::Point2d flat[] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    for (std::size_t i = 0; i < projected.size(); ++i) {
        const cv::Vec3d p = rotation * cv::Vec3d(flat[i].x, flat[i].y, 0.0);
        projected[i] = {p[0] / (distance + p[2]), p[1] / (distance + p[2])};
    }
    return projected;
}

// Scales and moves the projected quad into the frame at the chosen size.
std::array<cv::Point2d, 4> framePaper(std::array<cv::Point2d, 4> quad, cv::Size frame, double paperShare,
                                      std::mt19937& random) {
    const auto [minX, maxX] = std::minmax({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    const auto [minY, maxY] = std::minmax({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    // The tighter limit wins. In a 3000 x 4000 frame with a share of 0.9, a square bounding box
    // could be 3600 high but just 0.95 * 3000 = 2850 wide, so it becomes 2850 on both sides.
    const double scale =
        std::min(paperShare * frame.height / (maxY - minY), kMaxPaperWidthShare * frame.width / (maxX - minX));
    const double spareX = frame.width - (maxX - minX) * scale;
    const double spareY = frame.height - (maxY - minY) * scale;
    // Neither spare is negative while paperShare stays at or below 1, so the whole quad lies
    // inside the frame wherever it is placed.
    const cv::Point2d origin(draw(random, {0.0, spareX}), draw(random, {0.0, spareY}));
    for (cv::Point2d& p : quad) p = origin + (p - cv::Point2d(minX, minY)) * scale;
    return quad;
}

// A table, a desk or a cloth: one colour with a soft blotchy texture.
cv::Mat background(cv::Size size, std::mt19937& random) {
    const cv::Scalar base = kSurfaces[std::uniform_int_distribution<std::size_t>(0, std::size(kSurfaces) - 1)(random)];
    cv::Mat small(size / kFieldDivisor, CV_8UC3, base);
    // Noise at a sixteenth of the size becomes soft blotches about 16 pixels across when enlarged.
    addSensorNoise(small, kSurfaceGrain, random);
    cv::Mat large;
    // Names the full size instead of a factor, because the integer division above may have dropped
    // a remainder.
    cv::resize(small, large, size, 0.0, 0.0, cv::INTER_LINEAR);
    return large;
}

// Per-pixel light, 0..255 per channel: a falloff across the sheet, one soft shadow and the
// warm tint of indoor light.
cv::Mat lightField(cv::Size size, const PhotoProfile& profile, std::mt19937& random) {
    const cv::Size small = size / kFieldDivisor;
    cv::Mat gain(small, CV_32FC1);
    const double direction = draw(random, {0.0, 2.0 * std::numbers::pi});
    const cv::Point2d along(std::cos(direction), std::sin(direction));
    const double falloff = draw(random, profile.lightFalloff);
    // Span is the frame's extent along the light direction and offset its lowest projection, so t
    // runs from 0 to 1 for every direction. With direction (-1, 0) and a width of 150, span is 150
    // and offset -150: x = 0 gives t = 1, and x = 149 gives nearly 0.
    const double span = std::abs(along.x) * small.width + std::abs(along.y) * small.height;
    const double offset = std::min(0.0, along.x * small.width) + std::min(0.0, along.y * small.height);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            const double t = (along.x * x + along.y * y - offset) / span;
            gain.at<float>(y, x) = static_cast<float>(1.0 - falloff * t);
        }
    }
    cv::Mat shadow = cv::Mat::zeros(small, CV_32FC1);
    const cv::Point centre(static_cast<int>(draw(random, {0.0, static_cast<double>(small.width)})),
                           static_cast<int>(draw(random, {0.0, static_cast<double>(small.height)})));
    const cv::Size axes(static_cast<int>(draw(random, kShadowRadiusShare) * small.width),
                        static_cast<int>(draw(random, kShadowRadiusShare) * small.height));
    // The centre lies in the frame but the ellipse may reach past its edge, where it is clipped.
    cv::ellipse(shadow, centre, axes, draw(random, {0.0, 180.0}), 0.0, 360.0, draw(random, profile.shadowDepth),
                cv::FILLED);
    // Sigma is in reduced pixels: 3 here is about 48 pixels in the finished photo.
    cv::GaussianBlur(shadow, shadow, cv::Size(), kFieldSoftnessPx);
    // Shadow and falloff multiply, so the gain stays above zero: the darkest of kPhoto is 0.7 *
    // 0.65 = 0.455, before the tint.
    gain = gain.mul(1.0 - shadow);
    // The first channel is blue; lowering it alone gives the warm tint.
    const cv::Mat channels[] = {gain * draw(random, kWarmTint), gain, gain};
    cv::Mat tinted;
    cv::merge(channels, std::size(channels), tinted);
    cv::Mat gain8;
    tinted.convertTo(gain8, CV_8UC3, 255.0);
    cv::Mat large;
    cv::resize(gain8, large, size, 0.0, 0.0, cv::INTER_LINEAR);
    return large;
}

Capture photo(const cv::Mat& sheet, const PhotoProfile& profile, std::mt19937& random) {
    Capture capture;
    capture.kind = CaptureKind::photo;
    const double pixels = draw(random, profile.megapixels) * kMegapixel;
    // Solves width * (width * 4/3) = pixels: 12 megapixels give 3000 x 4000.
    const int width = static_cast<int>(std::lround(std::sqrt(pixels / kPhotoAspect)));
    const cv::Size frame(width, static_cast<int>(std::lround(width * kPhotoAspect)));

    const std::array<cv::Point2d, 4> quad =
        framePaper(projectedPaper(cv::Size2d(sheet.cols, sheet.rows), profile, random), frame,
                   draw(random, profile.paperShare), random);
    capture.paperCorners = quad;
    // Four corner pairs fix the perspective map completely. Both sides are shifted to pixel
    // centres, while paperCorners keeps the edge coordinates.
    const cv::Mat homography = cv::getPerspectiveTransform(asCentres(sheetCorners(sheet)), asCentres(quad));

    // Has to be in place before the warp, which leaves pixels outside the paper untouched. It must
    // also have exactly the frame's size and the sheet's type, or the warp would allocate a new
    // image and lose the background.
    capture.image = background(frame, random);
    cv::warpPerspective(sheet, capture.image, homography, frame, cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
    // Applied after the warp so that one light falls on paper and table alike. A field value of
    // 255 keeps a pixel; 128 turns 200 into about 100.
    cv::multiply(capture.image, lightField(frame, profile, random), capture.image, 1.0 / 255.0);
    blurSoftly(capture.image, draw(random, profile.blurSigmaPx));
    addSensorNoise(capture.image, draw(random, profile.noiseSigma), random);
    capture.jpegQuality = static_cast<int>(std::lround(draw(random, profile.jpegQuality)));
    // Just the tag is chosen here. Image and corners stay upright, so the corners need no turning.
    if (chance(random, profile.exifShare)) {
        // Tag 6 is listed twice, which gives it half of the turned photos and the other two a
        // quarter each.
        const int orientations[] = {kExifNeedsClockwise, kExifNeedsClockwise, kExifNeedsCounterClockwise,
                                    kExifHalfTurn};
        capture.exifOrientation =
            orientations[std::uniform_int_distribution<std::size_t>(0, std::size(orientations) - 1)(random)];
    }
    return capture;
}

}  // namespace

Capture simulateCapture(const cv::Mat& sheet, double sheetDpi, CaptureCondition condition, std::mt19937& random) {
    switch (condition) {
        case CaptureCondition::scan:
            return scan(sheet, sheetDpi, kScan, random);
        case CaptureCondition::photo:
            return photo(sheet, kPhoto, random);
        case CaptureCondition::hard:
            // One draw picks the kind before any other value, so hard captures mix scans and
            // photos.
            return chance(random, kHardScanShare) ? scan(sheet, sheetDpi, kHardScan, random)
                                                  : photo(sheet, kHardPhoto, random);
    }
    // Reached just by a value outside the enumeration, which is treated as an ordinary scan.
    return scan(sheet, sheetDpi, kScan, random);
}

}  // namespace kavrix::corpus
