// Picture header words that are no number (a NaN, an infinity) from the
// simulated sensor: each counts as absent, so that pictures go on, nothing
// is told and what the word would set keeps its value.

#include "LiveFixture.h"

#include "cRessource.h"

#include <QLabel>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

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

// A value the sensor did not measure shows no number, in either language:
// no result at all (a product without regions) hides the values, and a
// word that held no number shows the "no value" text or, for the frame
// time, nothing.
TEST_F(HeaderWords, AValueTheSensorDidNotMeasureShowsNoNumber)
{
    constexpr int kFrameTimePanel = 7;
    ConnectLive();
    ASSERT_TRUE(WaitForPictures(3));
    ASSERT_EQ(main->ViewState, 1);
    const sensorsim::SimProduct shown = sim->State().Live();
    ASSERT_FALSE(shown.rois.empty());
    const auto digits = [](const QString& text) { return text.contains(QRegularExpression(QStringLiteral("[0-9]"))); };
    const auto shownValue = [this] {
        return main->ctrlLblOutActResult->isVisibleTo(main.get()) ? main->ctrlLblOutActResult->text() : QString();
    };
    ASSERT_TRUE(digits(shownValue())) << "a measured value before: " << shownValue().toStdString();
    ASSERT_TRUE(digits(main->StatusPanel(kFrameTimePanel)->text()));

    struct Case {
        const char* what;
        std::function<void(sensorsim::SimState&)> change;
        bool valueHidden;     // the actual value and its caption hidden
        bool noValueText;     // the actual value reads "no value"
        bool frameTimeNumber; // the status bar shows a frame time
    };
    const Case cases[] = {
        {"no result: the product has no regions", [](sensorsim::SimState& s) { s.Live().rois.clear(); }, true, false,
         true},
        {"no result: word 19 is -1", [](sensorsim::SimState& s) { s.headerWords = {{19, -1.0f}}; }, true, false, true},
        {"process value absent", [](sensorsim::SimState& s) { s.headerWords = {{23, kNaN}}; }, false, true, true},
        {"frame time absent", [](sensorsim::SimState& s) { s.headerWords = {{8, kInfinity}}; }, false, false, false},
    };
    for (const int language : {7, 9}) {
        ASSERT_EQ(main->LoadLanguageLibrary(language, false), language);
        main->ApplyLanguageTexts();
        const QString noValue = main->LanguageRes->GetLanguageText(2320);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", language " + std::to_string(language));
            sim->UpdateState(c.change);
            ASSERT_TRUE(WaitForPictures(3));
            EXPECT_EQ(!main->ctrlLblOutActResult->isVisibleTo(main.get()), c.valueHidden);
            EXPECT_EQ(!main->ctrlLblActProcValue->isVisibleTo(main.get()), c.valueHidden);
            if (c.noValueText) {
                EXPECT_EQ(shownValue(), noValue);
            } else if (!c.valueHidden) {
                EXPECT_TRUE(digits(shownValue())) << shownValue().toStdString();
            }
            const QString frameTime = main->StatusPanel(kFrameTimePanel)->text();
            EXPECT_EQ(digits(frameTime), c.frameTimeNumber) << frameTime.toStdString();
            if (language == 7)
                SaveScreenshot(QStringLiteral("unmeasured-") + QString::number(&c - cases));
            sim->UpdateState([&shown](sensorsim::SimState& s) {
                s.headerWords.clear();
                s.Live().rois = shown.rois;
            });
            ASSERT_TRUE(WaitForPictures(3));
            EXPECT_TRUE(digits(shownValue())) << "measured again: " << shownValue().toStdString();
        }
    }
    EXPECT_TRUE(dialogs.Messages().empty());
}
