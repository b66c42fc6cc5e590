#include "omr_engine/layout_registration.h"

#include "omr_engine/bubble_candidates.h"
#include "omr_engine/homography_fit.h"
#include "omr_engine/lattice_direction.h"
#include "omr_engine/layout_file.h"
#include "omr_engine/middle_value.h"
#include "omr_engine/point_index.h"
#include "omr_engine/print_thumbnail.h"
#include "omr_engine/sheet_registration.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kavrix::engine {
namespace {

// A part of the page (mm) drawn on a canvas at `ppm` pixels per millimetre.
struct Canvas {
    cv::Point2f originMm;
    cv::Size size;
    double ppm = 1.0;

    cv::Matx33d canvasToMm() const { return {1.0 / ppm, 0, originMm.x, 0, 1.0 / ppm, originMm.y, 0, 0, 1}; }
};

cv::Mat warpCanvas(const cv::Mat& grey, const cv::Matx33d& mmToImage, const Canvas& canvas) {
    cv::Mat out;
    cv::warpPerspective(grey, out, cv::Mat(mmToImage * canvas.canvasToMm()), canvas.size,
                        cv::INTER_AREA | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
    return out;
}

cv::Size canvasSize(cv::Size2f mm, double ppm) {
    return {static_cast<int>(std::lround(mm.width * ppm)), static_cast<int>(std::lround(mm.height * ppm))};
}

float typicalRadiusMm(const SheetLayout& layout) {
    float sum = 0;
    for (const BubbleGrid& g : layout.grids) sum += g.radiusMm;
    return layout.grids.empty() ? 1.0f : sum / static_cast<float>(layout.grids.size());
}

std::vector<cv::Point2f> layoutBubbles(const SheetLayout& layout) {
    std::vector<cv::Point2f> all;
    for (const BubbleGrid& g : layout.grids) all.insert(all.end(), g.centresMm.begin(), g.centresMm.end());
    return all;
}

// The sheet's bubbles in millimetres of the outline's frame, and how its print measures.
struct SeenBubbles {
    std::vector<cv::Point2f> centresMm;
    PrintMeasure print;
};

// At most `count` of the points, spread over the list (grids are listed row by row).
std::vector<cv::Point2f> spreadSample(const std::vector<cv::Point2f>& points, size_t count) {
    if (points.size() <= count) return points;
    std::vector<cv::Point2f> sample;
    for (size_t i = 0; i < count; ++i) sample.push_back(points[i * points.size() / count]);
    return sample;
}

// The median distance from a bubble to its nearest neighbour across (or down): along the row within
// `tolerance` diameters, no farther than `maxPitch` diameters.
double medianPitch(const std::vector<cv::Point2f>& points, double diameter, bool across,
                   const LayoutRegistrationParameters& p) {
    std::vector<double> pitches;
    for (const cv::Point2f& a : spreadSample(points, p.pitchSamples)) {
        double nearest = p.maxPitchDiameters * diameter;
        bool found = false;
        for (const cv::Point2f& b : points) {
            const double along = across ? b.x - a.x : b.y - a.y, aside = across ? b.y - a.y : b.x - a.x;
            if (along > diameter * 0.5 && std::abs(aside) < p.neighbourTolerance * diameter && along < nearest) {
                nearest = along;
                found = true;
            }
        }
        if (found) pitches.push_back(nearest);
    }
    if (pitches.empty()) return 0.0;
    const double median = middleValue(pitches);
    // Candidate centres come from a coarse canvas, so single pitches fall on a few values apart by
    // several percent: their mean about the median measures the pitch finer than any one of them.
    double sum = 0;
    int near = 0;
    for (const double pitch : pitches)
        if (std::abs(pitch - median) <= p.pitchMeanBand * median) {
            sum += pitch;
            ++near;
        }
    return near ? sum / near : median;
}

// A frame of the image in millimetres of the layout's scale: `sizeMm` maps to the image by `toImage`.
struct Frame {
    cv::Matx33d toImage;
    cv::Size2f sizeMm;
};

SeenBubbles seenAround(const cv::Mat& grey, const SheetLayout& layout, const Frame& frame, double margin,
                       const LayoutRegistrationParameters& p) {
    const double ppm = p.radiusPixels / typicalRadiusMm(layout);
    const cv::Size2f size = frame.sizeMm;
    const cv::Point2f marginMm(static_cast<float>(size.width * margin), static_cast<float>(size.height * margin));
    const Canvas canvas{-marginMm, canvasSize({size.width + 2 * marginMm.x, size.height + 2 * marginMm.y}, ppm), ppm};
    const BubbleCandidates candidates = findBubbleCandidates(warpCanvas(grey, frame.toImage, canvas));
    SeenBubbles seen;
    seen.print.diameterMm = candidates.diameter / ppm;
    for (const BubbleCandidate& c : candidates.nodes)
        seen.centresMm.emplace_back(static_cast<float>(c.centre.x / ppm) + canvas.originMm.x,
                                    static_cast<float>(c.centre.y / ppm) + canvas.originMm.y);
    seen.print.pitchAcrossMm = medianPitch(seen.centresMm, seen.print.diameterMm, true, p);
    seen.print.pitchDownMm = medianPitch(seen.centresMm, seen.print.diameterMm, false, p);
    return seen;
}

// The scales along each axis (about the page origin) and the shift under which most of the
// layout's bubbles meet bubbles of the sheet: every pair votes for the shift it implies. The two
// scales differ where the outlines differ in shape (a scan's frame against a photo's paper).
struct AxisFit {
    double scaleX = 1.0, scaleY = 1.0;
    cv::Point2f shift;
    int votes = 0;
};

// The best few distinct fits: the strongest peak of each scale and shape and the next ones after
// it, strongest first. A lattice also lies on another lattice of the sheet (a name grid's letters)
// with nearly as many votes, so more than the top peak is tried.
std::vector<AxisFit> voteAxisFits(const std::vector<cv::Point2f>& layoutMm, const std::vector<cv::Point2f>& seenMm,
                                  cv::Point2d baseScale, double diameterMm, const LayoutRegistrationParameters& p) {
    std::vector<AxisFit> peaks;
    if (layoutMm.empty() || seenMm.empty()) return peaks;
    const std::vector<cv::Point2f> voters = spreadSample(layoutMm, p.maxVoters);
    const float cell = static_cast<float>(p.voteCell * diameterMm);
    const cv::Rect2f seenBox = cv::boundingRect(seenMm), layoutBox = cv::boundingRect(voters);
    const int apart = static_cast<int>(std::ceil(p.distinctShiftDiameters * diameterMm / cell));
    cv::Mat votes, pooled;
    for (const double shareX : p.scales)
        for (const double shareY : p.scales) {
            const double sx = baseScale.x * shareX, sy = baseScale.y * shareY;
            // Shifts range from the seen box's left minus the scaled layout's right, and so on.
            const float x0 = seenBox.x - static_cast<float>(sx) * (layoutBox.x + layoutBox.width);
            const float y0 = seenBox.y - static_cast<float>(sy) * (layoutBox.y + layoutBox.height);
            const int cols = static_cast<int>((seenBox.width + sx * layoutBox.width) / cell) + 3;
            const int rows = static_cast<int>((seenBox.height + sy * layoutBox.height) / cell) + 3;
            votes = cv::Mat::zeros(rows, cols, CV_32S);
            for (const cv::Point2f& b : voters)
                for (const cv::Point2f& s : seenMm) {
                    const int cx = static_cast<int>((s.x - sx * b.x - x0) / cell) + 1;
                    const int cy = static_cast<int>((s.y - sy * b.y - y0) / cell) + 1;
                    if (cx >= 0 && cy >= 0 && cx < cols && cy < rows) ++votes.at<int>(cy, cx);
                }
            // A shift near a cell's border splits its votes: count each cell with its neighbours.
            cv::boxFilter(votes, pooled, CV_32S, {2, 2}, {-1, -1}, false, cv::BORDER_CONSTANT);
            for (int k = 0; k < p.peaksPerScale; ++k) {
                double top = 0;
                cv::Point at;
                cv::minMaxLoc(pooled, nullptr, &top, nullptr, &at);
                if (top <= 0) break;
                // The 2 x 2 pool at `at` covers cells at-1 .. at: its middle is the cells' corner.
                peaks.push_back(
                    {sx,
                     sy,
                     {x0 + (static_cast<float>(at.x) - 1) * cell, y0 + (static_cast<float>(at.y) - 1) * cell},
                     static_cast<int>(top)});
                cv::rectangle(pooled, {at.x - apart, at.y - apart, 2 * apart + 1, 2 * apart + 1}, cv::Scalar(0),
                              cv::FILLED);
            }
        }
    std::sort(peaks.begin(), peaks.end(), [](const AxisFit& a, const AxisFit& b) { return a.votes > b.votes; });
    // A peak near a stronger one (a neighbouring scale of the same fit) adds nothing.
    std::vector<AxisFit> distinct;
    const float near = static_cast<float>(p.distinctShiftDiameters * diameterMm);
    for (const AxisFit& peak : peaks) {
        const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](const AxisFit& d) {
            return std::abs(d.shift.x - peak.shift.x) < near && std::abs(d.shift.y - peak.shift.y) < near;
        });
        if (!seen) distinct.push_back(peak);
        if (distinct.size() >= static_cast<size_t>(p.hypotheses)) break;
    }
    return distinct;
}

