#include "omr_engine/paper_finder.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <string>

namespace kavrix::engine {
namespace {

struct PaperCase {
    std::string name;
    int desk;       // grey level around the paper
    double shadow;  // share of light a soft shadow across the page's right half takes away
};

class PaperOutline : public ::testing::TestWithParam<PaperCase> {};

// A photo: a printed page in perspective on a desk, the light falling off across it.
struct Photo {
    cv::Mat image;
    Quad paper;
};

Photo photograph(const PaperCase& c) {
    const cv::Size frame(900, 1200);
    Photo photo;
    photo.paper = {cv::Point2f(170, 140), cv::Point2f(760, 190), cv::Point2f(720, 1050), cv::Point2f(130, 1000)};
    cv::Mat image(frame, CV_32F, cv::Scalar(c.desk));
    std::vector<cv::Point> outline;
    for (const cv::Point2f& p : photo.paper) outline.emplace_back(p);
    cv::fillConvexPoly(image, outline, cv::Scalar(240), cv::LINE_AA);
    for (int r = 0; r < 20; ++r) cv::rectangle(image, cv::Rect(260, 300 + 32 * r, 380, 18), cv::Scalar(60), 2);
    // The light: brighter at the top, and a shadow whose soft edge crosses paper and desk alike.
    cv::Mat light(frame, CV_32F);
    for (int y = 0; y < frame.height; ++y) light.row(y).setTo(1.0 - 0.3 * y / frame.height);
    cv::Mat shade(frame, CV_32F, cv::Scalar(1.0));
    cv::ellipse(shade, {900, 500}, {420, 700}, 20, 0, 360, cv::Scalar(1.0 - c.shadow), cv::FILLED);
    cv::GaussianBlur(shade, shade, cv::Size(), 40);
    image = image.mul(light).mul(shade);
    image.convertTo(photo.image, CV_8U);
    cv::GaussianBlur(photo.image, photo.image, cv::Size(), 1.5);
    return photo;
}

// The outline follows the paper's own edge, not the edge of the light: a shadow across the page
// and the lit desk beside it make a bright region that is no page.
TEST_P(PaperOutline, followsThePapersEdgeThroughLightAndShadow) {
    const Photo photo = photograph(GetParam());
    const PaperSearch found = findPaper(photo.image);
    ASSERT_TRUE(found.found);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_LT(cv::norm(found.corners[i] - photo.paper[i]), 12.0) << "corner " << i << " at " << found.corners[i];
}

INSTANTIATE_TEST_SUITE_P(Photos, PaperOutline,
                         ::testing::Values(PaperCase{"darkDesk", 60, 0.0}, PaperCase{"lightDeskInShadow", 180, 0.55},
                                           PaperCase{"darkDeskInShadow", 90, 0.5}),
                         [](const auto& info) { return info.param.name; });

// Paper filling the picture shows no edge: the outline is the frame, not a piece of the print.
TEST(PaperOutline, paperFillingThePictureKeepsTheFrame) {
    cv::Mat page(1100, 800, CV_8UC1, cv::Scalar(235));
    for (int r = 0; r < 20; ++r) cv::rectangle(page, cv::Rect(200, 200 + 32 * r, 380, 18), cv::Scalar(60), 2);
    const PaperSearch found = findPaper(page);
    const Quad frame = fullImageQuad(page.size());
    for (size_t i = 0; i < 4; ++i) EXPECT_LT(cv::norm(found.corners[i] - frame[i]), 12.0) << "corner " << i;
}

}  // namespace
}  // namespace kavrix::engine
