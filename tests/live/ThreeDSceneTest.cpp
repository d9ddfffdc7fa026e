// What the 3D view draws from a picture, without a window or OpenGL: the
// shared distance range, the height field, the grid, the scale labels, the
// texts' places and the camera.

#include "DistanceNorming.h"
#include "f3DCamera.h"
#include "f3DScene.h"

#include <QRect>
#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Each test builds small pictures, mostly rows of one value with a few pixels changed, and checks
// the pure scene functions against hand-worked numbers. Most tests loop over a table of cases and
// name the case in the failure message. Pictures are row-major, so pixel (row, column) sits at row
// * kColumns + column. The helpers read the flat buffers a height field returns, where index i
// starts at element 3 * i. The distance functions turn metres into display values from 0 to 765.
// The height-field, grid, label and camera tests then take such display values as input.
constexpr int kRows = 50;
constexpr int kColumns = 64;
// Distances above this limit take no part in the automatic range; the edge-row test puts 9.0 there
// to show it.
constexpr float kMaxValid = 7.5f;

// Every pixel gets the same value, so a test only sets the pixels that matter to it.
std::vector<float> Picture(float value)
{
    return std::vector<float>(kRows * kColumns, value);
}

// Packs the three colour bytes of vertex index into a QRgb, so they compare directly with
// colour-table entries and qRgb literals.
QRgb ColourOf(const T_HeightField& field, int index)
{
    const std::size_t i = static_cast<std::size_t>(index) * 3;
    return qRgb(field.colors[i], field.colors[i + 1], field.colors[i + 2]);
}

// Serves both the triangle vertices, one per pixel, and the line vertices, two per start pixel.
QVector3D VertexOf(const std::vector<float>& xyz, int index)
{
    const std::size_t i = static_cast<std::size_t>(index) * 3;
    return {xyz[i], xyz[i + 1], xyz[i + 2]};
}

// Joins the six labels with spaces into one string, so a failing comparison prints the whole scale
// at once.
std::string Joined(const std::array<QString, 6>& labels)
{
    QStringList list(labels.begin(), labels.end());
    return list.join(QLatin1Char(' ')).toStdString();
}

} // namespace

// The expected results are worked out by hand. 1.00 to 1.05 m spans 5 cm, so the window is centred
// on 1.025 and gives 0.975 to 1.075. Centring 6.47 m would give 6.42 to 6.52, but the expected
// window is 6.4 to 6.5. A 1 m span stays as it is.
TEST(DistanceRangeTest, AutomaticRangeWidensToTenCentimetres)
{
    const struct {
        const char* what;
        float low, high; // the valid values of rows 1 to 48
        float min, max;
    } cases[] = {
        {"1.00 to 1.05 m: centred", 1.00f, 1.05f, 0.975f, 1.075f},
        {"nothing above 1 cm", 0.005f, 0.005f, 0.0f, 0.1f},
        {"beyond 6.45 m", 6.46f, 6.48f, 6.4f, 6.5f},
        {"wide enough", 1.0f, 2.0f, 1.0f, 2.0f},
    };
    for (const auto& c : cases) {
        std::vector<float> picture = Picture(c.low);
        // The one differing value is in row 10, inside the rows 1 to 48 that the range reads.
        picture[kColumns * 10 + 5] = c.high;
        picture[kColumns * 20 + 7] = -1.0f; // invalid pixels take no part
        const T_AutoRange range = AutomaticDistanceRange(picture.data(), kRows, kColumns, kMaxValid);
        EXPECT_NEAR(range.min, c.min, 1e-4) << c.what;
        EXPECT_NEAR(range.max, c.max, 1e-4) << c.what;
        // Widening is expected only when the input spanned less than 10 cm; the 0.1001 bound
        // leaves room for float rounding in max - min.
        EXPECT_EQ(range.widened, c.max - c.min < 0.1001f && c.high - c.low < 0.1f) << c.what;
    }
}

