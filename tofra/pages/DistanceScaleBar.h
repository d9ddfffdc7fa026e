#pragma once
// The distance scale beside the 2D and the 3D picture: a panel with the
// colour bar (a red block, the 255 steps of the scale, a blue block) and the
// 16-row grid of scale values. Row 0 (top, red end of the bar) is the near end.

#include "f2DColorTables.h"

#include <QString>

#include <array>

class QFrame;
class QLabel;
class QTableWidget;
class QWidget;

struct T_DistanceScaleBar {
    QFrame* ctrlPanRefBar = nullptr;
    QLabel* ctrlImgRed = nullptr;
    QLabel* ctrlImgDistBar = nullptr;
    QLabel* ctrlImgBlue = nullptr;
    QTableWidget* ctrlGrdCalibGrid = nullptr;
};

// The panel at (left, top), 91 x 353 in parent, with the bar's images at
// imagesLeft and the grid at gridLeft.
T_DistanceScaleBar BuildDistanceScaleBar(QWidget* parent, int left, int top, int imagesLeft, int gridLeft);

// Paints the bar from the 768-entry distance colour table (row i of the bar
// takes entry 3 x i).
void DrawDistanceColorBar(const T_DistanceScaleBar& bar, const T_DistanceColors& distanceColors);

// The six values of the scale, lower + k x (upper - lower) x 0.2.
std::array<double, 6> ScaleValues(double lower, double upper);

// Rows 0, 3, ..., 15 show "- " + label + unit, all others "- "; the grid
// shows no selection and stays disabled.
void WriteScaleGrid(QTableWidget* grid, const std::array<QString, 6>& labels, const QString& unit);
