/*
 * Frame time in microseconds is linear in the exposures. The bordered base is 4 · e1 + 7080.
 * Open-ended mode doubles both the factor and the offset. High dynamics adds the second exposure
 * with the same factor and doubles the offset again. The result is converted to milliseconds and
 * rounded to a tenth. For example, bordered normal with e1 = 1000 gives 11080 µs, then 11.08 ms,
 * then 11.1.
 */
#include "FrontendFrameTime.h"

#include <cmath>

namespace sensorwire {

namespace {

constexpr int kOpenEnded = 3;
constexpr int kHighDynamics = 1;

} // namespace

float FrontendFrameTimeMs(int backgroundMode, int dynamics, int exposure1, int exposure2)
{
    const float e1 = static_cast<float>(exposure1);
    const float e2 = static_cast<float>(exposure2);
    const bool high = dynamics == kHighDynamics;
    float microseconds = 0.0f;
    if (backgroundMode == kOpenEnded)
        microseconds = high ? 8.0f * e1 + 8.0f * e2 + 28320.0f : 8.0f * e1 + 14160.0f;
    else
        microseconds = high ? 4.0f * e1 + 4.0f * e2 + 14160.0f : 4.0f * e1 + 7080.0f;
    const float milliseconds = microseconds * 0.001f;
    // nearbyint rounds an exact half to the even neighbour.
    return static_cast<float>(std::nearbyint(static_cast<double>(milliseconds) * 10.0) / 10.0);
}

} // namespace sensorwire
