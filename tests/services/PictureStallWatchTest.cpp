// When a silent live stream counts as a stalled sensor.

#include "PictureStallWatch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Clock = PictureStallWatch::Clock;
using std::chrono::milliseconds;

// Limits, the time since the last NewPicture, and whether Lapsed must report a stall.
struct StallCase {
    const char* name;
    PictureStallLimits limits;
    int silentMs; // since the last new picture
    bool lapsed;
};

// The limit is watchdog plus idle plus frame time, passed only when strictly exceeded: 5000 + 0 +
// 50 = 5050 does not lapse at 5050 but does at 5051, and 5000 + 900 = 5900 is not reached at 5800;
// trigger modes 1 and 2 never lapse, 0 and 3 do; a negative, NaN or infinite frame time counts as
// 0, giving 5000.
const StallCase kCases[] = {
    {"idle 0: at the limit not yet", {.videoTimeoutMs = 5000, .idleTimeMs = 0, .frameTimeMs = 50, .triggerMode = 3},
     5050, false},
    {"idle 0: past the limit", {.videoTimeoutMs = 5000, .idleTimeMs = 0, .frameTimeMs = 50, .triggerMode = 3}, 5051,
     true},
    {"the idle time is waited for", {.videoTimeoutMs = 5000, .idleTimeMs = 10000, .frameTimeMs = 50, .triggerMode = 3},
     15000, false},
    {"past watchdog, idle and frame time",
     {.videoTimeoutMs = 5000, .idleTimeMs = 10000, .frameTimeMs = 50, .triggerMode = 3}, 15051, true},
    {"a long frame time is waited for",
     {.videoTimeoutMs = 5000, .idleTimeMs = 0, .frameTimeMs = 900, .triggerMode = 3}, 5800, false},
    {"free running mode 0", {.videoTimeoutMs = 5000, .idleTimeMs = 0, .frameTimeMs = 50, .triggerMode = 0}, 6000,
     true},
    {"trigger mode 1 expects no picture", {.videoTimeoutMs = 5000, .idleTimeMs = 0, .frameTimeMs = 50, .triggerMode = 1},
     60000, false},
    {"trigger mode 2 expects no picture", {.videoTimeoutMs = 5000, .idleTimeMs = 0, .frameTimeMs = 50, .triggerMode = 2},
     60000, false},
    {"a negative frame time adds nothing",
     {.videoTimeoutMs = 5000, .idleTimeMs = 0, .frameTimeMs = -1e9, .triggerMode = 3}, 5001, true},
    {"a frame time that is no number adds nothing: not yet",
     {.videoTimeoutMs = 5000, .idleTimeMs = 0, .frameTimeMs = std::nan(""), .triggerMode = 3}, 5000, false},
    {"a frame time that is no number adds nothing: past",
     {.videoTimeoutMs = 5000, .idleTimeMs = 0, .frameTimeMs = std::nan(""), .triggerMode = 3}, 5001, true},
    {"an infinite frame time adds nothing",
     {.videoTimeoutMs = 5000, .idleTimeMs = 0, .frameTimeMs = HUGE_VAL, .triggerMode = 3}, 5001, true},
};

TEST(PictureStallWatch, LapsesAfterWatchdogIdleAndFrameTimeInTheFreeRunningModes)
{
    for (const StallCase& c : kCases) {
        SCOPED_TRACE(c.name);
        PictureStallWatch watch;
        const Clock::time_point start = Clock::now();
        watch.NewPicture(start);
        EXPECT_EQ(watch.Lapsed(start + milliseconds(c.silentMs), c.limits), c.lapsed);
    }
}

TEST(PictureStallWatch, TellsOneLapseAndCountsAnewFromANewPicture)
{
    const PictureStallLimits limits{.videoTimeoutMs = 1000, .idleTimeMs = 0, .frameTimeMs = 0, .triggerMode = 3};
    PictureStallWatch watch;
    const Clock::time_point start = Clock::now();
    // Restart starts the count at start without any picture.
    watch.Restart(start);
    EXPECT_FALSE(watch.Lapsed(start + milliseconds(900), limits));
    watch.NewPicture(start + milliseconds(900));
    // 1800 is only 900 after the picture at 900, under the 1000 limit.
    EXPECT_FALSE(watch.Lapsed(start + milliseconds(1800), limits)) << "counted from the new picture";
    EXPECT_TRUE(watch.Lapsed(start + milliseconds(1901), limits));
    // At 1901, 1001 after the picture, the stall is reported; a check at 1902 does not report it
    // again.
    EXPECT_FALSE(watch.Lapsed(start + milliseconds(1902), limits)) << "one lapse is told once";
    // 2902 is 1001 after the lapse at 1901, so the count starts again from the reported lapse.
    EXPECT_TRUE(watch.Lapsed(start + milliseconds(2902), limits)) << "a stall that goes on lapses again";
}

TEST(PictureStallWatch, ATriggeredStretchIsNotCountedWhenFreeRunningResumes)
{
    PictureStallLimits limits{.videoTimeoutMs = 1000, .idleTimeMs = 0, .frameTimeMs = 0, .triggerMode = 1};
    PictureStallWatch watch;
    const Clock::time_point start = Clock::now();
    watch.Restart(start);
    // In trigger mode 1 no stall is reported, however long the stream is silent.
    EXPECT_FALSE(watch.Lapsed(start + milliseconds(5000), limits));
    limits.triggerMode = 3;
    EXPECT_FALSE(watch.Lapsed(start + milliseconds(5500), limits));
    // The count restarts from the check at 5000 made while triggered, not from Restart at 0: 5500
    // is 500 after it and 6001 is 1001 after it.
    EXPECT_TRUE(watch.Lapsed(start + milliseconds(6001), limits));
}

} // namespace
