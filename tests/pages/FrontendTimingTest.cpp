// The slider steps and the frame time, without a window.

#include "FrontendTiming.h"

#include <QLocale>

#include <gtest/gtest.h>

// The exposure and idle tables pin how a raw value maps to a step index: 57 stays at step 0 while
// 58 moves to step 1, and 4459 gives step 18 while 4460 gives step 19. Values past either end
// clamp to the end step. For example, exposure 10000 gives step 19, idle -5 gives step 0, and idle
// 20000 gives step 12.
TEST(FrontendTiming, NearestStepGoesUpFromTheMiddle)
{
    const struct {
        int value;
        int exposureStep;
    } exposures[] = {
        {0, 0},   {49, 0},   {50, 0},   {57, 0},    {58, 1},     {65, 1},      {72, 1},
        {90, 3},  {89, 2},   {5000, 19}, {4999, 19}, {4460, 19}, {4459, 18},   {10000, 19},
    };
    // The value is streamed after the check so that a failing row names its input.
    for (const auto& c : exposures)
        EXPECT_EQ(ExposureStepOf(c.value), c.exposureStep) << c.value;

    const struct {
        int value;
        int idleStep;
    } idles[] = {{0, 0}, {-5, 0}, {2, 1}, {6, 2}, {5, 1}, {10000, 12}, {20000, 12}, {7459, 12}, {7458, 11}};
    for (const auto& c : idles)
        EXPECT_EQ(IdleStepOf(c.value), c.idleStep) << c.value;
}

// If a table held two equal entries, both would map to one index and this loop would fail.
TEST(FrontendTiming, EveryStepIsItsOwnNearestStep)
{
    for (std::size_t i = 0; i < ExposureSteps.size(); ++i)
        EXPECT_EQ(ExposureStepOf(ExposureSteps[i]), static_cast<int>(i));
    for (std::size_t i = 0; i < IdleTimeSteps.size(); ++i)
        EXPECT_EQ(IdleStepOf(IdleTimeSteps[i]), static_cast<int>(i));
}

// The second exposure is the first exposure ten positions lower, held at position 0. So positions
// 0 to 10 all give 50, position 11 gives 65 (step 1), and position 19 gives 440 (step 9).
TEST(FrontendTiming, TheSecondExposureLiesTenStepsBelow)
{
    const struct {
        int position;
        int first;
        int second;
    } cases[] = {{0, 50, 50}, {9, 440, 50}, {10, 560, 50}, {11, 715, 65}, {15, 1890, 165}, {19, 5000, 440}};
    for (const auto& c : cases) {
        EXPECT_EQ(FirstExposureAt(c.position), c.first) << c.position;
        EXPECT_EQ(SecondExposureAt(c.position), c.second) << c.position;
    }
}

TEST(FrontendTiming, FrameTimeByBackgroundAndDynamics)
{
    // The locale is fixed so that the decimal separator is a dot whatever the machine's settings
    // are.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        int background;
        int dynamics;
        int e1;
        int e2;
        const char* shown;
    } cases[] = {
        {0, 0, 1160, 50, "11.70 ms"},   // 4 x 1160 + 7080 = 11720
        {3, 1, 5000, 3920, "99.70 ms"}, // 8 x 5000 + 8 x 3920 + 28320 = 99680
        {3, 0, 1000, 200, "22.20 ms"},  // 8 x 1000 + 14160 = 22160
        {0, 1, 1000, 200, "19.00 ms"},  // 4 x 1000 + 4 x 200 + 14160 = 18960
        {1, 0, 1000, 200, "11.10 ms"},  // any mode but 3 is bordered
        {0, 0, 1170, 50, "11.80 ms"},   // 11.76
        {0, 0, 1167, 50, "11.70 ms"},   // 11.748
        {0, 0, 1155, 50, "11.70 ms"},   // 11.7 exactly
        {0, 0, 1142, 50, "11.60 ms"},   // 11.648
    };
    // The text is rounded to a tenth of a millisecond: 11.76 gives 11.80, 11.748 gives 11.70, and
    // 11.648 gives 11.60.
    for (const auto& c : cases)
        EXPECT_EQ(FrameTimeText(FrameTimeMs(c.background, c.dynamics, c.e1, c.e2)), QLatin1String(c.shown))
            << c.background << " " << c.dynamics << " " << c.e1;
}
