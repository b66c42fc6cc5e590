#pragma once

#include <opencv2/core.hpp>

#include <vector>

namespace kavrix::engine {

struct LatticeDirectionParameters {
    // Neighbours lie farther than `minNeighbourDiameters` and nearer than `maxNeighbourDiameters`
    // bubble diameters apart; `samples` bubbles spread over the list are asked for theirs.
    double minNeighbourDiameters = 0.6;
    double maxNeighbourDiameters = 3.0;
    size_t samples = 300;
    // The answer is refined this many times to the mean of the directions within
    // `meanBandDegrees` of it, which must hold `minShare` of all neighbours.
    int refinements = 4;
    double meanBandDegrees = 12.0;
    double minShare = 0.2;
};

// The angle (degrees, in [-45, 45), clockwise on the image's axes) at which the rows of a lattice
// of bubble centres run, from the direction of each bubble to its nearest neighbour: rows and
// columns both give it, a quarter turn apart. 0 when the points show no lattice.
double latticeDirectionDegrees(const std::vector<cv::Point2f>& centres, double diameter,
                               const LatticeDirectionParameters& parameters = {});

}  // namespace kavrix::engine
