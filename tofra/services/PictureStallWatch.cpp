#include "PictureStallWatch.h"

#include <algorithm>
#include <cmath>

void PictureStallWatch::Restart(Clock::time_point now)
{
    m_since = now;
}

PictureStallWatch::Clock::duration PictureStallWatch::Limit(const PictureStallLimits& limits)
{
    // Words of a sensor's header are not trusted to be sane: a negative time
    // adds nothing, nor does one that is no number.
    const double frameMs = std::isfinite(limits.frameTimeMs) ? std::clamp(limits.frameTimeMs, 0.0, 3600.0 * 1000.0) : 0.0;
    const double ms = std::max(0, limits.videoTimeoutMs) + std::max(0, limits.idleTimeMs) + frameMs;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}

bool PictureStallWatch::Lapsed(Clock::time_point now, const PictureStallLimits& limits)
{
    if (!ExpectsPictures(limits.triggerMode)) {
        Restart(now);
        return false;
    }
    if (now - m_since <= Limit(limits))
        return false;
    Restart(now);
    return true;
}