// If they were counted, row 0 (3.0 m), row 49 (0.5 m) and the 9.0 m pixel would stretch the range.
// Only 1.0 and 2.0 m remain, and that span is wide enough to stay unwidened.
TEST(DistanceRangeTest, EdgeRowsAndDistancesBeyondTheValidLimitAreLeftOut)
{
    std::vector<float> picture = Picture(1.0f);
    picture[1] = 3.0f;                               // row 0
    picture[(kRows - 1) * kColumns + 3] = 0.5f;      // row 49
    picture[5 * kColumns] = 9.0f;                    // beyond MaxValidDistance
    picture[6 * kColumns] = 2.0f;
    const T_AutoRange range = AutomaticDistanceRange(picture.data(), kRows, kColumns, kMaxValid);
    EXPECT_FLOAT_EQ(range.min, 1.0f);
    EXPECT_FLOAT_EQ(range.max, 2.0f);
}

// The picture's own range is 1.0 to 2.2 m, which lies 10 % beyond the shown 2.0 m. With a 20 %
// threshold the shown range stays. With 5 % it follows, and forcing makes it follow whatever the
// threshold.
TEST(DistanceRangeTest, ShownRangeFollowsBeyondThePercentageOrAtOnceWhenForced)
{
    std::vector<float> picture = Picture(1.0f);
    // Only rows 1 to 48 count, so column 0 of exactly those rows carries the far value.
    for (int row = 1; row < kRows - 1; ++row)
        picture[row * kColumns] = 2.2f; // 10 % beyond the shown far end of 2 m
    const struct {
        float percentage;
        bool force;
        bool follows;
    } cases[] = {{20, false, false}, {5, false, true}, {20, true, true}};
    for (const auto& c : cases) {
        T_DistanceNorming n;
        n.ShownRangeMin = 1.0f;
        n.ShownRangeMax = 2.0f;
        n.ForceAutoRange = c.force;
        T_RangeRules rules;
        rules.maxValidDistance = kMaxValid;
        rules.recalibPercentage = c.percentage;
        // The call returns true only in the forced case, even when a 5 % threshold makes the shown
        // range follow.
        EXPECT_EQ(FindDistanceRange(n, picture.data(), kRows, kColumns, rules), c.force);
        EXPECT_FLOAT_EQ(n.RangeMax, 2.2f) << "the picture is scaled with its own range";
        EXPECT_FLOAT_EQ(n.ShownRangeMax, c.follows ? 2.2f : 2.0f) << c.percentage << " " << c.force;
        // Every call clears the force flag, so forcing lasts for one picture only.
        EXPECT_EQ(n.ForceAutoRange, 0);
    }
}

// With the range 1 to 2 m, 1.5 m maps halfway to 382.5. Values below the range clamp to 0 and
// values above it clamp to 765. When the invalid marker is passed, negative distances become 766,
// one above the top of the scale.
TEST(DistanceRangeTest, NormingMarksInvalidPixelsForTheThreeDView)
{
    const float distances[] = {1.5f, 0.5f, 3.0f, -1.0f, -2.0f, 1.0f};
    float display[6] = {};
    NormDistances(distances, display, 6, 1.0f, 2.0f, kDistanceScaleTop, kInvalidDisplayValue);
    const float want[] = {382.5f, 0.0f, 765.0f, 766.0f, 766.0f, 0.0f};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(display[i], want[i]) << i;
    // Without the marker argument, negative distances pass through unchanged.
    NormDistances(distances, display, 6, 1.0f, 2.0f, kDistanceScaleTop);
    EXPECT_FLOAT_EQ(display[3], -1.0f) << "the 2D view keeps its two markers";
    EXPECT_FLOAT_EQ(display[4], -2.0f);
}