// For each predicted bubble, the nearest seen bubble within `reach`, or -1.
std::vector<int> nearestSeen(const std::vector<cv::Point2f>& predicted, const PointIndex& seen, float reach) {
    std::vector<int> match(predicted.size(), -1);
    for (size_t i = 0; i < predicted.size(); ++i) match[i] = seen.nearest(predicted[i], reach);
    return match;
}

std::vector<cv::Point2f> mapAll(const cv::Matx33d& t, const std::vector<cv::Point2f>& points) {
    std::vector<cv::Point2f> out;
    out.reserve(points.size());
    for (const cv::Point2f& p : points) out.push_back(mapPoint(t, p));
    return out;
}

// A fit of the layout on the frame the outline gives: the map to the frame and, per layout bubble, its match.
struct Attempt {
    cv::Matx33d mmToEstimate;               // layout mm -> frame mm
    std::vector<int> matches;               // per layout bubble, its seen bubble or -1
    std::vector<cv::Point2f> gridShiftsMm;  // per grid, layout mm, where it was put on its own bubbles
};

// A fit that folds the page, or makes a side of it much longer or shorter than the voted scale
// makes it, has matched a few bubbles by collapsing the page onto them.
bool plausibleFit(const cv::Matx33d& fitted, const AxisFit& voted, cv::Size2f pageMm,
                  const LayoutRegistrationParameters& p) {
    const float w = pageMm.width, h = pageMm.height;
    const std::vector<cv::Point2f> page = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const std::vector<cv::Point2f> mapped = mapAll(fitted, page);
    if (!cv::isContourConvex(mapped) || cv::contourArea(mapped, true) <= 0) return false;
    for (size_t i = 0; i < 4; ++i) {
        const cv::Point2f a = mapped[i] - mapped[(i + 1) % 4];
        const double printed = i % 2 == 0 ? w * voted.scaleX : h * voted.scaleY;
        const double ratio = std::hypot(a.x, a.y) / printed;
        if (ratio < 1.0 / p.maxSideStretch || ratio > p.maxSideStretch) return false;
    }
    return true;
}

// The homography of all pairs, refitted without those it leaves farther than `tolerance` from
// their match: a few bubbles matched to a neighbour must not bend the page.
std::optional<cv::Matx33d> fitWithoutOutliers(std::vector<cv::Point2f> from, std::vector<cv::Point2f> to,
                                              double tolerance, int rounds, size_t maxPairs) {
    // A few hundred pairs spread over the page tell the perspective as well as thousands, at a
    // fraction of the fit's cost (pairs come grid by grid, row by row).
    if (from.size() > maxPairs) {
        std::vector<cv::Point2f> sampledFrom, sampledTo;
        for (size_t i = 0; i < maxPairs; ++i) {
            sampledFrom.push_back(from[i * from.size() / maxPairs]);
            sampledTo.push_back(to[i * to.size() / maxPairs]);
        }
        from = std::move(sampledFrom);
        to = std::move(sampledTo);
    }
    std::optional<cv::Matx33d> fit = fitHomography(from, to);
    for (int round = 0; fit && round < rounds; ++round) {
        std::vector<cv::Point2f> keptFrom, keptTo;
        for (size_t i = 0; i < from.size(); ++i)
            if (cv::norm(mapPoint(*fit, from[i]) - to[i]) <= tolerance) {
                keptFrom.push_back(from[i]);
                keptTo.push_back(to[i]);
            }
        constexpr size_t minPairs = 8;
        if (keptFrom.size() == from.size() || keptFrom.size() < minPairs) break;
        from = std::move(keptFrom);
        to = std::move(keptTo);
        fit = fitHomography(from, to);
    }
    return fit;
}

// The layout's and the sheet's bubbles of each match.
struct Pairs {
    std::vector<cv::Point2f> from, to;
};

