#include "Scene.h"

#include "FrontendFrameTime.h"

#include <algorithm>
#include <cmath>

namespace sensorsim {

namespace {

constexpr float kInvalid = -1.0f;
constexpr double kBoxHeight = 400; // millimetres above the plane
constexpr int kBoxSize = 12;       // pixels

double PlaneDistance(int row)
{
    return 2000.0 + 2.0 * (row - kSensorRows / 2); // a slightly tilted floor
}

// What every frame shares: the floor of each row, the lens's shading of each
// pixel's intensity, and the phase of the ripple in each column.
struct SceneTables {
    double plane[kSensorRows];
    float shading[kPicturePixels];
    double rippleSin[kSensorColumns];
    double rippleCos[kSensorColumns];

    SceneTables()
    {
        for (int row = 0; row < kSensorRows; ++row)
            plane[row] = PlaneDistance(row);
        for (int i = 0; i < kPicturePixels; ++i)
            shading[i] = float(0.8 + 0.2 * std::cos(i * 0.05));
        for (int column = 0; column < kSensorColumns; ++column) {
            rippleSin[column] = std::sin(0.3 * column);
            rippleCos[column] = std::cos(0.3 * column);
        }
    }
};

const SceneTables& Tables()
{
    static const SceneTables tables;
    return tables;
}

void RenderDistances(const SimState& state, double seconds, float* distance)
{
    if (state.imageSource == 0) { // the fixed test picture
        for (int row = 0; row < kSensorRows; ++row)
            for (int column = 0; column < kSensorColumns; ++column)
                distance[row * kSensorColumns + column] = float(1000 + 10 * column + 5 * row);
        return;
    }
    const SceneTables& tables = Tables();
    const double boxColumn = 32 + 20 * std::sin(0.8 * seconds);
    const double boxRow = 25 + 10 * std::cos(0.5 * seconds);
    // A ripple that runs along the columns, the same in every row:
    // 3 sin(0.3 column + 2 t), from the columns' phases and two sums.
    const double sinTime = std::sin(2.0 * seconds);
    const double cosTime = std::cos(2.0 * seconds);
    double ripple[kSensorColumns];
    double boxed[kSensorColumns]; // the ripple where the box stands on the floor
    for (int column = 0; column < kSensorColumns; ++column) {
        ripple[column] = 3.0 * (tables.rippleSin[column] * cosTime + tables.rippleCos[column] * sinTime);
        boxed[column] = std::abs(column - boxColumn) < kBoxSize / 2.0 ? ripple[column] - kBoxHeight : ripple[column];
    }
    for (int row = 0; row < kSensorRows; ++row) {
        const double* offsets = std::abs(row - boxRow) < kBoxSize / 2.0 ? boxed : ripple;
        for (int column = 0; column < kSensorColumns; ++column)
            distance[row * kSensorColumns + column] = float(tables.plane[row] + offsets[column]);
    }
    // The corners lie outside the lens's field: invalid pixels.
    for (int row : {0, kSensorRows - 1})
        for (int column : {0, kSensorColumns - 1})
            distance[row * kSensorColumns + column] = kInvalid;
}

double RoiResult(const SimProduct& product, const float* distance, const T_SensorROI& roi)
{
    const double mean = MeanDistance(distance, &roi);
    switch (product.program) {
    case 0: { // volume above the reference plane, in litres of a 10 mm pixel footprint
        double volume = 0;
        for (int row = std::max(0, roi.FirstRow); row <= std::min(kSensorRows - 1, roi.LastRow); ++row)
            for (int column = std::max(0, roi.FirstColumn); column <= std::min(kSensorColumns - 1, roi.LastColumn); ++column) {
                const float d = distance[row * kSensorColumns + column];
                if (d >= 0)
                    volume += std::max(0.0, product.referencePlane - d) * 100.0 / 1e6;
            }
        return volume;
    }
    case 4:
    case 5:
    case 6:
        return product.referencePlane - mean; // level above the empty reference
    default:
        return mean;
    }
}

// The switching functions 0 to 3: hysteresis normally open and closed,
// window normally open and closed. The scene keeps no past, so a hysteresis
// output switches at its upper point both ways.
bool Switched(int function, const SimSwitchPoints& points, double value)
{
    const double low = std::min(points.point1, points.point2);
    const double high = std::max(points.point1, points.point2);
    const bool inWindow = value >= low && value <= high;
    switch (function) {
    case 0: return value >= high;
    case 1: return value < high;
    case 2: return inWindow;
    case 3: return !inWindow;
    default: return false;
    }
}

} // namespace

double MeanDistance(const float* distance, const T_SensorROI* roi)
{
    const int firstRow = roi ? std::max(0, roi->FirstRow) : 0;
    const int lastRow = roi ? std::min(kSensorRows - 1, roi->LastRow) : kSensorRows - 1;
    const int firstColumn = roi ? std::max(0, roi->FirstColumn) : 0;
    const int lastColumn = roi ? std::min(kSensorColumns - 1, roi->LastColumn) : kSensorColumns - 1;
    double sum = 0;
    int count = 0;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const float d = distance[row * kSensorColumns + column];
            if (d >= 0) {
                sum += d;
                ++count;
            }
        }
    return count ? sum / count : 0;
}

