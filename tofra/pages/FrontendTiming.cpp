/*
 * Maps between the two sliders' positions and the exposure and idle times they stand for, and
 * formats the frame time. NearestStep finds a position from a value. FirstExposureAt and
 * SecondExposureAt go the other way. The frame time itself comes from the front-end wire code.
 */
#include "FrontendTiming.h"

#include "FrontendFrameTime.h"
#include "cData.h"
#include "cMisc.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

const std::array<int, 20> ExposureSteps = {50,  65,  80,  100, 130,  165,  210,  270,  345,  440,
                                           560, 715, 920, 1160, 1480, 1890, 2410, 3075, 3920, 5000};
const std::array<int, 13> IdleTimeSteps = {0, 4, 8, 17, 34, 70, 141, 288, 585, 1189, 2418, 4918, 10000};

namespace {

template <std::size_t N>
int NearestStep(const std::array<int, N>& steps, int value)
{
    const int last = static_cast<int>(N) - 1;
    int i = 0;
    // Climbs while the value reaches the next step, so i ends on the last step not above the
    // value, or 0 below the first.
    while (i < last && value >= steps[static_cast<std::size_t>(i + 1)])
        ++i;
    if (i == last)
        return last;
    const int below = steps[static_cast<std::size_t>(i)];
    const int above = steps[static_cast<std::size_t>(i + 1)];
    // A tie goes up: 115 lies between steps 3 (100) and 4 (130), and 15 >= 15 gives position 4.
    return value - below >= above - value ? i + 1 : i;
}

constexpr int kSecondExposureOffset = 10;

} // namespace

int ExposureStepOf(int microseconds)
{
    return NearestStep(ExposureSteps, microseconds);
}

int IdleStepOf(int milliseconds)
{
    return NearestStep(IdleTimeSteps, milliseconds);
}

int FirstExposureAt(int position)
{
    const int last = static_cast<int>(ExposureSteps.size()) - 1;
    // A position outside the slider is clamped to the table instead of indexing past it.
    return ExposureSteps[static_cast<std::size_t>(std::clamp(position, 0, last))];
}

int SecondExposureAt(int position)
{
    // Example: position 12 gives step 2 (80 µs). Positions 0 to 9 all give the first step, 50.
    return position >= kSecondExposureOffset ? FirstExposureAt(position - kSecondExposureOffset) : ExposureSteps[0];
}

float FrameTimeMs(int backgroundMode, int dynamics, int exposure1, int exposure2)
{
    return sensorwire::FrontendFrameTimeMs(backgroundMode, dynamics, exposure1, exposure2);
}

float FrameTimeMs(const VQS& data)
{
    return FrameTimeMs(data.BackgroundMode, data.Dynamics, data.ExposureTime1, data.ExposureTime2);
}

QString FrameTimeText(float milliseconds)
{
    return FormatTwoDecimals(milliseconds) + QStringLiteral(" ms");
}
