/*
 * Decides, without any widget, where a duplicated region goes, which region a teach acts on, and
 * whether a new empty or full level keeps the empty level farther away. The page passes in counts,
 * selections and levels, and acts on the returned choice.
 */
#include "ImgDefinitionRules.h"

#include "cMisc.h"

namespace {

constexpr int kLastCopyRow = 46;    // a copy two rows down still ends on row 48
constexpr int kLastCopyColumn = 61; // two columns right still ends on column 63
constexpr int kFirstCopyRow = 5;
constexpr int kFirstCopyColumn = 5;

} // namespace

bool DuplicateOf(const RoiRect& r, RoiRect* copy)
{
    // Left and Right are rows and Top and Bottom are columns, so "down" tests the last row and
    // "right" the last column.
    const bool down = r.Right <= kLastCopyRow;
    const bool up = r.Left >= kFirstCopyRow;
    const bool right = r.Bottom <= kLastCopyColumn;
    const bool left = r.Top >= kFirstCopyColumn;
    int rows = 0;
    int columns = 0;
    if (down && right) {
        rows = 2;
        columns = 2;
    } else if (up && right) {
        rows = -1;
        columns = 1;
    } else if (down && left) {
        rows = 2;
        columns = -2;
    } else if (up && left) {
        rows = -1;
        columns = -1;
    } else {
        return false;
    }
    *copy = RoiRect{r.Left + rows, r.Top + columns, r.Right + rows, r.Bottom + columns};
    return true;
}

TeachChoice ReferenceTeachChoice(int regionCount, int selected)
{
    if (regionCount > 1 && selected == -1)
        return {true, selected};
    // With no regions the selection passes through unchanged. With exactly one region it becomes
    // slot 0, whatever was selected.
    return {false, regionCount == 1 ? 0 : selected};
}

TeachChoice FullTeachChoice(int regionCount, int selected)
{
    if (selected != -1)
        return {false, selected};
    if (regionCount > 1)
        return {true, selected};
    // Zero or one region without a choice falls back to slot 0.
    return {false, 0};
}

LevelOrder CheckEmptyLevel(float empty, float full)
{
    // Swapped is tested before equality, so an empty level below the full level never reports
    // Equal.
    if (empty < full)
        return LevelOrder::Swapped;
    if (FloatsEqual(empty, full))
        return LevelOrder::Equal;
    return LevelOrder::Accepted;
}

LevelOrder CheckFullLevel(float full, float empty, bool emptyNotSet)
{
    if (!emptyNotSet && empty < full)
        return LevelOrder::Swapped;
    if (FloatsEqual(full, empty))
        return LevelOrder::Equal;
    return LevelOrder::Accepted;
}
