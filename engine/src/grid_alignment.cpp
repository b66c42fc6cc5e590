#include "omr_engine/grid_alignment.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace kavrix::engine {
namespace {

// Scores are kept as whole sums of darkness: a circle's mean is its sum over 9 pixels times its
// samples, and every circle has the same number of samples, so comparing sums compares means.
constexpr int boxPixels = 9;
// A ring counts twice against the inside and outside circles it is compared with.
constexpr int ringWeight = 2;
constexpr int sideWeight = -1;

// The darkness (255 - grey) summed over the 3 x 3 pixels around each pixel; 0 where the 3 x 3
// box leaves the image, and 0 outside it.
class BoxSums {
public:
    explicit BoxSums(const cv::Mat& flat) {
        cv::Mat darkness;
        cv::subtract(cv::Scalar(255), flat, darkness);
        cv::boxFilter(darkness, _sums, CV_16U, {3, 3}, {-1, -1}, false, cv::BORDER_CONSTANT);
        if (_sums.rows < 3 || _sums.cols < 3) {
            _sums.setTo(0);
            return;
        }
        _sums.row(0).setTo(0);
        _sums.row(_sums.rows - 1).setTo(0);
        _sums.col(0).setTo(0);
        _sums.col(_sums.cols - 1).setTo(0);
    }

