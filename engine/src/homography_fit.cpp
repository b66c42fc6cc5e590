/*
 * Fits a 3x3 matrix that maps points of one plane onto their paired points in another. The
 * projective fit solves linear equations on normalised points, undoes the normalisation, and then,
 * given more than four pairs, refines the result on real distances. The affine fit is a single
 * least-squares solve about the source centre. Both need lists of equal length, paired by index,
 * and return nothing when there are too few pairs or the points are degenerate. Returned matrices
 * have 1 as their last entry, which the error and refinement formulas rely on.
 */
#include "omr_engine/homography_fit.h"

#include <cfloat>
#include <cmath>

namespace kavrix::engine {
namespace {

constexpr size_t minPairs = 4;
// Refinement steps at most; a fit of print marks settles within a few.
constexpr int maxRefinements = 10;

// Moves the centroid to the origin and brings the mean absolute distance to 1 on each axis, so
// that the products summed in the normal matrix have similar magnitudes.
struct Normalisation {
    cv::Point2d centre;
    cv::Point2d scale;  // 1 / mean absolute distance from the centre, per axis
};

std::optional<Normalisation> normalisation(const std::vector<cv::Point2f>& points) {
    Normalisation n;
    for (const cv::Point2f& p : points) n.centre += cv::Point2d(p);
    n.centre *= 1.0 / static_cast<double>(points.size());
    cv::Point2d spread;
    for (const cv::Point2f& p : points) spread += cv::Point2d(std::fabs(p.x - n.centre.x), std::fabs(p.y - n.centre.y));
    // Points that all share one x or one y have no spread on that axis, and the scale below would
    // divide by zero.
    if (std::fabs(spread.x) < DBL_EPSILON || std::fabs(spread.y) < DBL_EPSILON) return std::nullopt;
    // With x values 0 and 10 the centre is 5, the spread 10 and the scale 2 / 10 = 0.2, so the
    // points land on -1 and 1.
    n.scale = {static_cast<double>(points.size()) / spread.x, static_cast<double>(points.size()) / spread.y};
    return n;
}

// The direct linear solution: the null vector of the stacked point equations, on normalised points.
std::optional<cv::Matx33d> directSolution(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to) {
    const auto nf = normalisation(from);
    const auto nt = normalisation(to);
    if (!nf || !nt) return std::nullopt;
    cv::Matx<double, 9, 9> ltl = cv::Matx<double, 9, 9>::zeros();
    for (size_t i = 0; i < from.size(); ++i) {
        const double X = (from[i].x - nf->centre.x) * nf->scale.x, Y = (from[i].y - nf->centre.y) * nf->scale.y;
        const double x = (to[i].x - nt->centre.x) * nt->scale.x, y = (to[i].y - nt->centre.y) * nt->scale.y;
        // Each pair gives two equations that are zero for a perfect matrix. The first is x * (h6 X
        // + h7 Y + h8) = h0 X + h1 Y + h2 with everything moved to one side, the entries being
        // numbered row by row.
        const double lx[] = {X, Y, 1, 0, 0, 0, -x * X, -x * Y, -x};
        const double ly[] = {0, 0, 0, X, Y, 1, -y * X, -y * Y, -y};
        // Only the upper triangle is summed, since the product is symmetric; the loop after the
        // points mirrors it.
        for (int j = 0; j < 9; ++j)
            for (int k = j; k < 9; ++k) ltl(j, k) += lx[j] * lx[k] + ly[j] * ly[k];
    }
    for (int j = 0; j < 9; ++j)
        for (int k = 0; k < j; ++k) ltl(j, k) = ltl(k, j);
    cv::Mat values, vectors;
    cv::eigen(cv::Mat(ltl), values, vectors);
    // cv::eigen sorts eigenvalues in descending order and stores eigenvectors as rows, so row 8
    // belongs to the smallest one: the unit vector that leaves the least algebraic error.
    const cv::Matx33d h0(vectors.ptr<double>(8));
    const cv::Matx33d toBack(1 / nt->scale.x, 0, nt->centre.x, 0, 1 / nt->scale.y, nt->centre.y, 0, 0, 1);
    const cv::Matx33d fromNormal(nf->scale.x, 0, -nf->centre.x * nf->scale.x, 0, nf->scale.y,
                                 -nf->centre.y * nf->scale.y, 0, 0, 1);
    // Read from right to left: normalise the source point, apply the solution, then return to
    // target coordinates.
    cv::Matx33d h = toBack * h0 * fromNormal;
    // The solution is known only up to scale. Dividing by the last entry fixes that scale, which
    // is impossible when the entry is almost zero.
    if (std::fabs(h(2, 2)) < DBL_EPSILON) return std::nullopt;
    return h * (1.0 / h(2, 2));
}

// Sum of squared distances in target units. The 1.0 in the denominator stands for the last matrix
// entry, so the matrix must already be scaled to it.
double squaredError(const cv::Matx33d& h, const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to) {
    double sum = 0;
    for (size_t i = 0; i < from.size(); ++i) {
        const double w = h(2, 0) * from[i].x + h(2, 1) * from[i].y + 1.0;
        const double dx = (h(0, 0) * from[i].x + h(0, 1) * from[i].y + h(0, 2)) / w - to[i].x;
        const double dy = (h(1, 0) * from[i].x + h(1, 1) * from[i].y + h(1, 2)) / w - to[i].y;
        sum += dx * dx + dy * dy;
    }
    return sum;
}

// Levenberg-Marquardt on the eight free entries (the last is held at 1): distances in `to` count,
// not the algebraic residuals the direct solution minimises.
cv::Matx33d refined(cv::Matx33d h, const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to) {
    double error = squaredError(h, from, to);
    double damping = 1e-3;
    for (int step = 0; step < maxRefinements && error > DBL_EPSILON; ++step) {
        cv::Matx<double, 8, 8> jtj = cv::Matx<double, 8, 8>::zeros();
        cv::Matx<double, 8, 1> jte = cv::Matx<double, 8, 1>::zeros();
        for (size_t i = 0; i < from.size(); ++i) {
            const double X = from[i].x, Y = from[i].y;
            const double w = 1.0 / (h(2, 0) * X + h(2, 1) * Y + 1.0);
            const double u = (h(0, 0) * X + h(0, 1) * Y + h(0, 2)) * w;
            const double v = (h(1, 0) * X + h(1, 1) * Y + h(1, 2)) * w;
            // Derivatives of u by the eight free entries. The last two are negative because those
            // entries sit in the denominator: raising them shrinks u in proportion to u itself.
            const double ju[] = {X * w, Y * w, w, 0, 0, 0, -u * X * w, -u * Y * w};
            const double jv[] = {0, 0, 0, X * w, Y * w, w, -v * X * w, -v * Y * w};
            const double eu = u - to[i].x, ev = v - to[i].y;
            for (int j = 0; j < 8; ++j) {
                jte(j) += ju[j] * eu + jv[j] * ev;
                for (int k = 0; k < 8; ++k) jtj(j, k) += ju[j] * ju[k] + jv[j] * jv[k];
            }
        }
        bool improved = false;
        // Retries the same linearisation with stronger damping until a step lowers the error. The
        // Jacobian sums stay valid during the retries because h changes only on success.
        while (!improved && damping < 1e10) {
            cv::Matx<double, 8, 8> a = jtj;
            // Enlarging the diagonal shortens the step and turns it towards plain gradient
            // descent; with little damping it is nearly a Gauss-Newton step.
            for (int j = 0; j < 8; ++j) a(j, j) *= 1.0 + damping;
            // The damped normal matrix is symmetric and positive: Cholesky solves it at a fraction
            // of a decomposition's cost; only a degenerate one needs the SVD.
            cv::Mat delta;
            if (!cv::solve(cv::Mat(a), cv::Mat(jte), delta, cv::DECOMP_CHOLESKY) &&
                !cv::solve(cv::Mat(a), cv::Mat(jte), delta, cv::DECOMP_SVD))
                break;
            cv::Matx33d candidate = h;
            // The residual is projection minus target, so the step is subtracted. Matx stores its
            // values row by row, hence indices 0 to 7 leave the final 1 untouched.
            for (int j = 0; j < 8; ++j) candidate.val[j] -= delta.at<double>(j);
            const double candidateError = squaredError(candidate, from, to);
            if (candidateError < error) {
                // Measured against the old error, before it is overwritten: a gain this small
                // relative to it is only rounding.
                const bool settled = error - candidateError <= DBL_EPSILON * error;
                h = candidate;
                error = candidateError;
                // From 1e-3, an accepted step leads to 1e-4 and a rejected one to 1e-2. The floor
                // keeps later increases by ten effective.
                damping = std::max(damping * 0.1, 1e-12);
                improved = true;
                if (settled) return h;
            } else {
                damping *= 10.0;
            }
        }
        if (!improved) break;
    }
    return h;
}

}  // namespace

// Four pairs give eight equations for eight unknowns, so the direct solution already passes
// through the points and refinement has nothing to gain.
std::optional<cv::Matx33d> fitHomography(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to) {
    if (from.size() < minPairs || from.size() != to.size()) return std::nullopt;
    const auto direct = directSolution(from, to);
    if (!direct) return std::nullopt;
    return from.size() == minPairs ? *direct : refined(*direct, from, to);
}

// Six unknowns need three pairs. The x and y rows are independent and share the same matrix a, so
// each is solved separately.
std::optional<cv::Matx33d> fitAffine(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to) {
    constexpr size_t minAffinePairs = 3;
    if (from.size() < minAffinePairs || from.size() != to.size()) return std::nullopt;
    // Least squares on points taken about their centre, so the solve stays well conditioned.
    cv::Point2d centre;
    for (const cv::Point2f& p : from) centre += cv::Point2d(p);
    centre *= 1.0 / static_cast<double>(from.size());
    cv::Mat a(static_cast<int>(from.size()), 3, CV_64F), bx(a.rows, 1, CV_64F), by(a.rows, 1, CV_64F);
    for (int i = 0; i < a.rows; ++i) {
        const auto k = static_cast<size_t>(i);
        a.at<double>(i, 0) = from[k].x - centre.x;
        a.at<double>(i, 1) = from[k].y - centre.y;
        a.at<double>(i, 2) = 1.0;
        bx.at<double>(i) = to[k].x;
        by.at<double>(i) = to[k].y;
    }
    cv::Mat rowX, rowY;
    if (!cv::solve(a, bx, rowX, cv::DECOMP_SVD) || !cv::solve(a, by, rowY, cv::DECOMP_SVD)) return std::nullopt;
    const cv::Matx33d aboutCentre(rowX.at<double>(0), rowX.at<double>(1), rowX.at<double>(2), rowY.at<double>(0),
                                  rowY.at<double>(1), rowY.at<double>(2), 0, 0, 1);
    // Moves the offset from the centre back to the origin. With a first row of 2, 0, 10 and a
    // centre x of 5, the offset becomes 10 - 2 * 5 = 0.
    const cv::Matx33d toCentre(1, 0, -centre.x, 0, 1, -centre.y, 0, 0, 1);
    const cv::Matx33d fit = aboutCentre * toCentre;
    // Source points on one line, or targets that collapse onto one, leave a matrix that flattens
    // the plane and cannot be inverted.
    if (std::fabs(cv::determinant(fit)) < DBL_EPSILON) return std::nullopt;
    return fit;
}

}  // namespace kavrix::engine
