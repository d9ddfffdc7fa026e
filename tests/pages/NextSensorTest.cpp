// One window connected to sensors of different kinds one after the other:
// what the pictures of one sensor told never carries over to the next.

#include "PageFixture.h"

#include "f2DView.h"
#include "fImgDefinition.h"

#include <QToolButton>

namespace {

class NextSensor : public PageFixture {
protected:
    // The user's connect, until live mode runs (a triggered sensor sends no
    // picture of its own).
    void ConnectToSensor()
    {
        ConnectByAddress(Page().ctrlBtnConnect);
        ASSERT_TRUE(WaitConnected());
        ASSERT_TRUE(testsupport::WaitFor([this] { return main->bLiveImageMode.load(); }, kPatienceMs));
    }
};

} // namespace

TEST_F(NextSensor, AfterASensorThatForbidsRegionEditingTheNextOneOffersIt)
{
    StartSensor();
    sim->UpdateState([](sensorsim::SimState& s) { s.regionEditingAllowed = false; });
    StartWindow();
    ASSERT_NO_FATAL_FAILURE(ConnectLive());
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->Data.bROIEditing == 0; }, kPatienceMs))
        << "the first sensor's pictures forbid region editing";
    QTest::mouseClick(main->ctrlBtnDisconnect, Qt::LeftButton);
    ASSERT_TRUE(WaitDisconnected());

    // Another sensor, whose product waits for a trigger: no picture of its own comes.
    sim->Stop();
    StartSensor();
    sim->UpdateState([](sensorsim::SimState& s) {
        for (sensorsim::SimProduct& product : s.products)
            product.triggerMode = 1;
    });
    dialogs.Clear();
    ASSERT_NO_FATAL_FAILURE(ConnectToSensor());
    EXPECT_EQ(main->Data.bROIEditing, 1) << "allowed until a picture of this sensor says otherwise";
    EXPECT_EQ(main->Data.bResultValid, 0);
    EXPECT_EQ(main->Data.SensorStateCode, 0);
    ASSERT_NO_FATAL_FAILURE(OpenProgramTask());
    QTest::mouseClick(main->ctrlBtnTaskImgDefinition, Qt::LeftButton);
    ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(6) && main->bLiveImageMode; }, kPatienceMs));
    ASSERT_TRUE(WaitIdle(6));
    EXPECT_TRUE(testsupport::WaitFor([this] { return main->cf2DView->isVisible(); }, kPatienceMs))
        << "the picture, not the background of a sensor without region editing";
    EXPECT_FALSE(main->ctrlPctBackGround->isVisible());
    EXPECT_TRUE(main->cfImgDefinition->ctrlBtnAddROI->isEnabled()) << "the region buttons are offered";
    EXPECT_EQ(main->Data.bROIEditing, 1);
    EXPECT_TRUE(dialogs.Messages().empty());
    Shot(QStringLiteral("next-sensor-image-definition"));
}