void RenderFrame(const SimState& state, double seconds, sensorwire::FramePayload& frame)
{
    const SimProduct& live = state.Live();
    RenderDistances(state, seconds, frame.distance);
    const float threshold = float(live.segmentOffsetMetres * 1000.0);
    const float plane = float(live.referencePlane);
    const float* shading = Tables().shading;
    // One plain pass per picture, so that the compiler treats several pixels
    // at once.
    for (int i = 0; i < kPicturePixels; ++i) {
        const float d = frame.distance[i];
        const float intensity = 4.0e9f / (d * d) * shading[i];
        frame.intensity[i] = d >= 0 ? intensity : kInvalid;
    }
    for (int i = 0; i < kPicturePixels; ++i) {
        const float d = frame.distance[i];
        // The raised object takes the value that the 2D view draws black,
        // the floor the one it draws white (its legend's object and background).
        frame.segmentation[i] = d >= 0 ? (plane - d > threshold ? 0.0f : 1.0f) : kInvalid;
    }

    float* w = frame.header.Words;
    std::fill(w, w + kPictureHeaderWords, 0.0f);
    const bool active = state.activeSlot >= 0;
    const int regions = std::min<int>(int(live.rois.size()), std::min(state.MaxRoiCount(), 36));
    double minimum = 0, maximum = 0, process = 0;
    for (int r = 0; r < regions; ++r) {
        const double value = RoiResult(live, frame.distance, live.rois[r]);
        w[58 + r] = float(value);
        minimum = r == 0 ? value : std::min(minimum, value);
        maximum = r == 0 ? value : std::max(maximum, value);
        if (r == 0)
            process = value;
    }
    const bool valid = active && regions > 0;
    const bool analog = live.output1Mode >= 4;
    w[2] = state.regionEditingAllowed && state.editMode >= 0 ? 1.0f : 0.0f;
    w[4] = float(live.frontend.Dynamics);
    w[6] = float(live.frontend.BackgroundMode);
    // The frame time that the front end's settings give, as the program works it out.
    w[8] = sensorwire::FrontendFrameTimeMs(live.frontend.BackgroundMode, live.frontend.Dynamics,
                                           live.frontend.ExposureTime1, live.frontend.ExposureTime2);
    // With high dynamics the header names the exposures the other way round
    // than the front-end record holds them (the monitor's read of the record
    // swaps them to match).
    w[9] = float(live.frontend.Dynamics == 1 ? live.frontend.ExposureTime2 : live.frontend.ExposureTime1);
    w[13] = live.filters.Median;
    w[14] = live.filters.Mean;
    w[15] = live.filters.ThirdSwitch;
    w[18] = float(live.filters.ThirdValue);
    w[16] = live.filters.FourthSwitch;
    w[17] = float(live.filters.FourthValue);
    w[19] = valid ? 1.0f : -1.0f;
    w[20] = float(state.sensorStateCode);
    w[21] = float(state.temperature + 0.5 * std::sin(seconds / 30.0));
    w[22] = float(live.program);
    w[23] = float(process);
    w[24] = float(live.triggerMode);
    w[25] = float(state.activeSlot);
    w[26] = float(live.unit);
    w[27] = float(minimum);
    w[28] = float(maximum);
    w[29] = float(live.frontend.IdleTime);
    w[31] = analog ? 1.0f : 0.0f;
    w[33] = analog ? 0.0f : float(live.output1Mode);
    w[35] = float(live.out1.point1);
    w[34] = float(live.out1.point2);
    w[42] = valid && !analog && Switched(live.output1Mode, live.out1, process) ? 1.0f : 0.0f;
    w[45] = float(live.out2.point1);
    w[44] = float(live.out2.point2);
    w[52] = valid && Switched(live.output2Mode, live.out2, process) ? 1.0f : 0.0f;
    w[53] = analog ? float(live.output1Mode) : 0.0f;
    w[54] = float(live.analog.point1);
    w[55] = float(live.analog.point2);
    w[57] = float(live.averaging);
    for (const auto& [word, value] : state.headerWords)
        if (word >= 0 && word < kPictureHeaderWords)
            w[word] = value;
    // The results above are worked out in millimetres; the distance picture
    // itself travels in metres, as the sensor sends it.
    for (float& d : frame.distance)
        d = d >= 0 ? d * 0.001f : d;
}

} // namespace sensorsim
