#pragma once
// The rules of the image-definition page that need no window: where a copy
// of a region goes, which region a teach uses and the order of the two levels.

// A region as the region table holds it: Left and Right are rows, Top and
// Bottom columns.
struct RoiRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The copy of a region, shifted by the first of (+2 rows, +2 columns),
// (-1, +1), (+2, -2), (-1, -1) that keeps it inside the picture; false when
// none does.
bool DuplicateOf(const RoiRect& region, RoiRect* copy);

// The region a teach of the reference object works on.
struct TeachChoice {
    bool refused = false; // several regions and none chosen: the user must choose
    int selection = -1;   // the selected region after the choice
};
// Reference object and reference distance: several regions need a choice;
// a single region is chosen (slot 0); with none the selection stays.
TeachChoice ReferenceTeachChoice(int regionCount, int selected);
// Full level: without a choice, several regions need one; otherwise slot 0.
TeachChoice FullTeachChoice(int regionCount, int selected);

// The empty level must lie farther away than the full level.
enum class LevelOrder { Accepted, Swapped, Equal };
// Setting the empty level to a value against the stored full level.
LevelOrder CheckEmptyLevel(float empty, float full);
// Setting the full level against the stored empty level; an empty level
// that is not set is only compared for equality.
LevelOrder CheckFullLevel(float full, float empty, bool emptyNotSet);
