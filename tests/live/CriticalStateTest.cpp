// The critical-state panel while live pictures keep coming: it goes a fixed
// time after the sensor stops reporting the state, not when the pictures stop.

#include "LiveFixture.h"

#include "cRessource.h"

#include <QLabel>

namespace {

class CriticalStateLive : public LiveFixture {
protected:
    bool PanelShown() const { return !main->ctrlPnlCritialError->isHidden(); }
    void ReportState(int code)
    {
        sim->UpdateState([code](sensorsim::SimState& s) { s.sensorStateCode = code; });
    }
};

TEST_F(CriticalStateLive, ThePanelGoesWhileNormalPicturesFlow)
{
    ConnectLive();
    ASSERT_EQ(main->ctrlTmrCriticalError->interval(), 2000);
    // Several normal pictures arrive within the interval, each reporting no state.
    constexpr int kShortHideMs = 400;
    main->ctrlTmrCriticalError->setInterval(kShortHideMs);
    for (int state : {-7002, -4002, -7002}) {
        ReportState(state);
        ASSERT_TRUE(testsupport::WaitFor([&] {
            return PanelShown()
                && main->ctrlLabSensorError->text()
                == main->LanguageRes->GetResultText(state == -7002 ? -7002 : -4001);
        }, 15000)) << state;
        ReportState(0);
        ASSERT_TRUE(testsupport::WaitFor([&] { return !PanelShown(); }, 15000))
            << state << ": still shown with pictures flowing";
        ASSERT_TRUE(main->bLiveImageMode.load());
        ASSERT_TRUE(WaitForPictures(3)) << state << ": the pictures go on";
        EXPECT_FALSE(PanelShown()) << state;
    }
}

} // namespace
