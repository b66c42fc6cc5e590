/*
 * Counts questions as the rows of all answer grids; grids of other kinds add nothing.
 */
#include "omr_engine/sheet_layout.h"

namespace kavrix::engine {

int SheetLayout::questionCount() const
{
    int count = 0;
    for (const BubbleGrid& grid : grids)
        if (grid.kind == GridKind::answers) count += grid.rows;
    return count;
}

}  // namespace kavrix::engine
