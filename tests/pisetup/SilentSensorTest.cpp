// A sensor that stops answering while the configurator is connected: it is
// told at a heartbeat, what the user clicked or typed while the window was
// held up does not come through afterwards, and neither SIGTERM nor closing
// the window waits for the silent sensor.

#include "CallTimeline.h"
#include "ConfiguratorRun.h"
#include "ConfiguratorSim.h"
#include "IpSettings.h"
#include "KLPXSettingsWidget.h"
#include "LoopbackAddress.h"
#include "MainWidget.h"
#include "PisetupWindowFixture.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

#include <unistd.h>

using namespace pisetuptest;
using testsupport::WaitFor;

namespace {

struct Family {
    const char* family;
    const char* heartbeat;
    const char* logOff;
};

const Family kFamilies[] = {{"3d", "QRVXMLHeartbeat", "QRVXMLDisconnectSD"},
                            {"2d", "xmlHeartbeat", "xmlDisconnect"}};

// Waits on its own thread until method has been called more often than
// before, then runs what it was given, as a user or the system would while
// the window is held up.
class WhileItHangs {
public:
    WhileItHangs(ConfiguratorSim& sensor, const char* method, std::function<void()> action)
        : before(sensor.sim.CallCount(method))
    {
        worker = std::thread([&sensor, method, action = std::move(action), before = before] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (sensor.sim.CallCount(method) == before && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            action();
        });
    }
    ~WhileItHangs() { worker.join(); }

private:
    int before;
    std::thread worker;
};

} // namespace

class SilentSensorTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        pisetup::ForgetCalls();
    }
    void TearDown() override
    {
        window.reset();
        WindowTest::TearDown();
    }

    void OpenConnected(ConfiguratorSim& sensor)
    {
        window = OpenWindowOn(sensor);
        window->findChild<QAction*>(QStringLiteral("actionConnect"))->trigger();
        ASSERT_TRUE(window->connectedToSensor()) << BoxTexts().join(QStringLiteral("; ")).toStdString();
    }
    IpSettings* ipTab() { return window->findChild<IpSettings*>(); }
    QString state() { return window->findChild<QLabel*>(QStringLiteral("stateLabel"))->text(); }

    std::unique_ptr<MainWidget> window;
};

// The port field is enabled again once the sensor is told lost; a Backspace
// given while the heartbeat waited would reach it then.
TEST_F(SilentSensorTest, ASilentSensorIsToldAtTheHeartbeatAndInputGivenMeanwhileIsDropped)
{
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.family);
        dialogs.Clear();
        ConfiguratorSim sensor(testsupport::TestLoopbackAddress().toStdString(), f.family);
        OpenConnected(sensor);
        const QString port = ipTab()->lineEditXmlRpcPort->text();

        sensor.sim.ScriptHang(f.heartbeat);
        {
            // Made here: the toolkit's keyboard device belongs to this thread.
            auto* press = new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            WhileItHangs typing(sensor, f.heartbeat, [field = ipTab()->lineEditXmlRpcPort, press] {
                press->setTimestamp(pisetup::MonotonicMilliseconds());
                QCoreApplication::postEvent(field, press);
            });
            ASSERT_TRUE(WaitFor([&] { return !dialogs.Messages().empty(); }, 60000)) << "never told";
        }
        EXPECT_EQ(BoxTexts(), QStringList{"[300] Connection to the device lost."});
        EXPECT_EQ(state(), QStringLiteral("ERROR"));
        EXPECT_EQ(sensor.sim.CallCount(f.logOff), 0) << "nothing is sent to a sensor that does not answer";
        QCoreApplication::processEvents();
        EXPECT_TRUE(ipTab()->lineEditXmlRpcPort->isEnabled());
        EXPECT_EQ(ipTab()->lineEditXmlRpcPort->text(), port) << "the queued key was dropped";

        // Typed now, it counts.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        press.setTimestamp(pisetup::MonotonicMilliseconds());
        QApplication::sendEvent(ipTab()->lineEditXmlRpcPort, &press);
        EXPECT_EQ(ipTab()->lineEditXmlRpcPort->text(), port.chopped(1));
        sensor.sim.ReleaseHang();
        window.reset();
    }
}

// Reset reads the settings, a call without a time limit.
TEST_F(SilentSensorTest, SigtermEndsTheProgramWhileACallWaits)
{
    ConfiguratorSim sensor(testsupport::TestLoopbackAddress().toStdString(), "3d");
    OpenConnected(sensor);
    auto* klpx = window->findChild<KLPXSettingsWidget*>();
    sensor.sim.ScriptHang("QRVXMLgetKLPXSettings");
    QTimer::singleShot(0, klpx->pushButton_cancel, &QPushButton::pressed);
    int ended = -1;
    {
        WhileItHangs signalling(sensor, "QRVXMLgetKLPXSettings", [] { ::kill(::getpid(), SIGTERM); });
        ended = pisetup::runUntilClosedOrSignalled(*window);
    }
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(sensor.sim.CallCount("QRVXMLDisconnectSD"), 0) << "ended while the sensor still hangs";
    sensor.sim.ReleaseHang();
}

TEST_F(SilentSensorTest, ClosingTheWindowDoesNotWaitForASilentLogOff)
{
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.family);
        ConfiguratorSim sensor(testsupport::TestLoopbackAddress().toStdString(), f.family);
        OpenConnected(sensor);
        sensor.sim.ScriptHang(f.logOff);
        EXPECT_TRUE(window->close());
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->connectedToSensor());
        sensor.sim.ReleaseHang();
        window.reset();
    }
}
