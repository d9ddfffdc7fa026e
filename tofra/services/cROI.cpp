/*
 * Keeps the region slots of one sensor and edits them in place. A slot counts as free while all
 * four edges are 0. Every search walks only the first UsableSlots slots, in slot order, so where
 * regions overlap the lower slot is found first. LoadFromSensor and StoreToSensor convert the
 * sensor's records into the slots and back. AddROI, SetROI, MoveEdge and DeleteROI change single
 * slots, and Count follows the slots they fill and free; HitTest serves the 2D view's mouse
 * editing.
 */
#include "cROI.h"

#include "cData.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
// True when a and b lie at most one pixel apart, the tolerance for grabbing an edge or the centre.
bool Near(int a, int b)
{
    return std::abs(a - b) <= 1;
}
} // namespace

// The sensor is held by reference, so it must outlive this object; UsableSlots asks it on every
// call.
cROI::cROI(const VQS& sensor) : m_sensor(sensor)
{
    Clear();
}

int cROI::UsableSlots() const
{
    return m_sensor.MaxROICount();
}

bool cROI::IsUsable(int slot) const
{
    return slot >= 0 && slot < UsableSlots();
}

bool cROI::IsUsed(int slot) const
{
    return IsUsable(slot) && !m_slots[slot].IsFree();
}

// Resets the limits to fixed values; MoveEdge calls it first, so a change made to these public
// fields is undone before each edge move.
void cROI::SetLimits()
{
    MinLeft = 1;
    MinTop = 0;
    MaxRight = 48;
    MaxBottom = 63;
    MinWidth = 3;
    MinHeight = 3;
    PictureRows = kSensorRows;
    PictureColumns = kSensorColumns;
}

void cROI::Clear()
{
    // Slots past UsableSlots keep what they hold; no search looks at them.
    for (int slot = 0; slot < UsableSlots(); ++slot)
        m_slots[slot] = T_ROISlot{};
    Count = 0;
    m_spare1 = 0;
    m_spare2 = 0;
}

// Returns the first free slot that takes the region, or -1 when an identical used region exists or
// every usable slot is taken; the edges are not checked against the limits here.
int cROI::AddROI(int left, int top, int right, int bottom)
{
    if (ContainsRect(left, top, right, bottom))
        return -1;
    for (int slot = 0; slot < UsableSlots(); ++slot) {
        if (m_slots[slot].IsFree()) {
            m_slots[slot] = T_ROISlot{left, top, right, bottom, 0};
            ++Count;
            return slot;
        }
    }
    return -1;
}

int cROI::SetROI(int slot, int left, int top, int right, int bottom)
{
    // Only the picture bounds are checked, not MinWidth and MinHeight, so a region set here may be
    // narrower than MoveEdge would allow.
    if (!IsUsed(slot) || left < 1 || right > 48 || top < 0 || bottom > 63)
        return -1;
    T_ROISlot& s = m_slots[slot];
    s.Left = left;
    s.Top = top;
    s.Right = right;
    s.Bottom = bottom;
    return 0;
}

// Edges 1 to 4 are left, right, top and bottom; any other number changes nothing and still returns
// 0. The span stays at least MinWidth: with Right 10 and MinWidth 3, Left may move up to 7 (10 - 7
// = 3), while 8 gives -1.
int cROI::MoveEdge(int slot, int edge, int value)
{
    SetLimits();
    if (!IsUsed(slot))
        return -1;
    T_ROISlot& s = m_slots[slot];
    switch (edge) {
    case 1:
        if (value < MinLeft || s.Right - value < MinWidth)
            return -1;
        s.Left = value;
        return 0;
    case 2:
        if (value > MaxRight || value - s.Left < MinWidth)
            return -1;
        s.Right = value;
        return 0;
    case 3:
        if (value < MinTop || s.Bottom - value < MinHeight)
            return -1;
        s.Top = value;
        return 0;
    case 4:
        if (value > MaxBottom || value - s.Top < MinHeight)
            return -1;
        s.Bottom = value;
        return 0;
    default:
        return 0;
    }
}

bool cROI::IsFree(int slot) const
{
    return IsUsable(slot) && m_slots[slot].IsFree();
}

bool cROI::DeleteROI(int slot)
{
    if (!IsUsable(slot))
        return false;
    // Counting only a slot that was in use keeps Count right when a free slot
    // is deleted twice.
    if (!m_slots[slot].IsFree())
        --Count;
    m_slots[slot] = T_ROISlot{};
    return true;
}

// Only an exact match of all four edges among used slots counts; overlap alone does not.
bool cROI::ContainsRect(int left, int top, int right, int bottom) const
{
    for (int slot = 0; slot < UsableSlots(); ++slot) {
        const T_ROISlot& s = m_slots[slot];
        if (!s.IsFree() && s.Left == left && s.Top == top && s.Right == right && s.Bottom == bottom)
            return true;
    }
    return false;
}

int cROI::GetROI(int slot, int* left, int* top, int* right, int* bottom) const
{
    if (!IsUsed(slot))
        return -1;
    const T_ROISlot& s = m_slots[slot];
    *left = s.Left;
    *top = s.Top;
    *right = s.Right;
    *bottom = s.Bottom;
    return 0;
}

