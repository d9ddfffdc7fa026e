#pragma once
// What the picture thread and the window share so that the window is woken
// only for what it shows.
//
// How the loop meets the window:
// - The picture timeout is a deadline the picture thread keeps: it notes
//   when the library call of a fetch begins and when the fetch has ended.
//   The window's watchdog timer runs while live mode is on and judges that
//   deadline; it is no longer started and stopped from the picture thread
//   for every fetch. A call that has run for the watchdog's interval lapses
//   as before; disabling the watchdog ends the watch over the call under
//   way, and the next call is watched again.
// - A fetch that brings nothing new hands nothing over and posts nothing:
//   the header is that of the last picture, applied already, and the picture
//   message would change nothing on screen. Unless the window has asked for
//   the picture case since it last ran (a command's result, another view,
//   visualization or norming, another language, the monitor requested):
//   then that fetch is handled as every picture message is, so whatever the
//   picture case puts right shows as it always did. Since nothing holds the
//   next fetch back then, the 10 ms pause and that fetch's 3 ms pause are
//   slept as one: 13 ms as before, one wake-up instead of two.
// - The 3D view repaints the scene it holds whenever it is turned; no
//   picture message is needed for that.
// - The stall watch is judged on the picture thread at the end of every
//   fetch, with the limits the window published last (at every new picture
//   and every tick of its watchdog); only a lapse is posted.

#include "PictureStallWatch.h"

#include <atomic>
#include <chrono>
#include <mutex>

class PictureLoopWatch {
public:
    using Clock = std::chrono::steady_clock;

    // --- Picture thread ---
    // The watched part of a fetch begins.
    void CallStarted(Clock::time_point now);
    // The fetch has ended (picture stored, or nothing to store).
    void CallEnded() { m_callStarted = kNone; }
    // A fetch that brought nothing new is handled as a picture message only
    // when the window asked for it since the last one; the question clears
    // the request.
    bool TakePictureCaseRequest() { return m_pictureCaseWanted.exchange(false); }
    PictureStallLimits StallLimits() const;
    bool OutputsButtonDown() const { return m_outputsDown; }

    // --- Window ---
    // The watchdog disabled: the call under way is not watched any longer.
    void Disarm() { m_callStarted = kNone; }
    struct T_Verdict {
        bool lapsed = false;
        // How long until the call under way would lapse; zero: no call runs.
        Clock::duration recheckIn{};
    };
    // Lapsed once per call that has run for `interval`; otherwise when to look again.
    T_Verdict Judge(Clock::time_point now, Clock::duration interval);
    void AskForPictureCase() { m_pictureCaseWanted = true; }
    void PublishStallLimits(const PictureStallLimits& limits);
    void SetOutputsButtonDown(bool down) { m_outputsDown = down; }

private:
    static constexpr Clock::rep kNone = 0;

    std::atomic<Clock::rep> m_callStarted{kNone};
    std::atomic<bool> m_pictureCaseWanted{false};
    std::atomic<bool> m_outputsDown{false};
    mutable std::mutex m_limitsLock;
    PictureStallLimits m_limits;
};
