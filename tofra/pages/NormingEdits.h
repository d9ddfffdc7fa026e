#pragma once
// The plane and object edits of the distance norming, shared by the 2D and
// the 3D view: showing a range in them, and "Adjust", which takes the two
// edits as the manual range after checking them against the tuning limits.
// The plane edit holds the far end (NormMax), the object edit the near end
// (NormMin).

#include "DistanceNorming.h"

#include <QString>

class QLabel;
class QLineEdit;

struct T_NormingEdits {
    QLineEdit* plane = nullptr;
    QLineEdit* object = nullptr;
    QLabel* planeUnit = nullptr;
    QLabel* objectUnit = nullptr;
};

// The tuning limits of the two edits, millimetres.
struct T_NormLimits {
    double minPlane = 0;
    double maxPlane = 0;
    double minObject = 0;
    double maxObject = 0;
};

// A range end in millimetres as the manual range keeps it: rounded to one
// decimal, then truncated.
int RoundedTruncated(double millimetres);

// Shows the range lower..upper (metres) in the edits (inch with one decimal,
// else whole millimetres) with unitText in both unit labels, and returns the
// range in millimetres as NormMin/NormMax take it.
void ShowNormingRange(const T_NormingEdits& edits, float lower, float upper, bool inch, const QString& unitText,
                      int* normMin, int* normMax);

struct T_AdjustedRange {
    int normMin = 0;
    int normMax = 1;
    // What both views' edits show afterwards.
    QString planeText;
    QString objectText;
};

// "Adjust": a text that is not a number falls back to the current end, one
// outside its limits to the limit (the edit shows the replacement); an
// object end that is not in front of the plane is moved in front of it (the
// object first, when both were changed). Never fails.
T_AdjustedRange AdjustNormingEdits(const T_NormingEdits& edits, const T_NormLimits& limits, int normMin, int normMax,
                                   bool inch);

// Writes the adjusted texts into a view's edits.
void ShowAdjustedRange(const T_NormingEdits& edits, const T_AdjustedRange& range);