int cROI::FindROIAt(int row, int column) const
{
    // Edges count as inside; with overlapping regions the lowest slot is returned, -1 when no used
    // region holds the pixel.
    const int usable = UsableSlots();
    for (int slot = 0; slot < usable; ++slot) {
        const T_ROISlot& s = m_slots[slot];
        if (!s.IsFree() && row >= s.Left && row <= s.Right && column >= s.Top && column <= s.Bottom)
            return slot;
    }
    return -1;
}

void cROI::InsideMask(std::uint8_t (&mask)[kPicturePixels]) const
{
    std::memset(mask, 0, sizeof mask);
    const int usable = UsableSlots();
    for (int slot = 0; slot < usable; ++slot) {
        const T_ROISlot& s = m_slots[slot];
        if (s.IsFree())
            continue;
        // Clamping to the picture keeps a region whose edges lie outside it from writing past the
        // mask.
        const int firstRow = std::max(s.Left, 0);
        const int lastRow = std::min(s.Right, kSensorRows - 1);
        const int firstColumn = std::max(s.Top, 0);
        const int lastColumn = std::min(s.Bottom, kSensorColumns - 1);
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column)
                mask[row * kSensorColumns + column] = 1;
    }
}

int cROI::HitTestSlot(int row, int column, int slot) const
{
    if (!IsUsed(slot))
        return HitNone;
    const T_ROISlot& s = m_slots[slot];
    // The centre is tested first and wins over an edge: with Left 10 and Right 13 the middle row
    // is 10 + 3/2 = 11, so row 10 at the middle column reports the centre, not the left edge.
    if (Near(row, s.Left + (s.Right - s.Left) / 2) && Near(column, s.Top + (s.Bottom - s.Top) / 2))
        return HitCentre;
    const bool withinColumns = column >= s.Top && column <= s.Bottom;
    const bool withinRows = row >= s.Left && row <= s.Right;
    // An edge counts within one pixel either side and only along the region's span; at a corner,
    // left or right is reported before top or bottom.
    if (Near(row, s.Left) && withinColumns)
        return HitLeft;
    if (Near(row, s.Right) && withinColumns)
        return HitRight;
    if (Near(column, s.Top) && withinRows)
        return HitTop;
    if (Near(column, s.Bottom) && withinRows)
        return HitBottom;
    return HitNone;
}

int cROI::HitTest(int row, int column, int* slot, int preferredSlot) const
{
    // The preferred slot is tested before all others, so it keeps the hit where regions overlap;
    // -1 means none. On HitNone *slot is left unchanged.
    if (preferredSlot != -1) {
        const int code = HitTestSlot(row, column, preferredSlot);
        if (code != HitNone) {
            *slot = preferredSlot;
            return code;
        }
    }
    for (int s = 0; s < UsableSlots(); ++s) {
        const int code = HitTestSlot(row, column, s);
        if (code != HitNone) {
            *slot = s;
            return code;
        }
    }
    return HitNone;
}

int cROI::NextROI(int slot) const
{
    const int usable = UsableSlots();
    // -1 gives the first used slot. Otherwise the search runs on from slot and wraps: with 4
    // usable slots and slots 1 and 3 in use, 3 gives 1. The slot itself is never returned, so a
    // single used region gives -1.
    if (slot == -1) {
        for (int s = 0; s < usable; ++s)
            if (!m_slots[s].IsFree())
                return s;
        return -1;
    }
    if (!IsUsed(slot))
        return -1;
    for (int step = 1; step < usable; ++step) {
        const int s = (slot + step) % usable;
        if (!m_slots[s].IsFree())
            return s;
    }
    return -1;
}

int cROI::LoadFromSensor(const T_SensorROI* records)
{
    Clear();
    // Without records the slots stay empty; otherwise records must hold at least UsableSlots
    // entries.
    if (!records)
        return UsableSlots();
    for (int i = 0; i < UsableSlots(); ++i) {
        const T_SensorROI& r = records[i];
        const int left = r.FirstRow;
        const int top = r.FirstColumn;
        const int right = r.LastRow;
        const int bottom = r.LastColumn;
        const bool allZero = left == 0 && top == 0 && right == 0 && bottom == 0;
        // An all-zero record is a free slot. Others are dropped when outside the bounds or when an
        // edge difference is 2 or less (Left 5, Right 7 is dropped), and AddROI drops duplicates,
        // so Count may end below the number of records.
        if (allZero || right > 50 || bottom > 64 || left < 0 || top < 0 || right - left <= 2 || bottom - top <= 2)
            continue;
        AddROI(left, top, right, bottom);
    }
    return UsableSlots();
}

int cROI::StoreToSensor(T_SensorROI* records) const
{
    if (!records)
        return -1;
    // All kSlotCount records are zeroed first, so the ones past UsableSlots go out as free; free
    // slots are written as zeros too.
    std::memset(records, 0, sizeof(T_SensorROI) * kSlotCount);
    for (int i = 0; i < UsableSlots(); ++i) {
        const T_ROISlot& s = m_slots[i];
        records[i] = T_SensorROI{s.Top, s.Left, s.Bottom, s.Right};
    }
    return 0;
}
