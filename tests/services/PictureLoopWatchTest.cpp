// The picture timeout as a deadline the picture thread keeps and the
// window's watchdog judges.

#include "PictureLoopWatch.h"

#include <gtest/gtest.h>

namespace {

using Clock = PictureLoopWatch::Clock;
using std::chrono::milliseconds;

constexpr milliseconds kInterval(500);

// One call state and the verdict Judge must give runningMs after CallStarted, with the fixed 500
// ms interval.
struct JudgeCase {
    const char* name;
    bool callRuns;     // a call began and has not ended
    bool disarmed;     // the watchdog was disabled during the call
    int runningMs;     // since the call began
    bool lapsed;
    int recheckInMs;   // when to look again; 0: nothing to look at
};

// recheckIn is the time left to the interval, 500 - 0 = 500 and 500 - 499 = 1; once lapsed,
// disarmed or with no call running there is nothing to wait for, so it is 0.
const JudgeCase kCases[] = {
    {"no call: nothing to judge", false, false, 100000, false, 0},
    {"a call just begun", true, false, 0, false, 500},
    {"a call short of its interval", true, false, 499, false, 1},
    {"a call at its interval", true, false, 500, true, 0},
    {"a call long past its interval", true, false, 60000, true, 0},
    {"a call whose watch the window disabled", true, true, 60000, false, 0},
};

TEST(PictureLoopWatch, ACallLapsesOnceItHasRunForTheInterval)
{
    for (const JudgeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        PictureLoopWatch watch;
        const Clock::time_point start = Clock::now();
        // Every case starts a call; ending it or disarming the watch afterwards gives the no-call
        // and disabled cases.
        watch.CallStarted(start);
        if (!c.callRuns)
            watch.CallEnded();
        if (c.disarmed)
            watch.Disarm();
        const PictureLoopWatch::T_Verdict verdict = watch.Judge(start + milliseconds(c.runningMs), kInterval);
        EXPECT_EQ(verdict.lapsed, c.lapsed);
        EXPECT_EQ(verdict.recheckIn, milliseconds(c.recheckInMs));
    }
}

TEST(PictureLoopWatch, ALapseIsToldOnceAndTheNextCallIsWatchedAgain)
{
    PictureLoopWatch watch;
    const Clock::time_point start = Clock::now();
    watch.CallStarted(start);
    EXPECT_TRUE(watch.Judge(start + kInterval, kInterval).lapsed);
    // A call that has lapsed once is not reported again, however long it goes on.
    EXPECT_FALSE(watch.Judge(start + 2 * kInterval, kInterval).lapsed) << "the same call again";

    watch.Disarm();
    const Clock::time_point next = start + 3 * kInterval;
    // Starting a new call after Disarm arms the watch again.
    watch.CallStarted(next);
    EXPECT_FALSE(watch.Judge(next + kInterval / 2, kInterval).lapsed);
    EXPECT_TRUE(watch.Judge(next + kInterval, kInterval).lapsed) << "a call after a disabled watch is watched";
}

TEST(PictureLoopWatch, APictureCaseRequestIsTakenOnce)
{
    PictureLoopWatch watch;
    EXPECT_FALSE(watch.TakePictureCaseRequest());
    watch.AskForPictureCase();
    watch.AskForPictureCase();
    EXPECT_TRUE(watch.TakePictureCaseRequest());
    // A request is a flag, not a count: two requests are taken once.
    EXPECT_FALSE(watch.TakePictureCaseRequest()) << "two requests before a fetch are one picture case";
}

} // namespace
