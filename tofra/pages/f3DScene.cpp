/*
 * Turns one normed distance picture into the buffers and texts the 3D view draws, without OpenGL.
 * Each pixel becomes a vertex whose height falls as its display value rises, coloured from the
 * value through the colour table. Rows that start a primitive add a point, two triangles per
 * complete strip and an upright line from the base plane. The grid, the scale labels and the
 * message positions come from separate functions that share the same scene coordinates and height
 * steps.
 */
#include "f3DScene.h"

#include "DistanceNorming.h"
#include "cMisc.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kHeightSteps = 6.0f;
constexpr float kRowCentre = 25.0f;
constexpr float kColumnCentre = 32.0f;

// Values at or beyond kDistanceScaleTop give height 0; with the top at 765, a value of 465 gives
// (765 - 465) / 6 = 50.
float HeightOf(float displayValue)
{
    return (kDistanceScaleTop - std::min(displayValue, kDistanceScaleTop)) / kHeightSteps;
}

void AppendColor(std::vector<std::uint8_t>& out, QRgb colour)
{
    out.push_back(static_cast<std::uint8_t>(qRed(colour)));
    out.push_back(static_cast<std::uint8_t>(qGreen(colour)));
    out.push_back(static_cast<std::uint8_t>(qBlue(colour)));
}

void AppendPoint(std::vector<float>& out, float x, float y, float z)
{
    out.push_back(x);
    out.push_back(y);
    out.push_back(z);
}

} // namespace

QVector3D SceneVertex(int row, int column, float displayValue)
{
    return {row - kRowCentre, HeightOf(displayValue) + kBasePlaneY, column - kColumnCentre};
}

QRgb ValueToColor(int displayValue, const T_DistanceColors& colors)
{
    if (displayValue > static_cast<int>(kDistanceScaleTop))
        return qRgb(255, 255, 255);
    return colors[static_cast<std::size_t>(std::max(displayValue, 0))];
}

bool StartsPrimitive(int row, int rows)
{
    // For 50 rows these are rows 1 to 47.
    return row >= 1 && row <= rows - 3;
}

int StripVertices(int row, int column, int rows, int columns, std::array<int, 4>& strip)
{
    int count = 0;
    // At the last column only (r, c) and (r + 1, c) remain, so the count is 2 and the caller makes
    // no triangles there.
    for (const auto& [r, c] : {std::pair{row, column}, std::pair{row, column + 1}, std::pair{row + 1, column},
                              std::pair{row + 1, column + 1}})
        if (r < rows && c < columns)
            strip[static_cast<std::size_t>(count++)] = r * columns + c;
    return count;
}

void BuildHeightField(const float* display, int rows, int columns, const T_DistanceColors& colors,
                      T_HeightField& field)
{
    field.rows = rows;
    field.columns = columns;
    const auto count = static_cast<std::size_t>(rows * columns);
    for (auto* buffer : {&field.vertices, &field.lineVertices})
        buffer->clear();
    for (auto* buffer : {&field.colors, &field.lineColors})
        buffer->clear();
    field.triangles.clear();
    field.startPoints.clear();
    field.vertices.reserve(count * 3);
    field.colors.reserve(count * 3);
    // Sized for the largest case: 50 x 64 pixels give 3200 vertices and at most 19200 triangle
    // indices.
    field.triangles.reserve(count * 6);
    field.startPoints.reserve(count);
    field.lineVertices.reserve(count * 6);
    field.lineColors.reserve(count * 6);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const float v = display[row * columns + column];
            const QVector3D p = SceneVertex(row, column, v);
            AppendPoint(field.vertices, p.x(), p.y(), p.z());
            // The colour comes from the value as normed, so an invalid pixel is
            // white in every primitive that uses it; only the height is capped.
            AppendColor(field.colors, ValueToColor(static_cast<int>(v), colors));
        }

    std::array<int, 4> strip{};
    for (int row = 0; row < rows; ++row) {
        if (!StartsPrimitive(row, rows))
            continue;
        for (int column = 0; column < columns; ++column) {
            const unsigned start = static_cast<unsigned>(row * columns + column);
            field.startPoints.push_back(start);
            if (StripVertices(row, column, rows, columns, strip) == 4) {
                // The order 0,1,2 and 2,1,3 splits the quad along the diagonal from (r, c + 1) to
                // (r + 1, c), both triangles wound the same way.
                for (int i : {0, 1, 2, 2, 1, 3})
                    field.triangles.push_back(static_cast<unsigned>(strip[static_cast<std::size_t>(i)]));
            }
            const float v = display[start];
            float h = HeightOf(v);
            // A far or invalid pixel has height 0 and would give a line of no length; it gets
            // length 1 instead.
            if (h == 0.0f)
                h = 1.0f;
            // Reuses x and z of the vertex built above; only y changes between the line's two
            // ends.
            const float* p = &field.vertices[start * 3];
            AppendPoint(field.lineVertices, p[0], kBasePlaneY, p[2]);
            AppendPoint(field.lineVertices, p[0], h + kBasePlaneY, p[2]);
            const std::uint8_t* colour = &field.colors[start * 3];
            for (int end = 0; end < 2; ++end)
                field.lineColors.insert(field.lineColors.end(), colour, colour + 3);
        }
    }
}

