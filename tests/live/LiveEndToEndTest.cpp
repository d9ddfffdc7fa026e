// As a user works: type the sensor's address, connect, watch the monitor,
// go to the image definition, draw a region, switch to distance, disconnect.

#include "../connect/ConnectFixture.h"

#include "LiveTestKit.h"
#include "f2DView.h"
#include "fAdminConfig.h"

#include <QMouseEvent>

namespace {

class LiveEndToEnd : public ConnectFixture {
protected:
    void Shot(const QString& name) const { livetest::SaveScreenshot(main.get(), name); }
};

using livetest::SendMouse;

} // namespace

TEST_F(LiveEndToEnd, ConnectWatchDrawARegionAndDisconnect)
{
    StartSensor();
    StartWindow();
    ASSERT_NE(main->ImageThread(), nullptr) << "the start creates the picture thread";
    ConnectLive();
    // The " mm" suffix shows the monitor has written a process value from live pictures.
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->ctrlLblOutActResult->text().endsWith(QStringLiteral(" mm")); }))
        << "the monitor shows the process value";
    Shot(QStringLiteral("e2e-monitor"));

    OpenProgramTask();
    // A failed ASSERT inside OpenProgramTask only returns from that helper, so the test has to
    // stop itself here.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(main->ctrlBtnTaskImgDefinition->isEnabled());
    QTest::mouseClick(main->ctrlBtnTaskImgDefinition, Qt::LeftButton);
    // On timeout the message lists every flag the wait depends on, to tell which one held the view
    // back.
    ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(6) && main->bLiveImageMode && main->Data.bROIEditing; }, 15000))
        << "view " << main->ViewState << " locked " << main->bUiLocked << " running " << main->bCommandRunning
        << " pending " << main->PendingCommand << " live " << main->bLiveImageMode << " server "
        << main->bImageServerIsRunning << " editing " << int(main->Data.bROIEditing) << " in flight "
        << main->bPictureInFlight;
    Viz2DView& view = *main->cf2DView;
    ASSERT_TRUE(testsupport::WaitFor([&] { return view.isVisible(); }));
    // A copy of the first picture is kept; waiting for a different one shows pictures keep
    // arriving.
    const QImage first = view.PictureBitmap.copy();
    ASSERT_TRUE(testsupport::WaitFor([&] { return view.PictureBitmap != first; })) << "live and moving";

    // With the new-region item active, a drag from (150,20) to (230,70) draws a region; the
    // sensor's live product must then hold two regions.
    view.mNewROI->trigger();
    SendMouse(view.ctrl2DMonitor, QEvent::MouseButtonPress, QPoint(150, 20), Qt::LeftButton, Qt::LeftButton);
    SendMouse(view.ctrl2DMonitor, QEvent::MouseMove, QPoint(230, 70), Qt::NoButton, Qt::LeftButton);
    SendMouse(view.ctrl2DMonitor, QEvent::MouseButtonRelease, QPoint(230, 70), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(sim->State().Live().rois.size(), 2u) << "the region is on the sensor";
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->ctrlLblOutMaxResult->isVisible()
                                                     && !main->ctrlLblOutMaxResult->text().isEmpty(); }));

    ASSERT_TRUE(main->ctrlBtnVisDistance->isEnabled());
    QTest::mouseClick(main->ctrlBtnVisDistance, Qt::LeftButton);
    ASSERT_TRUE(testsupport::WaitFor([&] { return view.ctrlPanDistNorming->isVisible(); }));
    ASSERT_TRUE(testsupport::WaitFor([&] { return view.RangeMax > 1.5f && view.RangeMax < 2.5f; }))
        << "the floor about 2 m away";
    Shot(QStringLiteral("e2e-image-definition-distance"));

    // Disconnecting through the button must stop both live mode and the image server and clear the
    // view's picture.
    QTest::mouseClick(main->ctrlBtnDisconnect, Qt::LeftButton);
    ASSERT_TRUE(WaitDisconnected());
    EXPECT_FALSE(main->bLiveImageMode);
    EXPECT_FALSE(main->bImageServerIsRunning);
    EXPECT_EQ(view.ScreenPicture.pixel(125, 160), qRgb(255, 255, 255)) << "the picture is cleared";
}