Pairs pairsOf(const std::vector<int>& matches, const std::vector<cv::Point2f>& layoutMm,
              const std::vector<cv::Point2f>& seenMm) {
    Pairs pairs;
    for (size_t i = 0; i < layoutMm.size(); ++i)
        if (matches[i] >= 0) {
            pairs.from.push_back(layoutMm[i]);
            pairs.to.push_back(seenMm[static_cast<size_t>(matches[i])]);
        }
    return pairs;
}

// Whether the points spread over at least `share` of the layout's bubbles along each axis.
bool spanPage(const std::vector<cv::Point2f>& points, const cv::Rect2f& layoutBox, double share) {
    if (points.empty()) return false;
    const cv::Rect2f box = cv::boundingRect(points);
    return box.width >= share * layoutBox.width && box.height >= share * layoutBox.height;
}

Attempt fitFrom(const cv::Matx33d& start, const AxisFit& voted, const std::vector<cv::Point2f>& layoutMm,
                const PointIndex& seen, cv::Size2f pageMm, double diameterMm, const LayoutRegistrationParameters& p) {
    const std::vector<cv::Point2f>& seenMm = seen.points();
    Attempt attempt;
    attempt.mmToEstimate = start;
    constexpr size_t minPairs = 8;
    // The perspective from every matched bubble, matched again under each new fit.
    for (const double distance : p.passDistances) {
        attempt.matches =
            nearestSeen(mapAll(attempt.mmToEstimate, layoutMm), seen, static_cast<float>(distance * diameterMm));
        const Pairs pairs = pairsOf(attempt.matches, layoutMm, seenMm);
        if (pairs.from.size() < minPairs) break;
        const std::optional<cv::Matx33d> fitted = fitWithoutOutliers(
            pairs.from, pairs.to, p.fitShare * distance * diameterMm, p.outlierRounds, p.maxFitPairs);
        if (!fitted || !plausibleFit(*fitted, voted, pageMm, p)) break;
        attempt.mmToEstimate = *fitted;
    }
    attempt.matches =
        nearestSeen(mapAll(attempt.mmToEstimate, layoutMm), seen, static_cast<float>(p.matchDistance * diameterMm));
    // Matches within a band of the page leave its perspective a guess that may throw the grids far
    // from them off their bubbles: those are looked for where an affine map of the matches puts
    // them, and the page is refitted to all.
    Pairs pairs = pairsOf(attempt.matches, layoutMm, seenMm);
    if (pairs.from.size() < minPairs || spanPage(pairs.from, cv::boundingRect(layoutMm), p.minPerspectiveSpan))
        return attempt;
    const std::optional<cv::Matx33d> affine = fitAffine(pairs.from, pairs.to);
    if (!affine) return attempt;
    const std::vector<int> beyond =
        nearestSeen(mapAll(*affine, layoutMm), seen, static_cast<float>(p.passDistances.front() * diameterMm));
    for (size_t i = 0; i < layoutMm.size(); ++i)
        if (attempt.matches[i] < 0 && beyond[i] >= 0) {
            pairs.from.push_back(layoutMm[i]);
            pairs.to.push_back(seenMm[static_cast<size_t>(beyond[i])]);
        }
    const std::optional<cv::Matx33d> grown = fitWithoutOutliers(
        pairs.from, pairs.to, p.fitShare * p.passDistances.front() * diameterMm, p.outlierRounds, SIZE_MAX);
    if (!grown || !plausibleFit(*grown, voted, pageMm, p)) return attempt;
    Attempt regrown{
        *grown, nearestSeen(mapAll(*grown, layoutMm), seen, static_cast<float>(p.matchDistance * diameterMm)), {}};
    const auto count = [](const std::vector<int>& m) {
        return std::count_if(m.begin(), m.end(), [](int i) { return i >= 0; });
    };
    return count(regrown.matches) > count(attempt.matches) ? regrown : attempt;
}

// One pitch of the layout's largest grid down, up, right and left (layout mm): a lattice matches
// itself shifted by a pitch but for one line. None where the largest grid is a single line.
std::vector<cv::Point2f> pitchSteps(const SheetLayout& layout) {
    const auto largest = std::max_element(
        layout.grids.begin(), layout.grids.end(),
        [](const BubbleGrid& a, const BubbleGrid& b) { return a.centresMm.size() < b.centresMm.size(); });
    if (largest == layout.grids.end() || largest->rows < 2 || largest->columns < 2) return {};
    const cv::Point2f down = largest->centre(1, 0) - largest->centre(0, 0),
                      across = largest->centre(0, 1) - largest->centre(0, 0);
    return {down, -down, across, -across};
}

cv::Matx33d shiftedBy(cv::Point2f stepMm) { return {1, 0, stepMm.x, 0, 1, stepMm.y, 0, 0, 1}; }

// Where the fits start: the voted page, then the page one row or one column away, so the vote
// may land a pitch off where the learned page's own photo bent its rows.
std::vector<cv::Matx33d> fitStarts(const AxisFit& voted, const SheetLayout& layout) {
    const cv::Matx33d vote(voted.scaleX, 0, voted.shift.x, 0, voted.scaleY, voted.shift.y, 0, 0, 1);
    std::vector<cv::Matx33d> starts = {vote};
    for (const cv::Point2f step : pitchSteps(layout)) starts.push_back(vote * shiftedBy(step));
    return starts;
}