T_HeightField BuildHeightField(const float* display, int rows, int columns, const T_DistanceColors& colors)
{
    T_HeightField field;
    BuildHeightField(display, rows, columns, colors, field);
    return field;
}

std::vector<QVector3D> GridLines3D(float rangeMax)
{
    std::vector<QVector3D> lines;
    auto line = [&lines](QVector3D from, QVector3D to) {
        lines.push_back(from);
        lines.push_back(to);
    };
    // Level k is k fifths of the height that rangeMax maps to. Example: rangeMax 0 gives level(5)
    // = 127.5 and level(6) = 153, so the uprights reach y = 90, one step above the highest level
    // line.
    auto level = [rangeMax](int k) { return (kDistanceScaleTop - rangeMax) / kHeightSteps * 0.2f * k; };
    const float top = level(6) + kBasePlaneY;
    // Every fifth row from x = -25 to 25 (11 lines) and every eighth column from z = -32 to 32 (9
    // lines) get a base line and an upright on the back (z = -32) or left (x = -25) edge.
    for (int x = 0; x <= 50; x += 5) {
        line({x - 25.0f, kBasePlaneY, -32}, {x - 25.0f, kBasePlaneY, 32});
        line({x - 25.0f, kBasePlaneY, -32}, {x - 25.0f, top, -32});
    }
    for (int z = 0; z <= 64; z += 8) {
        line({-25, kBasePlaneY, z - 32.0f}, {25, kBasePlaneY, z - 32.0f});
        line({-25, kBasePlaneY, z - 32.0f}, {-25, top, z - 32.0f});
    }
    for (int k = 0; k <= 6; ++k) {
        const float y = level(k) + kBasePlaneY;
        line({-25, y, -32}, {25, y, -32});
        line({-25, y, -32}, {-25, y, 32});
    }
    return lines;
}

std::array<QString, 6> SceneScaleLabels(double lower, double upper, bool inch)
{
    double narrowLimit = 25;
    if (inch) {
        lower *= kInchPerMillimetre;
        upper *= kInchPerMillimetre;
        narrowLimit = 5;
    }
    // Example: 100 to 120 mm spans 20, below 25, so the labels read 100, 104, 108, 112, 116, 120
    // unrounded.
    const bool narrow = upper - lower < narrowLimit;
    const double step = (upper - lower) * 0.2;
    std::array<QString, 6> labels;
    for (int k = 0; k < 6; ++k) {
        const double value = lower + k * step;
        QString& text = labels[static_cast<std::size_t>(k)];
        if (inch)
            text = FormatFixed(value, narrow ? 1 : 0);
        else if (narrow)
            text = FormatFixed(value, 0);
        else
            text = QString::number(RoundToFive(static_cast<int>(value)));
    }
    return labels;
}

T_SceneLayout SceneLayout(bool borderShown, bool enlarged)
{
    if (!borderShown)
        return {0, -38};
    return enlarged ? T_SceneLayout{1, -35} : T_SceneLayout{3, -30};
}

std::vector<T_SceneText> SceneLabelTexts(const std::array<QString, 6>& labels, int labelBase, bool standardViewDown)
{
    // Rows step about 12 downward from labelBase + 13; the fourth, labelBase - 25.5, is truncated
    // toward zero. Base 3 gives 16, 3, -22, -34, -46 after -9.
    const int rows[6] = {labelBase + 13, labelBase,      labelBase - 12, static_cast<int>(labelBase - 25.5),
                         labelBase - 37, labelBase - 49};
    std::vector<T_SceneText> texts;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const int length = static_cast<int>(labels[k].size());
        // Longer texts start further left: a three-character label starts at -62 in the
        // standard-down view and at -60 otherwise.
        const int column = length <= 1 ? -58
            : length == 2              ? (standardViewDown ? -60 : -59)
            : length == 3              ? (standardViewDown ? -62 : -60)
                                       : (standardViewDown ? -64 : -61);
        texts.push_back({static_cast<float>(column), static_cast<float>(rows[k]), labels[k]});
    }
    return texts;
}

std::vector<T_SceneText> OverlayMessageTexts(const QString& line1, const QString& line2, bool fullViewDown,
                                             bool standardViewDown)
{
    const float x = fullViewDown ? -60 : -54;
    const float y = fullViewDown ? -55 : -53;
    // Only the standard-down view splits the message; its second line then stays at (-54, -57)
    // whatever fullViewDown is.
    if (standardViewDown)
        return {{x, y, line1}, {-54, -57, line2}};
    return {{x, y, line1 + QLatin1Char(' ') + line2}};
}
