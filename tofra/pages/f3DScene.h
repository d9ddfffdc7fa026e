#pragma once
// What the 3D view draws from one distance picture, built without OpenGL:
// the height field's vertices and colours, the primitives of the four render
// modes, the grid, and the texts of the scene (scale labels, message).
//
// Scene coordinates: sensor row r runs along x = r - 25, column c along
// z = c - 32, and the height y follows the display value v (0 near .. 765
// far, 766 invalid): y = (765 - min(v, 765)) / 6 - 63, so the near end lies
// at y = 64.5 and the far end and invalid pixels on the base plane y = -63.

#include "MainWindowModes.h"
#include "f2DColorTables.h"

#include <QRgb>
#include <QString>
#include <QVector3D>

#include <array>
#include <cstdint>
#include <vector>

// The display value of an invalid pixel.
constexpr float kInvalidDisplayValue = 766.0f;
// The height of the base plane.
constexpr float kBasePlaneY = -63.0f;

QVector3D SceneVertex(int row, int column, float displayValue);
// Values below 0 count as 0, values above 765 (the invalid 766) are white.
QRgb ValueToColor(int displayValue, const T_DistanceColors& colors);
// Rows 1 to rows - 3 start a primitive (the first and the last two rows start none).
bool StartsPrimitive(int row, int rows);
// The pixels (row x columns + column) of the strip that starts at (row,
// column): (r, c), (r, c + 1), (r + 1, c), (r + 1, c + 1), leaving out those
// beyond the last column or row; returns how many there are.
int StripVertices(int row, int column, int rows, int columns, std::array<int, 4>& strip);

struct T_HeightField {
    int rows = 0;
    int columns = 0;
    // x, y, z and r, g, b of every sensor pixel, row by row.
    std::vector<float> vertices;
    std::vector<std::uint8_t> colors;
    // The strips of four vertices as two triangles each (strips that lose
    // vertices at the last column have no area and are left out).
    std::vector<unsigned> triangles;
    // The pixels that start a primitive: the points of the point mode.
    std::vector<unsigned> startPoints;
    // Line mode: from the base plane up to the point's height, in its colour.
    std::vector<float> lineVertices;
    std::vector<std::uint8_t> lineColors;
};

// display: rows x columns normed values (0..765, 766 invalid). The field's
// buffers are refilled in place, so a picture allocates nothing once they
// have their size.
void BuildHeightField(const float* display, int rows, int columns, const T_DistanceColors& colors,
                      T_HeightField& field);
T_HeightField BuildHeightField(const float* display, int rows, int columns, const T_DistanceColors& colors);

// The grid's lines as pairs of points: base lines, uprights and seven levels
// on the back and the left side, for the range's far end in metres.
std::vector<QVector3D> GridLines3D(float rangeMax);
constexpr QRgb kGridColor = qRgb(150, 150, 150);

// The six scale values lower .. upper (millimetres) as texts: in inch (the
// values converted) with one decimal for a span below 5 inch, else none; in
// millimetres whole numbers for a span below 25 mm, else multiples of five.
std::array<QString, 6> SceneScaleLabels(double lowerMillimetres, double upperMillimetres, bool inch);

// Offsets that depend on the layout and the border strip.
struct T_SceneLayout {
    int LabelBase = 0;
    int SceneY = -38;
};
T_SceneLayout SceneLayout(bool borderShown, bool enlarged);

// A text at a raster position in the scene's unturned coordinates.
struct T_SceneText {
    float x = 0;
    float y = 0;
    QString text;
};
// The scale labels beside the scene, from the near end (top) down.
std::vector<T_SceneText> SceneLabelTexts(const std::array<QString, 6>& labels, int labelBase, bool standardViewDown);
// The overlay message: two lines in the standard layout, one otherwise.
std::vector<T_SceneText> OverlayMessageTexts(const QString& line1, const QString& line2, bool fullViewDown,
                                             bool standardViewDown);