// The expected points follow x = row - 25, z = column - 32 and y = 64.5 - value / 6. Value 0 gives
// 64.5, 382.5 gives 0.75 and 765 gives -63. An invalid pixel also lands on -63, the base plane.
TEST(HeightFieldTest, VerticesRunFromTheNearEndDownToTheBasePlane)
{
    const struct {
        int row, column;
        float value;
        QVector3D at;
    } cases[] = {
        {0, 0, 0.0f, {-25, 64.5f, -32}},
        {49, 63, 765.0f, {24, -63, 31}},
        {25, 32, kInvalidDisplayValue, {0, -63, 0}},
        {10, 40, 382.5f, {-15, 0.75f, 8}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SceneVertex(c.row, c.column, c.value), c.at) << c.row << "/" << c.column << " " << c.value;
}

// Out-of-range values clamp to entry 0. Value 511 lands on pure green, 765 on the table's last
// colour entry, and the invalid value 766 on white.
TEST(HeightFieldTest, ColoursComeFromTheScaleAndInvalidPixelsAreWhite)
{
    const T_DistanceColors colors = BuildColorTable();
    EXPECT_EQ(ValueToColor(-3, colors), colors[0]);
    EXPECT_EQ(ValueToColor(511, colors), qRgb(0, 255, 0));
    EXPECT_EQ(ValueToColor(765, colors), colors[765]);
    EXPECT_EQ(ValueToColor(766, colors), qRgb(255, 255, 255));
}

// The invalid pixel is row 20, column 30, and its right-hand neighbour stays at value 0. The
// neighbour shows that only the one pixel is affected.
TEST(HeightFieldTest, AnInvalidPixelIsWhiteOnTheBasePlaneInEveryPrimitive)
{
    const T_DistanceColors colors = BuildColorTable();
    std::vector<float> display = Picture(0.0f);
    const int invalid = 20 * kColumns + 30;
    display[static_cast<std::size_t>(invalid)] = kInvalidDisplayValue;
    const T_HeightField field = BuildHeightField(display.data(), kRows, kColumns, colors);

    EXPECT_EQ(ColourOf(field, invalid), qRgb(255, 255, 255));
    EXPECT_FLOAT_EQ(VertexOf(field.vertices, invalid).y(), kBasePlaneY);
    EXPECT_EQ(ColourOf(field, invalid + 1), colors[0]);
    EXPECT_FLOAT_EQ(VertexOf(field.vertices, invalid + 1).y(), 64.5f);

    // Every triangle that uses the pixel uses its one white vertex.
    int uses = 0;
    for (unsigned index : field.triangles)
        uses += index == static_cast<unsigned>(invalid);
    EXPECT_EQ(uses, 6) << "two triangles of each of the three strips around it";

    // Line mode: a white line of height 1 above the base.
    const auto line = std::find(field.startPoints.begin(), field.startPoints.end(), static_cast<unsigned>(invalid));
    ASSERT_NE(line, field.startPoints.end());
    const int k = static_cast<int>(line - field.startPoints.begin());
    EXPECT_FLOAT_EQ(VertexOf(field.lineVertices, 2 * k).y(), kBasePlaneY);
    EXPECT_FLOAT_EQ(VertexOf(field.lineVertices, 2 * k + 1).y(), kBasePlaneY + 1.0f);
    const std::size_t c = static_cast<std::size_t>(2 * k + 1) * 3;
    EXPECT_EQ(qRgb(field.lineColors[c], field.lineColors[c + 1], field.lineColors[c + 2]), qRgb(255, 255, 255));
}

// With 50 rows, only rows 1 to 47 start a primitive. That gives 47 * 64 start points, each with
// two line vertices of three floats. Triangles come from 47 * 63 strips with six indices each.
TEST(HeightFieldTest, OnlyRowsOneToFortySevenStartAPrimitive)
{
    for (int row : {0, 48, 49})
        EXPECT_FALSE(StartsPrimitive(row, kRows)) << row;
    for (int row : {1, 47})
        EXPECT_TRUE(StartsPrimitive(row, kRows)) << row;
    const T_HeightField field = BuildHeightField(Picture(100.0f).data(), kRows, kColumns, BuildColorTable());
    EXPECT_EQ(field.startPoints.size(), 47u * 64u);
    EXPECT_EQ(field.startPoints.front(), static_cast<unsigned>(kColumns)) << "row 1, column 0";
    EXPECT_EQ(field.lineVertices.size(), 47u * 64u * 2u * 3u);
    EXPECT_EQ(field.triangles.size(), 47u * 63u * 6u) << "the strips of the last column have no area";
    std::array<int, 4> strip{};
    // In the last column a strip has only the pixel and the one below it; elsewhere it also takes
    // the right-hand neighbours of both.
    ASSERT_EQ(StripVertices(5, 63, kRows, kColumns, strip), 2);
    EXPECT_EQ(strip[0], 5 * 64 + 63);
    EXPECT_EQ(strip[1], 6 * 64 + 63);
    ASSERT_EQ(StripVertices(5, 2, kRows, kColumns, strip), 4);
    EXPECT_EQ(strip, (std::array<int, 4>{5 * 64 + 2, 5 * 64 + 3, 6 * 64 + 2, 6 * 64 + 3}));
}

// The grid must stay inside the height field's x and z extents and never go below the base plane.
// Its top is worked from rangeMax: with 2.0 it is 763 / 6 * 1.2 - 63 = 89.6.
TEST(SceneGridTest, BaseUprightsAndSevenLevelsOnTheBackAndLeft)
{
    const float rangeMax = 2.0f;
    const std::vector<QVector3D> lines = GridLines3D(rangeMax);
    // Two end points per line.
    ASSERT_EQ(lines.size(), 2u * (11 * 2 + 9 * 2 + 7 * 2));
    const float top = (765.0f - rangeMax) / 6.0f * 1.2f - 63.0f;
    float highest = -1000.0f;
    for (const QVector3D& p : lines) {
        highest = std::max(highest, p.y());
        EXPECT_GE(p.y(), kBasePlaneY);
        EXPECT_TRUE(p.x() >= -25 && p.x() <= 25 && p.z() >= -32 && p.z() <= 32);
    }
    EXPECT_FLOAT_EQ(highest, top);
}

// Narrow millimetre spans keep whole numbers, so 1000 to 1020 goes in steps of 4. Wider spans move
// both ends to multiples of five: 1003 becomes 1005, 1703 becomes 1705, and the steps are 140. In
// inch, 1000 mm is 39.37 and 1050 mm is 41.34. Over 1000 to 2000 mm the labels are rounded to
// whole inches.
TEST(SceneLabelsTest, WholeNumbersForANarrowSpanElseMultiplesOfFive)
{
    using Labels = std::array<QString, 6>;
    const struct {
        double lower, upper;
        bool inch;
        Labels want;
    } cases[] = {
        {1000, 1020, false, {"1000", "1004", "1008", "1012", "1016", "1020"}},
        {1000, 2000, false, {"1000", "1200", "1400", "1600", "1800", "2000"}},
        {1003, 1703, false, {"1005", "1145", "1285", "1425", "1565", "1705"}},
        {1000, 1050, true, {"39.4", "39.8", "40.2", "40.6", "40.9", "41.3"}},
        {1000, 2000, true, {"39", "47", "55", "63", "71", "79"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Joined(SceneScaleLabels(c.lower, c.upper, c.inch)), Joined(c.want))
            << c.lower << ".." << c.upper << " " << c.inch;
}

// Without the border strip both layouts give base 0 and scene height -38. With it, the enlarged
// layout gives 1 and -35, and the standard layout 3 and -30.
TEST(SceneLabelsTest, PlacesFollowTheLayoutAndTheLabelsLength)
{
    const struct {
        bool border, enlarged;
        int labelBase, sceneY;
    } layouts[] = {{false, false, 0, -38}, {false, true, 0, -38}, {true, true, 1, -35}, {true, false, 3, -30}};
    for (const auto& c : layouts) {
        const T_SceneLayout layout = SceneLayout(c.border, c.enlarged);
        EXPECT_EQ(layout.LabelBase, c.labelBase) << c.border << c.enlarged;
        EXPECT_EQ(layout.SceneY, c.sceneY) << c.border << c.enlarged;
    }

    const std::array<QString, 6> labels{"5", "10", "100", "1000", "12.5", "20"};
    const std::vector<T_SceneText> standard = SceneLabelTexts(labels, 3, true);
    const std::vector<T_SceneText> other = SceneLabelTexts(labels, 0, false);
    // The label columns shift left with text length: 2 units per character in the standard set
    // (-56 - 2 * length) and 1 unit in the other (-57 - length).
    const float standardColumns[] = {-58, -60, -62, -64, -64, -60};
    const float otherColumns[] = {-58, -59, -60, -61, -61, -59};
    // Each standard row lies 3 units above the matching row of the other set.
    const float standardRows[] = {16, 3, -9, -22, -34, -46};
    const float otherRows[] = {13, 0, -12, -25, -37, -49};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(standard[k].x, standardColumns[k]) << k;
        EXPECT_EQ(other[k].x, otherColumns[k]) << k;
        EXPECT_EQ(standard[k].y, standardRows[k]) << k;
        EXPECT_EQ(other[k].y, otherRows[k]) << k;
        EXPECT_EQ(other[k].text, labels[k]);
    }
}

TEST(SceneLabelsTest, MessageInTwoLinesOnlyInTheStandardLayout)
{
    const std::vector<T_SceneText> standard = OverlayMessageTexts("Drag to", "turn", false, true);
    ASSERT_EQ(standard.size(), 2u);
    EXPECT_EQ(standard[0].text, "Drag to");
    EXPECT_EQ(QPointF(standard[0].x, standard[0].y), QPointF(-54, -53));
    EXPECT_EQ(QPointF(standard[1].x, standard[1].y), QPointF(-54, -57));
    const std::vector<T_SceneText> enlarged = OverlayMessageTexts("Drag to", "turn", true, false);
    ASSERT_EQ(enlarged.size(), 1u);
    EXPECT_EQ(enlarged[0].text, "Drag to turn");
    EXPECT_EQ(QPointF(enlarged[0].x, enlarged[0].y), QPointF(-60, -55));
}

// Rotation is measured from the press point, not from the last move. The move to (120, 110) is 20
// pixels right and 10 pixels down, which gives 10 and 5 degrees.
TEST(CameraTest, HalfADegreePerPixelWhileTheLeftButtonIsHeld)
{
    T_Camera3D camera;
    EXPECT_FALSE(camera.RotateTo(40, 0)) << "no rotation without a press";
    camera.StartRotation(100, 100);
    EXPECT_TRUE(camera.RotateTo(110, 104));
    EXPECT_TRUE(camera.RotateTo(120, 110));
    EXPECT_FLOAT_EQ(camera.AngleY, 10.0f) << "20 pixels to the right";
    EXPECT_FLOAT_EQ(camera.AngleX, 5.0f);
    camera.EndRotation();
    EXPECT_FALSE(camera.RotateTo(300, 300));
    camera.Reset();
    EXPECT_EQ(camera.AngleY, 0.0f);
    // A 378 by 325 panel gives a viewport of 756 by 650 at y offset -8.
    EXPECT_EQ(SceneViewport(camera, 378, 325), QRect(0, -8, 756, 650)) << "twice the panel";
}

// Each of the three panels is checked the same way. Label anchors and three height-field pixels
// are projected into panel coordinates, and every point must fall inside the panel.
TEST(CameraTest, TheScaleAndTheSceneLieInsideThePanel)
{
    const struct {
        int width, height;
        bool border, enlarged, standardView;
    } panels[] = {{378, 325, false, false, true}, {636, 570, false, true, false}, {378, 325, true, false, true}};
    const std::array<QString, 6> labels{"1000", "1200", "1400", "1600", "1800", "2000"};
    for (const auto& p : panels) {
        T_Camera3D camera;
        const QMatrix4x4 projection = SceneProjection(p.width, p.height);
        const QRect viewport = SceneViewport(camera, p.width, p.height);
        const T_SceneLayout layout = SceneLayout(p.border, p.enlarged);
        const QMatrix4x4 anchor = SceneAnchor(layout.SceneY);
        const QRectF panel(0, 0, p.width, p.height);
        float lastY = -1;
        for (const T_SceneText& t : SceneLabelTexts(labels, layout.LabelBase, p.standardView)) {
            QPointF at;
            ASSERT_TRUE(ToPanel({t.x, t.y, 0}, projection, anchor, viewport, p.height, &at));
            EXPECT_TRUE(panel.contains(at)) << p.width << ": " << t.text.toStdString() << " at " << at.x() << "," << at.y();
            // Labels run from the near end to the far end, so each one must sit lower in the panel
            // than the one before.
            EXPECT_GT(at.y(), lastY) << "the far end below the near end";
            lastY = at.y();
        }
        const QMatrix4x4 model = SceneModel(camera, layout.SceneY);
        // Rows 1 and 48 with columns 0 and 63 are the corners of the drawn area; row 25, column 32
        // is its middle.
        for (const auto& [row, column] : {std::pair{1, 0}, std::pair{48, 63}, std::pair{25, 32}}) {
            QPointF base, top;
            // Value 765 puts the point on the base plane and value 0 at the near end, so the top
            // must project above the base.
            ASSERT_TRUE(ToPanel(SceneVertex(row, column, 765), projection, model, viewport, p.height, &base));
            ASSERT_TRUE(ToPanel(SceneVertex(row, column, 0), projection, model, viewport, p.height, &top));
            EXPECT_TRUE(panel.contains(base) && panel.contains(top)) << row << "/" << column;
            EXPECT_LT(top.y(), base.y()) << "near pixels stand up";
        }
        QPointF behind;
        EXPECT_FALSE(ToPanel({0, 0, 200}, projection, anchor, viewport, p.height, &behind)) << "behind the eye";
    }
}
