#pragma once
// Tells when a sensor that should send live pictures has stopped sending.
//
// The live stream answers "nothing new" at once, so a picture fetch never
// takes long enough for the image watchdog while a sensor stalls. While live
// pictures run, no new picture for longer than the image watchdog's interval
// plus the sensor's idle time and frame time counts as the watchdog's lapse.
// In the externally triggered modes no picture is expected, so the watch
// never lapses there.

#include <chrono>

struct PictureStallLimits {
    int videoTimeoutMs = 0; // the image watchdog's interval
    int idleTimeMs = 0;     // the sensor's pause between two pictures
    double frameTimeMs = 0; // the sensor's time for one picture
    int triggerMode = 3;    // 0 and 3 free running, 1 and 2 triggered from outside
};

class PictureStallWatch {
public:
    using Clock = std::chrono::steady_clock;

    // The watch counts from now (live pictures started, a command ended).
    void Restart(Clock::time_point now);
    void NewPicture(Clock::time_point now) { Restart(now); }
    // True once per lapse: the watch counts anew from the moment it lapsed.
    bool Lapsed(Clock::time_point now, const PictureStallLimits& limits);

    static bool ExpectsPictures(int triggerMode) { return triggerMode == 0 || triggerMode == 3; }
    static Clock::duration Limit(const PictureStallLimits& limits);

private:
    Clock::time_point m_since{};
};
