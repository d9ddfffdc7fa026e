// A sensor that answers and refuses a change of mode the user asked for:
// leaving live pictures at the Parameter button, leaving edit mode as the
// tasks are left. Each refusal is told once with the library's own code, and
// the user has a way on; the edit mode left at a disconnect stays silent.

#include "ConnectFixture.h"

#include <functional>

namespace {

constexpr int kRefused = -5007;

class RefusedModeChange : public ConnectFixture {
public:
    // The ways of the case table start here.
    using ConnectFixture::OpenProgramTask;
    void EnterOutputs()
    {
        ASSERT_NO_FATAL_FAILURE(OpenProgramTask());
        QTest::mouseClick(main->ctrlBtnTaskIOConfig, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(8); }, 15000));
    }

protected:
    void Connect()
    {
        StartSensor();
        StartWindow();
        ConnectLive();
    }

    std::string EditModes() const
    {
        std::string modes;
        for (const sensorsim::SimCall& call : sim->CallLog())
            if (call.method == sensorsim::VqsMethod("SetEditMode"))
                modes += std::to_string(static_cast<int>(XmlRpc::XmlRpcValue(call.params)[0])) + " ";
        return modes;
    }
};

struct LeaveCase {
    const char* name;
    // From the monitor to where the way starts.
    std::function<void(RefusedModeChange&)> reach;
    // The user's click that leaves.
    std::function<void(VizMain&)> leave;
    int viewAfter;
    bool told;
};

} // namespace

TEST_F(RefusedModeChange, ARefusedLiveStopAtTheParameterButtonIsToldWithItsCodeAndTheNextClickTriesAgain)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    const std::string stop = sensorsim::VqsMethod("StopLiveImageServer");
    sim->ScriptResult(stop, kRefused);
    dialogs.Clear();
    QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton);
    ASSERT_EQ(Reports().size(), 1u) << ReportList();
    EXPECT_TRUE(Reports().front().contains(CodeText(kRefused))) << ReportList();
    EXPECT_FALSE(Reports().front().contains(Text(kTextNoCodeText))) << ReportList();
    EXPECT_EQ(main->ViewState, 1) << "the mode stays as it was";

    // The sensor takes the stop now.
    QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton);
    ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(3); }, 15000)) << "the parameter overview";
    EXPECT_EQ(sim->CallCount(stop), 2) << "the second click asked for the stop again";
    EXPECT_FALSE(main->bImageServerIsRunning);
    EXPECT_EQ(Reports().size(), 1u) << ReportList();
}

// Leaving the tasks puts the sensor in edit mode 1; a refusal is told once,
// and the way back goes on. The edit mode that a disconnect leaves stays
// silent.
TEST_F(RefusedModeChange, ARefusedEditModeIsToldOnceWhenTheTasksAreLeftAndNotAtADisconnect)
{
    const auto monitor = [](RefusedModeChange&) {};
    const auto programTask = [](RefusedModeChange& t) { ASSERT_NO_FATAL_FAILURE(t.OpenProgramTask()); };
    const auto outputsTask = [](RefusedModeChange& t) { ASSERT_NO_FATAL_FAILURE(t.EnterOutputs()); };
    const LeaveCase cases[] = {
        {.name = "Next from the outputs task",
         .reach = outputsTask,
         .leave = [](VizMain& m) { QTest::mouseClick(m.ctrlBtnNavNext, Qt::LeftButton); },
         .viewAfter = 3,
         .told = true},
        {.name = "Back from the program task",
         .reach = programTask,
         .leave = [](VizMain& m) { QTest::mouseClick(m.ctrlBtnNavBack, Qt::LeftButton); },
         .viewAfter = 3,
         .told = true},
        {.name = "Cancel in the program task",
         .reach = programTask,
         .leave = [](VizMain& m) { QTest::mouseClick(m.ctrlBtnNavEsc, Qt::LeftButton); },
         .viewAfter = 3,
         .told = true},
        {.name = "the product list read after the Parameter button",
         .reach = monitor,
         .leave = [](VizMain& m) { QTest::mouseClick(m.ctrlLblMain3, Qt::LeftButton); },
         .viewAfter = 3,
         .told = true},
        {.name = "Disconnect",
         .reach = monitor,
         .leave = [](VizMain& m) { QTest::mouseClick(m.ctrlBtnDisconnect, Qt::LeftButton); },
         .viewAfter = 0,
         .told = false},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Connect());
        ASSERT_NO_FATAL_FAILURE(c.reach(*this));
        dialogs.Clear();
        sim->ClearCallLog();
        sim->ScriptResult(sensorsim::VqsMethod("SetEditMode"), kRefused);
        c.leave(*main);
        ASSERT_TRUE(testsupport::WaitFor([&] { return Idle(c.viewAfter); }, 15000))
            << "view " << main->ViewState << "; " << ReportList();
        EXPECT_EQ(EditModes(), c.told ? "1 " : "-1 ") << "the sensor was asked once";
        if (c.told) {
            ASSERT_EQ(Reports().size(), 1u) << ReportList();
            EXPECT_TRUE(Reports().front().contains(CodeText(kRefused))) << ReportList();
        } else {
            EXPECT_TRUE(Reports().empty()) << ReportList();
        }
        main.reset();
        sim->Stop();
    }
}
