// Picture header words that are no number (a NaN, an infinity) from the
// simulated sensor: each counts as absent, so that pictures go on, nothing
// is told and what the word would set keeps its value.

#include "LiveFixture.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class HeaderWords : public LiveFixture {};

} // namespace

TEST_F(HeaderWords, AWordThatIsNoNumberCountsAsAbsent)
{
    ConnectLive();
    ASSERT_TRUE(WaitForPictures(3));
    ASSERT_EQ(main->ViewState, 1);
    dialogs.Clear();
    const int stalls = main->ImageThread()->StallsSeen;
    const cData& data = main->Data;

    struct Case {
        const char* what;
        int word;
        float value;
        std::function<double()> stored; // what the word sets
        bool steady = true;             // the sensor sends the same value with every picture
    };
    const Case cases[] = {
        {"frame time, NaN", 8, kNaN, [&] { return data.FrameTime; }},
        {"frame time, infinite", 8, kInfinity, [&] { return data.FrameTime; }},
        {"evaluation type", 22, kNaN, [&] { return data.ProgramMode; }},
        {"active product", 25, kNaN, [&] { return main->SensorState.ActiveProductNumber; }},
        {"sensor state code", 20, -kInfinity, [&] { return data.SensorStateCode; }},
        {"region editing", 2, kNaN, [&] { return data.bROIEditing; }},
        {"results valid", 19, kNaN, [&] { return data.bResultValid; }},
        {"process value", 23, kNaN, [&] { return data.ProcessValue; }, false},
        {"output 1 switch point (monitor)", 35, kInfinity, [&] { return data.Out1Points.Point1; }},
        {"median filter (monitor)", 13, kNaN, [&] { return data.Filters.Median; }},
        {"trigger mode (monitor)", 24, kNaN, [&] { return data.TriggerMode; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double before = c.stored();
        ASSERT_TRUE(std::isfinite(before));
        sim->UpdateState([&](sensorsim::SimState& s) { s.headerWords = {{c.word, c.value}}; });
        ASSERT_TRUE(WaitForPictures(2));
        const double held = c.stored();
        EXPECT_TRUE(std::isfinite(held));
        if (c.steady) {
            EXPECT_EQ(held, before);
        }
        EXPECT_TRUE(WaitForPictures(5)) << "pictures go on";
        EXPECT_EQ(c.stored(), held) << "the value the word would set stays";
        EXPECT_TRUE(main->bLiveImageMode);
        EXPECT_EQ(main->ImageThread()->StallsSeen, stalls) << "no stalled stream is seen";
        EXPECT_TRUE(dialogs.Messages().empty()) << "nothing is told";
        sim->UpdateState([](sensorsim::SimState& s) { s.headerWords.clear(); });
        ASSERT_TRUE(WaitForPictures(2));
    }
    EXPECT_TRUE(std::isfinite(data.FrameTime));
}
