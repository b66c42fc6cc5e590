/*
 * Turns a form's geometry into the sheet layout used for reading a scan, narrowing its millimetre
 * values to float. layoutFromGeometry builds one grid per answer or identity block, then gathers
 * the registration marks and the QR box. Both grid builders store centres row by row, so the
 * bubble at row r, column c sits at index r * columns + c.
 */
#include "omr_engine/form_layout.h"

#include <omr_forms/identity_texts.h>

namespace kavrix::engine {
namespace {

cv::Point2f point(const forms::PointMm& p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

cv::Rect2f rect(const forms::RectMm& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
            static_cast<float>(r.height)};
}

GridKind gridKind(forms::IdentityKind kind) {
    switch (kind) {
        case forms::IdentityKind::studentNumber:
            return GridKind::studentNumber;
        case forms::IdentityKind::booklet:
            return GridKind::booklet;
        case forms::IdentityKind::tcKimlikNo:
            return GridKind::tcKimlikNo;
        case forms::IdentityKind::studentName:
            return GridKind::studentName;
    }
    // Reached only when kind holds a value outside the cases above.
    return GridKind::studentNumber;
}

BubbleGrid answerGrid(const forms::AnswerBlock& block) {
    BubbleGrid grid;
    grid.kind = GridKind::answers;
    grid.name = forms::kAnswerSectionLabel;
    grid.rows = static_cast<int>(block.questions.size());
    // The first question sets the width for the whole block, so a later question with fewer
    // choices makes at() below throw. An empty block gives a 0 by 0 grid.
    grid.columns = block.questions.empty() ? 0 : static_cast<int>(block.questions.front().choices.size());
    grid.firstQuestion = block.questions.empty() ? 0 : block.questions.front().questionIndex;
    for (const forms::AnswerQuestion& question : block.questions)
        for (int c = 0; c < grid.columns; ++c) {
            const forms::Bubble& bubble = question.choices.at(static_cast<size_t>(c));
            grid.centresMm.push_back(point(bubble.centre));
            // A grid has one radius, so the last bubble visited sets it.
            grid.radiusMm = static_cast<float>(bubble.radiusMm);
        }
    return grid;
}

// Identity grids are stored symbol by symbol (rows) and character by character (columns).
BubbleGrid identityGrid(const forms::IdentityBlock& block) {
    BubbleGrid grid;
    grid.kind = gridKind(block.kind);
    grid.name = block.label;
    grid.columns = static_cast<int>(block.positions.size());
    grid.rows = static_cast<int>(block.symbols.size());
    grid.symbols = block.symbols;
    // Sized up front because the loop walks the columns first and so fills the centres out of
    // order.
    grid.centresMm.resize(static_cast<size_t>(grid.rows * grid.columns));
    for (int c = 0; c < grid.columns; ++c)
        for (int r = 0; r < grid.rows; ++r) {
            const forms::Bubble& bubble = block.positions[static_cast<size_t>(c)].at(static_cast<size_t>(r));
            // Positions hold symbols, so this transposes: with 11 positions, symbol 3 of position
            // 2 goes to 3 * 11 + 2 = 35.
            grid.centresMm[static_cast<size_t>(r * grid.columns + c)] = point(bubble.centre);
            grid.radiusMm = static_cast<float>(bubble.radiusMm);
        }
    return grid;
}

}  // namespace

SheetLayout layoutFromGeometry(const forms::FormGeometry& geometry) {
    SheetLayout layout;
    layout.pageMm = {static_cast<float>(geometry.paper.width), static_cast<float>(geometry.paper.height)};
    // Answer grids come before identity grids, and searchGridShifts returns its shifts in this
    // same order.
    for (const forms::AnswerBlock& block : geometry.answerBlocks) layout.grids.push_back(answerGrid(block));
    for (const forms::IdentityBlock& block : geometry.identityBlocks) layout.grids.push_back(identityGrid(block));
    for (const forms::RectMm& mark : geometry.cornerFiducials) layout.registrationMarksMm.push_back(rect(mark));
    // Timing marks follow the corner marks in the same list.
    for (const forms::TimingMark& mark : geometry.timingMarks) layout.registrationMarksMm.push_back(rect(mark.rect));
    layout.timingTrack = geometry.registration == forms::RegistrationKind::timingTrack;
    layout.qrBoxMm = rect(geometry.qr.box);
    return layout;
}

}  // namespace kavrix::engine