    int at(int x, int y) const {
        if (x < 0 || y < 0 || x >= _sums.cols || y >= _sums.rows) return 0;
        return _sums.at<uint16_t>(y, x);
    }
    bool holds(cv::Rect area) const { return (area & cv::Rect(0, 0, _sums.cols, _sums.rows)) == area; }
    const uint16_t* row(int y) const { return _sums.ptr<uint16_t>(y); }
    const cv::Mat& image() const { return _sums; }

private:
    cv::Mat _sums;
};

// Offsets (pixels from a bubble's centre) that count with the same weight.
struct Taps {
    int weight;
    std::vector<cv::Point> offsets;
};

struct Circles {
    std::vector<cv::Point> inside;  // the inside circle alone, for how dark a bubble's middle is
    std::vector<Taps> ringFit;      // ring against the circles inside and outside it, equal offsets merged
    int samples = 0;                // per circle
    int reach = 0;                  // the farthest tap from the centre, pixels
};

std::vector<cv::Point> circle(double radius, int samples) {
    std::vector<cv::Point> points;
    for (int i = 0; i < samples; ++i) {
        const double angle = 2.0 * CV_PI * (i + 0.5) / samples;
        points.emplace_back(static_cast<int>(std::lround(radius * std::cos(angle))),
                            static_cast<int>(std::lround(radius * std::sin(angle))));
    }
    return points;
}

Circles circlesFor(double radius, const GridAlignmentParameters& p) {
    Circles c;
    c.samples = p.samplesPerCircle;
    c.inside = circle(p.insideRadius * radius, p.samplesPerCircle);
    auto lessPoint = [](cv::Point a, cv::Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    std::map<cv::Point, int, decltype(lessPoint)> weights(lessPoint);
    for (const cv::Point& o : circle(radius, p.samplesPerCircle)) weights[o] += ringWeight;
    for (const cv::Point& o : c.inside) weights[o] += sideWeight;
    for (const cv::Point& o : circle(p.outsideRadius * radius, p.samplesPerCircle)) weights[o] += sideWeight;
    std::map<int, std::vector<cv::Point>> byWeight;
    for (const auto& [offset, weight] : weights) {
        if (weight == 0) continue;
        byWeight[weight].push_back(offset);
        c.reach = std::max({c.reach, std::abs(offset.x), std::abs(offset.y)});
    }
    for (auto& [weight, offsets] : byWeight) c.ringFit.push_back({weight, std::move(offsets)});
    return c;
}

long sumOn(const BoxSums& sums, cv::Point centre, const std::vector<cv::Point>& offsets) {
    long sum = 0;
    for (const cv::Point& o : offsets) sum += sums.at(centre.x + o.x, centre.y + o.y);
    return sum;
}

// How much darker the rings are than the paper beside them, summed over the bubbles.
long ringFit(const BoxSums& sums, const std::vector<cv::Point>& centres, const Circles& c, cv::Point shift) {
    long score = 0;
    for (const Taps& taps : c.ringFit) {
        long sum = 0;
        for (const cv::Point& centre : centres)
            for (const cv::Point& o : taps.offsets) sum += sums.at(centre.x + shift.x + o.x, centre.y + shift.y + o.y);
        score += taps.weight * sum;
    }
    return score;
}

// The ring fit at every shift within `reach` (row by row from (-reach, -reach)), summed over the
// bubbles: the taps of one row of shifts are one run of pixels, so rows add up at once.
std::vector<long> ringFitAround(const BoxSums& sums, const std::vector<cv::Point>& centres, const Circles& c,
                                int reach) {
    const int side = 2 * reach + 1;
    std::vector<long> scores(static_cast<size_t>(side * side), 0);
    std::vector<int> rowSums(static_cast<size_t>(side));
    for (const cv::Point& centre : centres) {
        const cv::Rect window(centre.x - reach - c.reach, centre.y - reach - c.reach, side + 2 * c.reach,
                              side + 2 * c.reach);
        const bool inside = sums.holds(window);
        for (int dy = 0; dy < side; ++dy)
            for (const Taps& taps : c.ringFit) {
                // Sums first, one weight per group: the adds vectorise, the multiplies are few.
                std::fill(rowSums.begin(), rowSums.end(), 0);
                for (const cv::Point& o : taps.offsets) {
                    const int y = centre.y - reach + dy + o.y;
                    const int x = centre.x - reach + o.x;
                    if (inside) {
                        const uint16_t* run = sums.row(y) + x;
                        for (int dx = 0; dx < side; ++dx) rowSums[static_cast<size_t>(dx)] += run[dx];
                    } else {
                        for (int dx = 0; dx < side; ++dx) rowSums[static_cast<size_t>(dx)] += sums.at(x + dx, y);
                    }
                }
                long* row = scores.data() + static_cast<size_t>(dy * side);
                for (int dx = 0; dx < side; ++dx)
                    row[dx] += static_cast<long>(taps.weight) * rowSums[static_cast<size_t>(dx)];
            }
    }
    return scores;
}

// The grid's empty bubbles, spread over the grid, in pixels.
std::vector<cv::Point> emptyCentres(const BoxSums& sums, const BubbleGrid& grid, double ppm, const Circles& c,
                                    const GridAlignmentParameters& p) {
    std::vector<std::pair<long, cv::Point>> bubbles;
    for (const cv::Point2f& mm : grid.centresMm) {
        const cv::Point centre(static_cast<int>(std::lround(mm.x * ppm)), static_cast<int>(std::lround(mm.y * ppm)));
        bubbles.emplace_back(sumOn(sums, centre, c.inside), centre);
    }
    std::vector<std::pair<long, cv::Point>> sorted = bubbles;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const long limit =
        sorted.empty() ? 0 : sorted[static_cast<size_t>(p.emptyShare * static_cast<double>(sorted.size() - 1))].first;
    std::vector<cv::Point> out;
    const size_t stride = std::max<size_t>(1, bubbles.size() / (2 * p.maxBubbles));
    for (size_t i = 0; i < bubbles.size() && out.size() < p.maxBubbles; i += stride)
        if (bubbles[i].first <= limit) out.push_back(bubbles[i].second);
    return out;
}

// Where one reading line's own rings fit best, searched around its placement: the distance (mm).
// The line's darkest bubble (its mark) is left out, since a filled middle is no ring.
float lineMisfit(const BoxSums& sums, const std::vector<cv::Point>& line, const Circles& c, int reach, double ppm,
                 double minRingContrast) {
    std::vector<std::pair<long, cv::Point>> bubbles;
    for (const cv::Point& centre : line) bubbles.emplace_back(sumOn(sums, centre, c.inside), centre);
    std::sort(bubbles.begin(), bubbles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<cv::Point> centres;
    for (size_t i = 0; i + 1 < bubbles.size(); ++i) centres.push_back(bubbles[i].second);
    if (centres.empty()) return 0.0f;
    const int side = 2 * reach + 1;
    const std::vector<long> scores = ringFitAround(sums, centres, c, reach);
    // Ties keep the placement, then the first shift in row order.
    cv::Point best(0, 0);
    long bestScore = scores[static_cast<size_t>(reach * side + reach)];
    for (int dy = 0; dy < side; ++dy)
        for (int dx = 0; dx < side; ++dx)
            if (scores[static_cast<size_t>(dy * side + dx)] > bestScore) {
                bestScore = scores[static_cast<size_t>(dy * side + dx)];
                best = {dx - reach, dy - reach};
            }
    // No ring anywhere near (the line lies off the paper, or on blank paper): nothing confirms
    // the placement, so it counts as unboundedly off. The contrast is in grey levels per circle.
    const double scoreUnitsPerLevel = static_cast<double>(ringWeight * boxPixels * c.samples);
    if (static_cast<double>(bestScore) < minRingContrast * scoreUnitsPerLevel * static_cast<double>(centres.size()))
        return std::numeric_limits<float>::infinity();
    return static_cast<float>(std::hypot(best.x, best.y) / ppm);
}

void measureLines(const BoxSums& sums, BubbleGrid& grid, double ppm, const Circles& c, int reach,
                  double minRingContrast) {
    const bool byRow = grid.kind == GridKind::answers;
    const int lines = byRow ? grid.rows : grid.columns;
    const int along = byRow ? grid.columns : grid.rows;
    grid.lineMisfitMm.assign(static_cast<size_t>(std::max(0, lines)), 0.0f);
    if (static_cast<int>(grid.centresMm.size()) < grid.rows * grid.columns) return;
    for (int l = 0; l < lines; ++l) {
        std::vector<cv::Point> line;
        for (int a = 0; a < along; ++a) {
            const cv::Point2f mm = byRow ? grid.centre(l, a) : grid.centre(a, l);
            line.emplace_back(static_cast<int>(std::lround(mm.x * ppm)), static_cast<int>(std::lround(mm.y * ppm)));
        }
        grid.lineMisfitMm[static_cast<size_t>(l)] = lineMisfit(sums, line, c, reach, ppm, minRingContrast);
    }
}

// The distance between neighbouring bubbles of a grid (mm): the smaller of its row and column pitch.
double gridPitchMm(const BubbleGrid& grid) {
    double pitch = std::numeric_limits<double>::max();
    const auto gap = [](cv::Point2f a, cv::Point2f b) { return static_cast<double>(std::hypot(a.x - b.x, a.y - b.y)); };
    if (grid.rows > 1) pitch = std::min(pitch, gap(grid.centre(0, 0), grid.centre(1, 0)));
    if (grid.columns > 1) pitch = std::min(pitch, gap(grid.centre(0, 0), grid.centre(0, 1)));
    return pitch;
}

// Where a grid's next row and column would be on each side, if it had them: no rings are printed
// there, so a shift a pitch off, which puts the grid's own edge rows on them, fits badly.
std::vector<cv::Point2f> besideGrid(const BubbleGrid& grid) {
    const cv::Point2f origin = grid.centre(0, 0);
    cv::Point2f down = grid.rows > 1 ? grid.centre(1, 0) - origin : cv::Point2f();
    cv::Point2f across = grid.columns > 1 ? grid.centre(0, 1) - origin : cv::Point2f();
    if (grid.rows < 2) down = {-across.y, across.x};
    if (grid.columns < 2) across = {down.y, -down.x};
    std::vector<cv::Point2f> beside;
    for (int r = -1; r <= grid.rows; ++r)
        for (int c = -1; c <= grid.columns; ++c)
            if (r < 0 || c < 0 || r == grid.rows || c == grid.columns)
                beside.push_back(origin + down * static_cast<float>(r) + across * static_cast<float>(c));
    return beside;
}

std::vector<cv::Point> inPixels(const std::vector<cv::Point2f>& mm, double ppm) {
    std::vector<cv::Point> pixels;
    for (const cv::Point2f& m : mm)
        pixels.emplace_back(static_cast<int>(std::lround(m.x * ppm)), static_cast<int>(std::lround(m.y * ppm)));
    return pixels;
}

// The ring fit centred on every pixel of an area of the flat (0 beyond the flat): one image, so
// that a grid's fit at every shift is a sum of lookups, not of taps per bubble and shift.
struct RingFitMap {
    cv::Mat values;  // CV_32S
    cv::Mat rings;   // the same where it shows a ring (above 0), else 0
    cv::Point origin;
};

RingFitMap ringFitMap(const BoxSums& sums, const Circles& c, cv::Rect area) {
    const cv::Mat& image = sums.image();
    area &= cv::Rect(0, 0, image.cols, image.rows);
    RingFitMap map{cv::Mat::zeros(area.size(), CV_32S), cv::Mat(), area.tl()};
    if (area.empty()) return map;
    // The area with the taps' reach around it, zero beyond the flat.
    const cv::Rect reached(area.x - c.reach, area.y - c.reach, area.width + 2 * c.reach, area.height + 2 * c.reach);
    const cv::Rect inside = reached & cv::Rect(0, 0, image.cols, image.rows);
    cv::Mat padded = cv::Mat::zeros(reached.size(), CV_32S);
    image(inside).convertTo(padded(inside - reached.tl()), CV_32S);
    cv::Mat group(area.size(), CV_32S);
    for (const Taps& taps : c.ringFit) {
        group.setTo(0);
        for (const cv::Point& o : taps.offsets)
            group += padded(cv::Rect(cv::Point(c.reach + o.x, c.reach + o.y), area.size()));
        map.values += group * taps.weight;
    }
    cv::max(map.values, 0, map.rings);
    return map;
}

// Adds (or with `subtract`, takes away) `values` at `centre` moved by every shift within `reach`
// to `scores`, a (2 reach + 1)-square image of shifts from (-reach, -reach); nothing outside the
// map. Whole rows at once: this runs for every bubble of every grid at hundreds of shifts. The
// sums stay far inside 32 bits: a bubble adds at most about 80 000 at a shift.
void addAround(const cv::Mat& values, cv::Point origin, cv::Point centre, int reach, bool subtract, cv::Mat& scores) {
    const cv::Rect window(centre - origin - cv::Point(reach, reach), scores.size());
    const cv::Rect inside = window & cv::Rect(0, 0, values.cols, values.rows);
    if (inside.empty()) return;
    cv::Mat target = scores(inside - window.tl());
    if (subtract)
        cv::subtract(target, values(inside), target);
    else
        cv::add(target, values(inside), target);
}

bool searchable(const BubbleGrid& grid) {
    return grid.rows >= 1 && grid.columns >= 1 && static_cast<int>(grid.centresMm.size()) >= grid.rows * grid.columns;
}

int searchReach(const GridShiftSearch& search, double ppm) {
    return std::max(1, static_cast<int>(std::lround(search.reachMm * ppm)));
}

// Where a grid's ring fit is looked up: the spots beside it, at every shift within `reach`.
cv::Rect ringFitArea(const BubbleGrid& grid, double ppm, int reach) {
    const cv::Rect beside = cv::boundingRect(inPixels(besideGrid(grid), ppm)) + cv::Size(1, 1);
    return {beside.x - reach, beside.y - reach, beside.width + 2 * reach, beside.height + 2 * reach};
}

}  // namespace

cv::Rect gridShiftSearchArea(double ppm, const SheetLayout& layout, const GridShiftSearch& search,
                             const GridAlignmentParameters& p) {
    const int reach = searchReach(search, ppm);
    cv::Rect all;
    for (const BubbleGrid& grid : layout.grids) {
        if (!searchable(grid)) continue;
        // The ring fit reads the taps around each pixel, each tap the 3 x 3 box around it.
        const int margin = circlesFor(grid.radiusMm * ppm, p).reach + 1;
        const cv::Rect fit = ringFitArea(grid, ppm, reach);
        const cv::Rect read(fit.x - margin, fit.y - margin, fit.width + 2 * margin, fit.height + 2 * margin);
        all = all.empty() ? read : (all | read);
    }
    return all;
}

std::vector<GridShift> searchGridShifts(const cv::Mat& flat, double ppm, const SheetLayout& layout,
                                        const GridShiftSearch& search, const GridAlignmentParameters& p) {
    std::vector<GridShift> shifts(layout.grids.size());
    if (flat.empty()) return shifts;
    const BoxSums sums(flat);
    const int reach = searchReach(search, ppm);
    const int side = 2 * reach + 1;
    for (size_t g = 0; g < layout.grids.size(); ++g) {
        const BubbleGrid& grid = layout.grids[g];
        if (!searchable(grid)) continue;
        const std::vector<cv::Point> beside = inPixels(besideGrid(grid), ppm);
        const RingFitMap fit = ringFitMap(sums, circlesFor(grid.radiusMm * ppm, p), ringFitArea(grid, ppm, reach));
        // Searched farther than half a pitch, only the grid's outer rows and columns tell a shift:
        // rows inside repeat and fit a pitch off nearly as well. Nearer, every ring places it.
        const bool edgesOnly = search.reachMm > 0.5 * gridPitchMm(grid);
        std::vector<cv::Point2f> measured;
        for (int r = 0; r < grid.rows; ++r)
            for (int col = 0; col < grid.columns; ++col)
                if (!edgesOnly || r == 0 || col == 0 || r == grid.rows - 1 || col == grid.columns - 1)
                    measured.push_back(grid.centre(r, col));
        cv::Mat scoreImage = cv::Mat::zeros(side, side, CV_32S);
        for (const cv::Point& centre : inPixels(measured, ppm))
            addAround(fit.values, fit.origin, centre, reach, false, scoreImage);
        // Each spot beside the grid counts against a shift only where it shows a ring: blank
        // paper there does not make up for rings missed inside.
        for (const cv::Point& spot : beside) addAround(fit.rings, fit.origin, spot, reach, true, scoreImage);
        const int32_t* scores = scoreImage.ptr<int32_t>();
        // Ties keep the smaller shift: the page fit is right unless the rings say otherwise.
        cv::Point best(0, 0);
        long bestScore = scores[reach * side + reach];
        for (int dy = 0; dy < side; ++dy)
            for (int dx = 0; dx < side; ++dx)
                if (const long s = scores[dy * side + dx]; s > bestScore) {
                    bestScore = s;
                    best = {dx - reach, dy - reach};
                }
        // Compared squared: no root per shift.
        const double rivalPx = search.rivalPitches * gridPitchMm(grid) * ppm;
        const double rivalSquared = rivalPx * rivalPx;
        long rival = std::numeric_limits<long>::min();
        for (int dy = 0; dy < side; ++dy)
            for (int dx = 0; dx < side; ++dx)
                if (const int ox = dx - reach - best.x, oy = dy - reach - best.y; ox * ox + oy * oy >= rivalSquared)
                    rival = std::max(rival, static_cast<long>(scores[dy * side + dx]));
        const auto share = [&](long score) { return static_cast<double>(score) / static_cast<double>(bestScore); };
        const long stay = scores[reach * side + reach];
        if (bestScore <= 0 || share(rival) > search.maxRivalShare) continue;
        if (edgesOnly && share(stay) >= search.maxStayShare) best = {0, 0};
        shifts[g] = {cv::Point2f(static_cast<float>(best.x / ppm), static_cast<float>(best.y / ppm)), true};
    }
    return shifts;
}

SheetLayout alignGrids(const cv::Mat& flat, double ppm, const SheetLayout& layout, const GridAlignmentParameters& p) {
    SheetLayout aligned = layout;
    if (flat.empty()) return aligned;
    const BoxSums sums(flat);
    const int reach = std::max(1, static_cast<int>(std::lround(p.maxShiftMm * ppm)));
    for (BubbleGrid& grid : aligned.grids) {
        const double radius = grid.radiusMm * ppm;
        const Circles c = circlesFor(radius, p);
        const std::vector<cv::Point> centres = emptyCentres(sums, grid, ppm, c, p);
        if (centres.empty()) continue;
        // Ties keep the smaller shift: the page fit is right unless the rings say otherwise.
        cv::Point best(0, 0);
        long bestScore = ringFit(sums, centres, c, best);
        auto consider = [&](cv::Point shift) {
            if (std::abs(shift.x) > reach || std::abs(shift.y) > reach) return;
            const long score = ringFit(sums, centres, c, shift);
            if (score > bestScore) {
                bestScore = score;
                best = shift;
            }
        };
        for (int dy = -reach; dy <= reach; dy += p.coarseStep)
            for (int dx = -reach; dx <= reach; dx += p.coarseStep) consider({dx, dy});
        const cv::Point coarse = best;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) consider(coarse + cv::Point(dx, dy));
        const cv::Point2f shift(static_cast<float>(best.x / ppm), static_cast<float>(best.y / ppm));
        for (cv::Point2f& centre : grid.centresMm) centre += shift;
        measureLines(sums, grid, ppm, c, std::max(1, static_cast<int>(std::lround(p.lineSearchRadii * radius))),
                     p.minRingContrast);
    }
    return aligned;
}

}  // namespace kavrix::engine