double distance(cv::Point2f a, cv::Point2f b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The paper outline as a rectangle of its own proportions and of the learned page's area, turned
// `quarterTurns` on it: the sheet's bubbles stay round on it whatever part of the paper the form
// fills (a small print on a large page, a scan's frame), so the candidate finder sees them.
Frame outlineFrame(const SheetLayout& layout, const PaperGuess& paper, int quarterTurns) {
    std::vector<cv::Point2f> image(paper.corners.begin(), paper.corners.end());
    std::rotate(image.begin(), image.begin() + quarterTurns, image.end());
    const double across = (distance(image[0], image[1]) + distance(image[3], image[2])) / 2;
    const double down = (distance(image[0], image[3]) + distance(image[1], image[2])) / 2;
    const double area = static_cast<double>(layout.pageMm.width) * layout.pageMm.height;
    const double aspect = down > 0 ? across / down : 1.0;
    const auto w = static_cast<float>(std::sqrt(area * aspect)), h = static_cast<float>(std::sqrt(area / aspect));
    const std::vector<cv::Point2f> frame = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    return {cv::Matx33d(cv::getPerspectiveTransform(frame, image)), {w, h}};
}

// Whether the sheet prints bubbles one and two pitches beyond a side of the grid, along most of
// that side: the layout then lies on a larger lattice of another form (a name grid's letters, say).
// One line alone is not enough: round digits of the question numbers beside a block look like
// bubbles one pitch away.
bool continued(const BubbleGrid& grid, const PointIndex& seenMm, const cv::Matx33d& mmToEstimate, double diameterMm,
               const LayoutRegistrationParameters& p) {
    if (grid.rows < 2 || grid.columns < 2) return false;
    const cv::Point2f down = grid.centre(1, 0) - grid.centre(0, 0), across = grid.centre(0, 1) - grid.centre(0, 0);
    const float reach = static_cast<float>(p.matchDistance * diameterMm);
    const auto lineSeen = [&](const std::vector<cv::Point2f>& side, cv::Point2f step) {
        std::vector<cv::Point2f> line;
        for (const cv::Point2f& c : side) line.push_back(mapPoint(mmToEstimate, c + step));
        const std::vector<int> found = nearestSeen(line, seenMm, reach);
        const auto seen = std::count_if(found.begin(), found.end(), [](int m) { return m >= 0; });
        return static_cast<double>(seen) >= p.continuedSideShare * static_cast<double>(side.size());
    };
    const auto sideContinues = [&](const std::vector<cv::Point2f>& side, cv::Point2f outward) {
        return lineSeen(side, outward) && lineSeen(side, outward * 2.0f);
    };
    std::vector<cv::Point2f> top, bottom, left, right;
    for (int c = 0; c < grid.columns; ++c) {
        top.push_back(grid.centre(0, c));
        bottom.push_back(grid.centre(grid.rows - 1, c));
    }
    for (int r = 0; r < grid.rows; ++r) {
        left.push_back(grid.centre(r, 0));
        right.push_back(grid.centre(r, grid.columns - 1));
    }
    return sideContinues(top, -down) || sideContinues(bottom, down) || sideContinues(left, -across) ||
           sideContinues(right, across);
}

double continuedGridShare(const SheetLayout& layout, const PointIndex& seenMm, const cv::Matx33d& mmToEstimate,
                          double diameterMm, const LayoutRegistrationParameters& p) {
    // Answer blocks only: identity grids of real forms stand side by side (a name grid beside
    // the number's), an answer block's rows end where the next block's numbers begin.
    int blocks = 0, continuedBlocks = 0;
    for (const BubbleGrid& g : layout.grids) {
        if (g.kind != GridKind::answers) continue;
        ++blocks;
        if (continued(g, seenMm, mmToEstimate, diameterMm, p)) ++continuedBlocks;
    }
    return blocks ? static_cast<double>(continuedBlocks) / blocks : 0.0;
}

// How well the registered layout explains the sheet.
LayoutPlacement judge(const SheetLayout& layout, const PointIndex& seen, const Attempt& attempt, double diameterMm,
                      const LayoutRegistrationParameters& p) {
    LayoutPlacement placement;
    placement.weakestGridShare = layout.grids.empty() ? 0.0 : 1.0;
    size_t matched = 0, index = 0, smallMatched = 0, smallBubbles = 0;
    std::vector<bool> used(seen.points().size(), false);
    const auto weakest = [&](size_t found, size_t of, double required) {
        if (of == 0) return;
        const double share = static_cast<double>(found) / static_cast<double>(of);
        placement.weakestGridShare = std::min(placement.weakestGridShare, share);
        placement.everyGridHeld = placement.everyGridHeld && share >= required;
    };
    for (const BubbleGrid& grid : layout.grids) {
        size_t gridMatched = 0;
        // Each seen bubble counts once: a fit that lays many of the layout's on one is no match.
        for (size_t k = 0; k < grid.centresMm.size(); ++k, ++index)
            if (const int m = attempt.matches[index]; m >= 0 && !used[static_cast<size_t>(m)]) {
                ++gridMatched;
                used[static_cast<size_t>(m)] = true;
            }
        matched += gridMatched;
        // A grid of a few bubbles (a booklet row, a question laid across) loses its share to one
        // mark or one letter inside a bubble: such grids are judged together.
        if (grid.centresMm.size() < p.minJudgedGridBubbles) {
            smallMatched += gridMatched;
            smallBubbles += grid.centresMm.size();
        } else {
            // A digit or letter inside each ring of an identity grid hides more of its bubbles
            // from the finder than plain answer rings; a grid the sheet lacks still matches next
            // to none.
            weakest(gridMatched, grid.centresMm.size(),
                    grid.kind == GridKind::answers ? p.minGridShare : p.minIdentityGridShare);
        }
    }
    if (smallBubbles >= p.minJudgedGridBubbles) weakest(smallMatched, smallBubbles, p.minGridShare);
    placement.matchedShare = index ? static_cast<double>(matched) / index : 0.0;
    placement.continuedShare = continuedGridShare(layout, seen, attempt.mmToEstimate, diameterMm, p);
    return placement;
}

bool accepted(const LayoutPlacement& placement, const LayoutRegistrationParameters& p) {
    return placement.matchedShare >= p.minMatchedShare && placement.everyGridHeld &&
           placement.continuedShare <= p.maxContinuedShare;
}

bool sure(const LayoutPlacement& placement, const LayoutRegistrationParameters& p) {
    return accepted(placement, p) && placement.matchedShare >= p.sureMatchedShare &&
           placement.printAgreement >= p.surePrintAgreement && placement.pitchLead >= p.minPitchLead;
}

bool better(const LayoutPlacement& a, const LayoutPlacement& b, const LayoutRegistrationParameters& p) {
    if (accepted(a, p) != accepted(b, p)) return accepted(a, p);
    if (!accepted(a, p)) return a.matchedShare > b.matchedShare;
    return a.matchedShare + p.printWeight * a.printAgreement > b.matchedShare + p.printWeight * b.printAgreement;
}

// The learned page's scale along each side of the sheet's frame: the pitches' ratios, or the
// bubbles' size where a pitch is unknown, or 1.
cv::Point2d pageScale(const PrintMeasure& seen, const PrintMeasure& learned) {
    const double bySize = learned.diameterMm > 0 && seen.diameterMm > 0 ? seen.diameterMm / learned.diameterMm : 1.0;
    const auto ratio = [&](double s, double l) { return s > 0 && l > 0 ? s / l : bySize; };
    return {ratio(seen.pitchAcrossMm, learned.pitchAcrossMm), ratio(seen.pitchDownMm, learned.pitchDownMm)};
}

// Where the learned sheet kept no print, the bubbles alone decide.
double agreementWithLearned(const cv::Mat& grey, const SheetLayout& layout, const LayoutReference& learned,
                            const cv::Matx33d& mmToImage) {
    if (learned.printInk.empty()) return 1.0;
    const PrintThumbnail seen = printThumbnail(grey, layout, mmToImage);
    return printAgreement({learned.printInk, seen.mask}, seen);
}

// Everything one frame of the sheet gives the fits on it.
struct FrameFit {
    const cv::Mat& grey;
    const LayoutReference& learned;
    cv::Matx33d frameToImage;
    const SheetLayout& layout;
    const std::vector<cv::Point2f>& layoutMm;
    const PointIndex& seen;
    double diameterMm;
    const LayoutRegistrationParameters& p;
};

struct JudgedAttempt {
    Attempt attempt;
    LayoutPlacement placement;
};

// How many of the points have a seen bubble within `reach`.
long seenNear(const std::vector<cv::Point2f>& points, const PointIndex& seen, float reach) {
    long n = 0;
    for (const cv::Point2f& p : points) n += seen.nearest(p, reach) >= 0 ? 1 : 0;
    return n;
}

std::vector<cv::Point2f> shiftedPoints(const std::vector<cv::Point2f>& points, cv::Point2f by) {
    std::vector<cv::Point2f> out = points;
    for (cv::Point2f& p : out) p += by;
    return out;
}

// Grids the fit lays a row or a column off their rings, refitted: a plane's perspective fitted
// mostly to other grids may bend a digit grid far from them, or the blocks of a page's curled half,
// onto their own lattice a pitch off, where they match all but one line and read other answers. Each
// grid whose bubbles a pitch away match half a line more is paired there, and the page is refitted
// to every pair while that matches more. An answer block is not moved where the lattice goes on
// beyond it (another form's longer blocks).
Attempt withGridsOnTheirRows(Attempt attempt, const AxisFit& voted, const FrameFit& f) {
    const std::vector<cv::Point2f>& seenMm = f.seen.points();
    const auto reach = static_cast<float>(f.p.matchDistance * f.diameterMm);
    const auto matchedCount = [](const std::vector<int>& m) {
        return std::count_if(m.begin(), m.end(), [](int i) { return i >= 0; });
    };
    for (int round = 0; round < f.p.gridPitchRounds; ++round) {
        Pairs pairs;
        bool moved = false;
        for (const BubbleGrid& grid : f.layout.grids) {
            cv::Point2f best(0, 0);
            long bestCount = seenNear(mapAll(attempt.mmToEstimate, grid.centresMm), f.seen, reach);
            std::vector<std::pair<cv::Point2f, int>> steps;  // a pitch, and the bubbles of the line it loses
            if (grid.rows >= 2) {
                const cv::Point2f down = grid.centre(1, 0) - grid.centre(0, 0);
                steps.push_back({down, grid.columns});
                steps.push_back({-down, grid.columns});
            }
            if (grid.columns >= 2) {
                const cv::Point2f across = grid.centre(0, 1) - grid.centre(0, 0);
                steps.push_back({across, grid.rows});
                steps.push_back({-across, grid.rows});
            }
            const long base = bestCount;
            for (const auto& [step, line] : steps) {
                const long n =
                    seenNear(mapAll(attempt.mmToEstimate, shiftedPoints(grid.centresMm, step)), f.seen, reach);
                // An answer block moved onto a lattice that goes on beyond it lies on another
                // form's longer blocks, not on its own rows.
                if (n > bestCount && n >= base + f.p.minPitchLead * line &&
                    (grid.kind != GridKind::answers ||
                     !continued(grid, f.seen, attempt.mmToEstimate * shiftedBy(step), f.diameterMm, f.p))) {
                    best = step;
                    bestCount = n;
                }
            }
            moved = moved || best != cv::Point2f(0, 0);
            for (const cv::Point2f& c : grid.centresMm)
                if (const int m = f.seen.nearest(mapPoint(attempt.mmToEstimate, c + best), reach); m >= 0) {
                    pairs.from.push_back(c);
                    pairs.to.push_back(seenMm[static_cast<size_t>(m)]);
                }
        }
        if (!moved) break;
        const std::optional<cv::Matx33d> refit = fitWithoutOutliers(
            pairs.from, pairs.to, f.p.fitShare * f.p.passDistances.front() * f.diameterMm, f.p.outlierRounds, SIZE_MAX);
        if (!refit || !plausibleFit(*refit, voted, f.layout.pageMm, f.p)) break;
        Attempt next{*refit, nearestSeen(mapAll(*refit, f.layoutMm), f.seen, reach), {}};
        if (matchedCount(next.matches) <= matchedCount(attempt.matches)) break;
        attempt = std::move(next);
    }
    return attempt;
}

// Each grid moved onto its own bubbles: one plane's perspective does not follow a page that curls
// or bends, so a grid far from most bubbles may lie off its rings by more than the match allows.
// A grid's shift is the median of its bubbles' offsets seen within `gridShiftReach` diameters,
// taken where enough of them are seen to tell it.
Attempt onOwnBubbles(Attempt attempt, const FrameFit& f) {
    const cv::Matx33d back = attempt.mmToEstimate.inv();
    const std::vector<cv::Point2f>& seenMm = f.seen.points();
    const auto reach = static_cast<float>(f.p.gridShiftReach * f.diameterMm);
    const auto matchReach = static_cast<float>(f.p.matchDistance * f.diameterMm);
    size_t begin = 0;
    attempt.gridShiftsMm.assign(f.layout.grids.size(), {0, 0});
    for (size_t g = 0; g < f.layout.grids.size(); ++g) {
        const std::vector<cv::Point2f>& centres = f.layout.grids[g].centresMm;
        std::vector<float> dx, dy;
        for (const cv::Point2f& c : centres)
            if (const int m = f.seen.nearest(mapPoint(attempt.mmToEstimate, c), reach); m >= 0) {
                const cv::Point2f offset = mapPoint(back, seenMm[static_cast<size_t>(m)]) - c;
                dx.push_back(offset.x);
                dy.push_back(offset.y);
            }
        if (dx.size() >= f.p.minGridShiftBubbles &&
            static_cast<double>(dx.size()) >= f.p.minGridShiftShare * static_cast<double>(centres.size())) {
            const cv::Point2f shift(middleValue(dx), middleValue(dy));
            attempt.gridShiftsMm[g] = shift;
            for (size_t k = 0; k < centres.size(); ++k)
                attempt.matches[begin + k] =
                    f.seen.nearest(mapPoint(attempt.mmToEstimate, centres[k] + shift), matchReach);
        }
        begin += centres.size();
    }
    return attempt;
}

JudgedAttempt fitAndJudge(const cv::Matx33d& start, const AxisFit& voted, const FrameFit& f) {
    const Attempt attempt = onOwnBubbles(
        withGridsOnTheirRows(fitFrom(start, voted, f.layoutMm, f.seen, f.layout.pageMm, f.diameterMm, f.p), voted, f),
        f);
    return {attempt, judge(f.layout, f.seen, attempt, f.diameterMm, f.p)};
}

// The fit moved a pitch at a time while that matches more bubbles: a vote a few rows off
// climbs to the page's rows.
JudgedAttempt climbed(JudgedAttempt fit, const AxisFit& voted, const FrameFit& f) {
    if (fit.placement.matchedShare < f.p.climbFromShare) return fit;
    const std::vector<cv::Point2f> steps = pitchSteps(f.layout);
    const auto reach = static_cast<float>(f.p.passDistances.front() * f.diameterMm);
    for (int moves = 0; moves < f.p.maxClimbPitches; ++moves) {
        bool moved = false;
        // Only a shift that already matches more as it stands is refitted: a fit on the page's
        // rows loses a line to every shift.
        const long here = seenNear(mapAll(fit.attempt.mmToEstimate, f.layoutMm), f.seen, reach);
        for (const cv::Point2f step : steps) {
            const cv::Matx33d shifted = fit.attempt.mmToEstimate * shiftedBy(step);
            if (seenNear(mapAll(shifted, f.layoutMm), f.seen, reach) <= here) continue;
            JudgedAttempt next = fitAndJudge(shifted, voted, f);
            if (next.placement.matchedShare > fit.placement.matchedShare) {
                fit = std::move(next);
                moved = true;
                break;
            }
        }
        if (!moved) break;
    }
    return fit;
}

// Bubbles of the layout's lines (rows for a step down, columns across) one pitch shifts off.
double lineBubbles(const SheetLayout& layout, cv::Point2f step) {
    double count = 0;
    for (const BubbleGrid& g : layout.grids) count += std::abs(step.y) > std::abs(step.x) ? g.columns : g.rows;
    return count;
}

// By how many of the lines a shift of one pitch loses the fit beats its best such shift
// (1: a line's bubbles all lost; 0: a pitch off matches as well). A shift whose print agrees
// clearly less than the fit's is no rival: a form printing bubble-like marks beyond its grids
// (letters over the columns, a longer lattice) is told by its print. The shifted fits are not
// refitted: one refitted may slide back onto the fit itself.
double pitchLead(const Attempt& fit, const LayoutPlacement& placement, const FrameFit& f) {
    const double total = static_cast<double>(f.layoutMm.size());
    double lead = 1.0;
    for (const cv::Point2f step : pitchSteps(f.layout)) {
        Attempt shifted{fit.mmToEstimate * shiftedBy(step), {}, {}};
        shifted.matches = nearestSeen(mapAll(shifted.mmToEstimate, f.layoutMm), f.seen,
                                      static_cast<float>(f.p.matchDistance * f.diameterMm));
        const double rival = judge(f.layout, f.seen, shifted, f.diameterMm, f.p).matchedShare;
        const double stepLead = (placement.matchedShare - rival) * total / lineBubbles(f.layout, step);
        if (stepLead >= f.p.minPitchLead) continue;
        const double rivalPrint =
            agreementWithLearned(f.grey, f.layout, f.learned, f.frameToImage * shifted.mmToEstimate);
        if (rivalPrint > placement.printAgreement - f.p.minPrintLead) lead = std::min(lead, stepLead);
    }
    return lead;
}

// The frame turned `degrees` about its centre: its axes run along the lattice's rows and columns.
Frame turnedFrame(const Frame& frame, double degrees) {
    const double a = degrees * CV_PI / 180, c = std::cos(a), s = std::sin(a);
    const double cx = frame.sizeMm.width / 2.0, cy = frame.sizeMm.height / 2.0;
    const cv::Matx33d turn(c, -s, cx - (c * cx - s * cy), s, c, cy - (s * cx + c * cy), 0, 0, 1);
    return {frame.toImage * turn, frame.sizeMm};
}

// The share of each side the bubbles must also be looked for beyond the turned frame so that it
// covers the frame as it was.
double turnedMargin(cv::Size2f sizeMm, double degrees) {
    const double a = std::abs(degrees) * CV_PI / 180, w = sizeMm.width, h = sizeMm.height;
    const double across = (w * std::cos(a) + h * std::sin(a) - w) / (2 * w);
    const double down = (w * std::sin(a) + h * std::cos(a) - h) / (2 * h);
    return std::max(across, down);
}

// The sheet as the outline frames it turned `quarterTurns`: the frame (turned with the bubbles'
// rows), the bubbles seen on it and the strongest votes for the layout's place.
struct FrameView {
    Frame frame;
    SeenBubbles seen;
    std::vector<AxisFit> votes;

    int topVotes() const { return votes.empty() ? 0 : votes.front().votes; }
};

FrameView viewOf(const cv::Mat& grey, const SheetLayout& layout, const LayoutReference& learned,
                 const PaperGuess& paper, int quarterTurns, const std::vector<cv::Point2f>& layoutMm,
                 const LayoutRegistrationParameters& p) {
    FrameView view{outlineFrame(layout, paper, quarterTurns), {}, {}};
    view.seen = seenAround(grey, layout, view.frame, p.searchMargin, p);
    // The shift and scale are voted for along the frame's axes: where the bubbles' rows run
    // turned on it (an outline that was not the paper's), the frame is turned with them.
    const double tilt = latticeDirectionDegrees(view.seen.centresMm, view.seen.print.diameterMm);
    if (std::abs(tilt) >= p.minFrameTiltDegrees) {
        view.frame = turnedFrame(view.frame, tilt);
        view.seen = seenAround(grey, layout, view.frame, p.searchMargin + turnedMargin(view.frame.sizeMm, tilt), p);
    }
    if (view.seen.print.diameterMm > 0 && !layoutMm.empty())
        view.votes = voteAxisFits(layoutMm, view.seen.centresMm, pageScale(view.seen.print, learned.print),
                                  view.seen.print.diameterMm, p);
    return view;
}

// The best placement of the layout on the page as the view frames it.
LayoutPlacement placeOnView(const cv::Mat& grey, const SheetLayout& layout, const LayoutReference& learned,
                            const FrameView& view, const std::vector<cv::Point2f>& layoutMm,
                            const LayoutRegistrationParameters& p) {
    LayoutPlacement best;
    best.matchedShare = -1;
    const double diameterMm = view.seen.print.diameterMm;
    if (view.votes.empty()) return best;
    const PointIndex index(view.seen.centresMm, static_cast<float>(diameterMm));
    const FrameFit f{grey, learned, view.frame.toImage, layout, layoutMm, index, diameterMm, p};
    std::optional<std::pair<JudgedAttempt, AxisFit>> chosen;
    // The fits are searched on a sample of their pairs; the one chosen reads the sheet and is
    // refitted to every pair it matches (a grid's far corner depends on them).
    const auto polished = [&] {
        if (!chosen || !accepted(best, p)) return best;
        const auto& [fit, voted] = *chosen;
        const Pairs pairs = pairsOf(fit.attempt.matches, layoutMm, index.points());
        const std::optional<cv::Matx33d> refit = fitWithoutOutliers(
            pairs.from, pairs.to, p.fitShare * p.passDistances.back() * diameterMm, p.outlierRounds, SIZE_MAX);
        if (!refit || !plausibleFit(*refit, voted, layout.pageMm, p)) return best;
        Attempt all{
            *refit, nearestSeen(mapAll(*refit, layoutMm), index, static_cast<float>(p.matchDistance * diameterMm)), {}};
        all = onOwnBubbles(std::move(all), f);
        LayoutPlacement out = best;
        out.mmToImage = view.frame.toImage * all.mmToEstimate;
        out.gridShiftsMm = all.gridShiftsMm;
        return out;
    };
    for (const AxisFit& voted : view.votes) {
        for (const cv::Matx33d& start : fitStarts(voted, layout)) {
            const JudgedAttempt fit = climbed(fitAndJudge(start, voted, f), voted, f);
            LayoutPlacement placement = fit.placement;
            placement.mmToImage = view.frame.toImage * fit.attempt.mmToEstimate;
            placement.gridShiftsMm = fit.attempt.gridShiftsMm;
            if (accepted(placement, p)) {
                placement.printAgreement = agreementWithLearned(grey, layout, learned, placement.mmToImage);
                placement.pitchLead = pitchLead(fit.attempt, placement, f);
            }
            if (better(placement, best, p)) {
                best = placement;
                chosen.emplace(fit, voted);
            }
            if (sure(best, p)) return polished();
        }
    }
    return polished();
}

// A grid's rings may escape the page's finder, whose scale and ink the page as a whole sets:
// identity rings smaller than the answers', or packed so close down a column that a blurred photo
// joins them; a block's rings in drop-out ink or under a shadow. Where the fit `mmToFrame` puts
// such a grid, its bubbles are looked for again on a canvas of that grid alone at its own scale;
// the centres come back in the frame's millimetres.
std::vector<cv::Point2f> gridBubblesAtOwnScale(const cv::Mat& grey, const BubbleGrid& grid,
                                               const cv::Matx33d& mmToFrame, const cv::Matx33d& frameToImage,
                                               cv::Size2f pageMm, const LayoutRegistrationParameters& p) {
    const cv::Rect2f box = cv::boundingRect(grid.centresMm);
    const auto margin = static_cast<float>(p.ownScaleMarginRadii * grid.radiusMm);
    const double ppm = p.ownScaleRadiusPixels / grid.radiusMm;
    const Canvas canvas{
        {box.x - margin, box.y - margin}, canvasSize({box.width + 2 * margin, box.height + 2 * margin}, ppm), ppm};
    // The threshold window keeps the width it has on the whole page at this scale.
    BubbleCandidateParameters finder;
    const double canvasLongSide = std::max(canvas.size.width, canvas.size.height);
    finder.thresholdWindowFraction *= std::max(pageMm.width, pageMm.height) * ppm / canvasLongSide;
    const cv::Mat warped = warpCanvas(grey, frameToImage * mmToFrame, canvas);
    BubbleCandidates found;
    for (const double offset : p.ownScaleInkOffsets) {
        finder.thresholdOffset = offset;
        BubbleCandidates f = findBubbleCandidates(warped, finder);
        if (f.nodes.size() > found.nodes.size()) found = std::move(f);
    }
    std::vector<cv::Point2f> centres;
    for (const BubbleCandidate& c : found.nodes)
        centres.push_back(mapPoint(mmToFrame, cv::Point2f(static_cast<float>(c.centre.x / ppm) + canvas.originMm.x,
                                                          static_cast<float>(c.centre.y / ppm) + canvas.originMm.y)));
    return centres;
}

// The view with the bubbles of every grid the placement finds short of its rings looked for again
// at the grid's own scale, or nothing where none is short or none is found.
std::optional<FrameView> withShortGridsLookedFor(const cv::Mat& grey, const SheetLayout& layout, const FrameView& view,
                                                 const LayoutPlacement& placement,
                                                 const LayoutRegistrationParameters& p) {
    if (placement.matchedShare < p.climbFromShare) return std::nullopt;
    const double diameterMm = view.seen.print.diameterMm;
    const auto reach = static_cast<float>(p.matchDistance * diameterMm);
    const cv::Matx33d mmToFrame = view.frame.toImage.inv() * placement.mmToImage;
    FrameView again = view;
    bool added = false;
    for (size_t g = 0; g < layout.grids.size(); ++g) {
        const BubbleGrid& grid = layout.grids[g];
        if (grid.centresMm.empty()) continue;
        const cv::Point2f shift = g < placement.gridShiftsMm.size() ? placement.gridShiftsMm[g] : cv::Point2f();
        const PointIndex seen(again.seen.centresMm, static_cast<float>(diameterMm));
        const long held = seenNear(mapAll(mmToFrame, shiftedPoints(grid.centresMm, shift)), seen, reach);
        if (static_cast<double>(held) >= p.minGridShare * static_cast<double>(grid.centresMm.size())) continue;
        for (const cv::Point2f& c : gridBubblesAtOwnScale(grey, grid, mmToFrame, view.frame.toImage, layout.pageMm, p))
            if (seen.nearest(c, reach) < 0) {
                again.seen.centresMm.push_back(c);
                added = true;
            }
    }
    if (!added) return std::nullopt;
    return again;
}

// The layout's half turn about its bubbles' middle, where that turn lays every bubble on another
// (a strip of rows of one length, a symmetric grid): such a lattice fits the page turned round
// exactly as well, and only the print can tell its top.
std::optional<cv::Matx33d> halfTurnOntoItself(const std::vector<cv::Point2f>& layoutMm, float toleranceMm) {
    if (layoutMm.empty()) return std::nullopt;
    const cv::Rect2f box = cv::boundingRect(layoutMm);
    const cv::Point2f middle(box.x + box.width / 2, box.y + box.height / 2);
    const PointIndex bubbles(layoutMm, toleranceMm);
    for (const cv::Point2f& point : layoutMm)
        if (bubbles.nearest(2.0f * middle - point, toleranceMm) < 0) return std::nullopt;
    return cv::Matx33d(-1, 0, 2.0 * middle.x, 0, -1, 2.0 * middle.y, 0, 0, 1);
}

// The print's agreement with the learned sheet's beside the bubbles only (their box and
// `topBandDiameters` around it): the question numbers and headings printed next to the rows. The
// page beyond them is where a fit to a small lattice guesses the perspective, and a photo's table
// or a name written differs from sheet to sheet.
double agreementBesideBubbles(const cv::Mat& grey, const SheetLayout& layout, const LayoutReference& learned,
                              const std::vector<cv::Point2f>& layoutMm, const cv::Matx33d& mmToImage,
                              const LayoutRegistrationParameters& p) {
    if (learned.printInk.empty()) return 0.0;
    PrintThumbnail seen = printThumbnail(grey, layout, mmToImage);
    const double ppm = seen.ink.cols / static_cast<double>(layout.pageMm.width);
    const double band = p.topBandDiameters * 2.0 * typicalRadiusMm(layout);
    const cv::Rect2f box = cv::boundingRect(layoutMm);
    const cv::Rect beside(cv::Point(static_cast<int>((box.x - band) * ppm), static_cast<int>((box.y - band) * ppm)),
                          cv::Point(static_cast<int>(std::ceil((box.br().x + band) * ppm)),
                                    static_cast<int>(std::ceil((box.br().y + band) * ppm))));
    cv::Mat only = cv::Mat::zeros(seen.mask.size(), CV_8U);
    only(beside & cv::Rect({0, 0}, only.size())).setTo(255);
    cv::bitwise_and(seen.mask, only, seen.mask);
    return printAgreement({learned.printInk, seen.mask}, seen);
}

// A lattice that turns onto itself fits the page and its half turn alike: the print beside the
// bubbles decides which end is the top (the placement is turned round where its half turn agrees
// clearly more). Where it does not tell them apart, the top is a guess and every answer is left to
// a person rather than read from the wrong end. Answers whether the top is a guess.
bool settleTop(const cv::Mat& grey, const SheetLayout& layout, const LayoutReference& learned, LayoutPlacement& best,
               const std::vector<cv::Point2f>& layoutMm, const LayoutRegistrationParameters& p) {
    const auto halfTurn =
        halfTurnOntoItself(layoutMm, static_cast<float>(p.halfTurnToleranceRadii) * typicalRadiusMm(layout));
    if (!halfTurn) return false;
    const cv::Matx33d turned = best.mmToImage * *halfTurn;
    const double asPlaced = agreementBesideBubbles(grey, layout, learned, layoutMm, best.mmToImage, p);
    const double turnedRound = agreementBesideBubbles(grey, layout, learned, layoutMm, turned, p);
    if (turnedRound - asPlaced >= p.minPrintLead) {
        best.mmToImage = turned;
        // Each grid's own shift was measured on the other end of the page.
        std::fill(best.gridShiftsMm.begin(), best.gridShiftsMm.end(), cv::Point2f(0, 0));
    }
    return std::abs(turnedRound - asPlaced) < p.minPrintLead;
}

}  // namespace

