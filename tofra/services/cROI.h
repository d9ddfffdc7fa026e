#pragma once
// The regions of interest that the sensor evaluates, as the program holds
// them: converted from and to the library's records, kept inside the picture
// with a minimum size, and hit-tested for the 2D view's mouse editing.
//
// Coordinates are picture pixels with the edges included: Left and Right are
// rows (0 to 49), Top and Bottom columns (0 to 63). Only the first
// MaxROICount slots (the sensor's maximum) are usable.

#include "VqsRecords.h"

#include <cstdint>

class VQS;

struct T_ROISlot {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    std::uint8_t Flag = 0;

    bool IsFree() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
};

class cROI {
public:
    static constexpr int kSlotCount = kSensorROIArraySize;

    // The hit codes of HitTest: which part of a region a pixel is near.
    enum Hit { HitNone = 0, HitLeft = 1, HitRight = 2, HitTop = 3, HitBottom = 4, HitCentre = 5 };

    explicit cROI(const VQS& sensor);

    void SetLimits();
    void Clear();
    int AddROI(int left, int top, int right, int bottom);
    int SetROI(int slot, int left, int top, int right, int bottom);
    int MoveEdge(int slot, int edge, int value);
    bool IsFree(int slot) const;
    bool DeleteROI(int slot);
    bool ContainsRect(int left, int top, int right, int bottom) const;
    int GetROI(int slot, int* left, int* top, int* right, int* bottom) const;
    int FindROIAt(int row, int column) const;
    // For every picture pixel (index row x 64 + column): 1 when a used region
    // holds it, as FindROIAt gives a slot there, else 0; one pass over the
    // regions instead of one search per pixel.
    void InsideMask(std::uint8_t (&mask)[kPicturePixels]) const;
    int HitTest(int row, int column, int* slot, int preferredSlot) const;
    int HitTestSlot(int row, int column, int slot) const;
    int NextROI(int slot) const;
    int LoadFromSensor(const T_SensorROI* records);
    int StoreToSensor(T_SensorROI* records) const;

    int Count = 0;
    int UsableSlots() const;

    // Limits.
    int MinLeft = 1;
    int MinTop = 0;
    int MaxRight = 48;
    int MaxBottom = 63;
    int MinWidth = 3;
    int MinHeight = 3;
    int PictureRows = kSensorRows;
    int PictureColumns = kSensorColumns;

private:
    bool IsUsable(int slot) const;
    bool IsUsed(int slot) const;

    const VQS& m_sensor;
    T_ROISlot m_slots[kSlotCount];
    int m_spare1 = 0;
    int m_spare2 = 0;
};