PrintMeasure measurePrint(const cv::Mat& grey, const SheetLayout& layout, const cv::Matx33d& mmToImage,
                          const LayoutRegistrationParameters& p) {
    return seenAround(grey, layout, {mmToImage, layout.pageMm}, 0.0, p).print;
}

Outcome<LayoutPlacement> registerToLayout(const cv::Mat& grey, const SheetLayout& layout,
                                          const LayoutReference& learned, const PaperGuess& paper,
                                          const LayoutRegistrationParameters& p) {
    LayoutPlacement best;
    best.matchedShare = -1;
    best.printAgreement = -1;
    // Each quarter turn of the outline's frame is tried, the one whose bubbles vote most strongly
    // for the layout's place first. The page as it lies is tried alone first where its votes are
    // strong: most sheets lie as the outline frames them. A lattice of bubbles often fits the
    // page turned round, or a row off, nearly as well as it lies: the print around the bubbles
    // (text, lines, codes) tells which fit is the page's.
    const std::vector<cv::Point2f> layoutMm = layoutBubbles(layout);
    const double voters = static_cast<double>(std::min(layoutMm.size(), p.maxVoters));
    std::vector<FrameView> views = {viewOf(grey, layout, learned, paper, 0, layoutMm, p)};
    const bool asItLies = views.front().topVotes() >= p.asItLiesVoteShare * voters;
    const auto addTurned = [&] {
        for (const int quarterTurns : {2, 1, 3})
            views.push_back(viewOf(grey, layout, learned, paper, quarterTurns, layoutMm, p));
        std::stable_sort(views.begin() + (asItLies ? 1 : 0), views.end(),
                         [](const FrameView& a, const FrameView& b) { return a.topVotes() > b.topVotes(); });
    };
    if (!asItLies) addTurned();
    for (size_t i = 0; i < views.size(); ++i) {
        // Once a turn is accepted with its print, a turn whose bubbles vote far less for the layout
        // is not the page's. (A lattice turned round may vote more than the page as it lies: only
        // the print tells them apart.)
        const int strongest = std::max_element(views.begin(), views.end(), [](const FrameView& a, const FrameView& b) {
                                  return a.topVotes() < b.topVotes();
                              })->topVotes();
        if (accepted(best, p) && best.printAgreement >= p.minPrintAgreement &&
            views[i].topVotes() < p.minTurnVoteShare * strongest)
            continue;
        LayoutPlacement placement = placeOnView(grey, layout, learned, views[i], layoutMm, p);
        if (!accepted(placement, p) || placement.weakestGridShare < p.minGridShare)
            if (const std::optional<FrameView> again = withShortGridsLookedFor(grey, layout, views[i], placement, p)) {
                LayoutPlacement second = placeOnView(grey, layout, learned, *again, layoutMm, p);
                if (better(second, placement, p)) placement = second;
            }
        if (better(placement, best, p)) best = placement;
        // Print this alike is the page as it lies: other turns are not tried.
        if (accepted(best, p) && best.printAgreement >= p.surePrintAgreement) break;
        if (views.size() == 1) addTurned();
    }
    const std::string figures = "bubbles matched " + std::to_string(best.matchedShare) + ", weakest grid " +
                                std::to_string(best.weakestGridShare) + ", continued grids " +
                                std::to_string(best.continuedShare) + ", print agreement " +
                                std::to_string(best.printAgreement) + ", lead over a pitch off " +
                                std::to_string(best.pitchLead);
    if (!accepted(best, p))
        return EngineFailure{status::layoutMismatch,
                             "Kağıt seçilen form tanımına uymuyor: tanımdaki kabarcıklar kağıtta bulunamadı", figures};
    if (best.printAgreement < p.minPrintAgreement)
        return EngineFailure{
            status::layoutMismatch,
            "Kağıt seçilen form tanımına uymuyor: kabarcıkların çevresindeki baskı tanımdakinden farklı", figures};
    const bool topGuessed = settleTop(grey, layout, learned, best, layoutMm, p);
    best.doubtful = best.pitchLead < p.minPitchLead || topGuessed;
    return best;
}

}  // namespace kavrix::engine
