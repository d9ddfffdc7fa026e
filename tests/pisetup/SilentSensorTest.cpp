// A sensor that stops answering while the configurator is connected: it is
// told at a heartbeat or at the call it left unanswered, once, with that
// operation's message; the window keeps painting meanwhile, and what the user
// clicked or typed while it waited does not come through afterwards; neither
// SIGTERM nor closing the window waits for the silent sensor, before or
// during any call, and no box follows them.

#include "CallTimeline.h"
#include "CallWait.h"
#include "ConfiguratorRun.h"
#include "ConfiguratorSim.h"
#include "FormatExampleDocument.h"
#include "IpSettings.h"
#include "KLPXSettingsWidget.h"
#include "LoopbackAddress.h"
#include "MainWidget.h"
#include "PisetupWindowFixture.h"
#include "RawHttpPeer.h"
#include "TestEnvironment.h"
#include "WaitLimitWatch.h"
#include "WhileItHangs.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

#include <unistd.h>

using namespace pisetuptest;
using testsupport::WaitFor;
using Clock = std::chrono::steady_clock;

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

struct Family {
    const char* family;
    const char* heartbeat;
    const char* logOff;
    const char* settingsRead;
    const char* settingsWrite;
    int writeCode; // the device's code of a write the sensor left unanswered
};

const Family kFamilies[] = {
    {"3d", "QRVXMLHeartbeat", "QRVXMLDisconnectSD", "QRVXMLgetKLPXSettings", "QRVXMLsetKLPXSettings", 1},
    {"2d", "xmlHeartbeat", "xmlDisconnect", "xmlGetKlpxConfig", "xmlSetKlpxConfig", 2}};

// Paint events the window got while a sensor call waited.
class PaintsDuringCalls : public QObject {
public:
    explicit PaintsDuringCalls(QWidget* window) { window->installEventFilter(this); }
    std::atomic<int> count{0};

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && pisetup::CallWaiting())
            ++count;
        return false;
    }
};

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Asks the window for a repaint from another thread, as an uncovering
// would; served only if the GUI thread serves the window while it waits.
void AskForRepaint(QWidget* window)
{
    QMetaObject::invokeMethod(window, [window] { window->update(); }, Qt::QueuedConnection);
}

// The window manager's close, sent from outside the GUI thread.
void AskToClose(QWidget* window)
{
    QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection);
}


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
    KLPXSettingsWidget* klpx() { return window->findChild<KLPXSettingsWidget*>(); }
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
        std::vector<double> asked;
        {
            WaitLimitWatch limits;
            // Made here: the toolkit's keyboard device belongs to this thread.
            auto* press = new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            WhileItHangs typing(sensor, [field = ipTab()->lineEditXmlRpcPort, press] {
                press->setTimestamp(pisetup::MonotonicMilliseconds());
                QCoreApplication::postEvent(field, press);
            });
            ASSERT_TRUE(WaitFor([&] { return !dialogs.Messages().empty(); }, 60000)) << "never told";
            asked = limits.Asked();
        }
        EXPECT_EQ(asked, std::vector<double>{3.0}) << "the heartbeat's limit";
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
        WhileItHangs signalling(sensor, [] { ::kill(::getpid(), SIGTERM); });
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
        std::vector<double> asked;
        const auto start = std::chrono::steady_clock::now();
        {
            WaitLimitWatch limits;
            EXPECT_TRUE(window->close());
            asked = limits.Asked();
        }
        // The log-off's own limit: the program ends within 2 s.
        EXPECT_EQ(asked, std::vector<double>{0.8});
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->connectedToSensor());
        sensor.sim.ReleaseHang();
        window.reset();
    }
}

// Apply while the sensor has stopped answering: one box with the write's
// message after the limit and its one resend, the connection ended; the
// window painted meanwhile and the key given meanwhile did not come through.
TEST_F(SilentSensorTest, ApplyToASilentSensorIsToldOnceWhileTheWindowKeepsPainting)
{
    constexpr double shortLimit = 0.5;
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.family);
        ConfiguratorSim sensor(testsupport::TestLoopbackAddress().toStdString(), f.family);
        OpenConnected(sensor);
        dialogs.Clear();
        const QString port = ipTab()->lineEditXmlRpcPort->text();
        PaintsDuringCalls paints(window.get());
        klpx()->lineEditTcpPort->setText(QStringLiteral("50123"));

        sensor.sim.ScriptHang(f.settingsWrite);
        std::vector<double> asked;
        const auto start = Clock::now();
        {
            WaitLimitWatch limits(shortLimit);
            auto* press = new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            WhileItHangs meanwhile(sensor, [this, press, field = ipTab()->lineEditXmlRpcPort] {
                press->setTimestamp(pisetup::MonotonicMilliseconds());
                QCoreApplication::postEvent(field, press);
                AskForRepaint(window.get());
            });
            Q_EMIT klpx()->pushButton_3->pressed();
            asked = limits.Asked();
        }
        const double seconds = SecondsSince(start);
        sensor.sim.ReleaseHang();

        EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("[401] Problems while applying the process interface "
                                                         "settings: Error: %1 (the sensor did not answer the call)")
                                              .arg(f.writeCode)});
        EXPECT_EQ(BoxCaptions(), QStringList{"Connection Error"});
        EXPECT_EQ(state(), QStringLiteral("ERROR"));
        EXPECT_FALSE(window->connectedToSensor());
        EXPECT_EQ(asked, std::vector<double>{WaitLimitWatch::CallLimit});
        EXPECT_LT(seconds, 2 * shortLimit + 1.0);
        EXPECT_GT(paints.count, 0) << "the window painted while the call waited";
        QCoreApplication::processEvents();
        EXPECT_EQ(ipTab()->lineEditXmlRpcPort->text(), port) << "the key given meanwhile was dropped";
        window.reset();
    }
}

// The format that goes with a switch of the interface, left unanswered: the
// sensor may hold the new interface with its old format, and the one box
// says so.
TEST_F(SilentSensorTest, ASilentFormatWriteDuringAnInterfaceSwitchIsToldOnce)
{
    ConfiguratorSim sensor(testsupport::TestLoopbackAddress().toStdString(), "3d");
    sensor.methods->UpdateState([](sensorsim::ProcessInterfaceState& s) {
        s.interfaceType = 0;
        s.formatDefinition = "\xEF\xBB\xBF" + std::string(ExampleDocument);
    });
    OpenConnected(sensor);
    dialogs.Clear();
    klpx()->comboBox->setCurrentIndex(1); // EtherNet/IP
    sensor.sim.ScriptHang("QRVXMLsetKLPXFormatString");
    std::vector<double> asked;
    {
        WaitLimitWatch limits(1.0);
        klpx()->pushButton_3->click();
        asked = limits.Asked();
    }
    sensor.sim.ReleaseHang();
    EXPECT_EQ(BoxTexts(), QStringList{"[900] Problem while setting the process interface format definition The "
                                      "sensor now works with the new process interface settings but still with its "
                                      "previous output format: connect again and apply the output format."});
    EXPECT_EQ(state(), QStringLiteral("ERROR"));
    EXPECT_FALSE(window->connectedToSensor());
    EXPECT_EQ(asked, std::vector<double>{WaitLimitWatch::CallLimit});
}

// The heartbeat waits on a silent sensor for its whole limit, twice; the
// window's close must neither wait for that nor be answered by the loss's box.
TEST_F(SilentSensorTest, ACloseWhileTheHeartbeatWaitsEndsTheProgramAtOnceWithoutABox)
{
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.family);
        ConfiguratorSim sensor(testsupport::TestLoopbackAddress().toStdString(), f.family);
        OpenConnected(sensor);
        sensor.sim.ScriptHang(f.heartbeat);
        std::atomic<Clock::rep> askedAt{0};
        int ended = -1;
        {
            WhileItHangs closing(sensor, [this, &askedAt] {
                askedAt = Clock::now().time_since_epoch().count();
                AskToClose(window.get());
            });
            ended = pisetup::runUntilClosedOrSignalled(*window);
        }
        const double seconds = SecondsSince(Clock::time_point(Clock::duration(askedAt.load())));
        sensor.sim.ReleaseHang();
        EXPECT_EQ(ended, 0);
        EXPECT_FALSE(window->isVisible());
        EXPECT_LT(seconds, 2.0);
        EXPECT_EQ(BoxTexts(), QStringList()) << "no box after the close was asked for";
        window.reset();
    }
}

// SIGTERM between the log-on and the reads that follow it: nothing more is
// asked of the sensor but the log-off, and no box opens.
TEST_F(SilentSensorTest, ASigtermBetweenTwoCallsIsNotForgotten)
{
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.family);
        ConfiguratorSim sensor(testsupport::TestLoopbackAddress().toStdString(), f.family);
        window = OpenWindowOn(sensor);
        // The window shows the process-interface tab when the log-on was accepted.
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
        QObject::connect(tabs, &QTabWidget::currentChanged, [](int index) {
            if (index == 1)
                ::kill(::getpid(), SIGTERM);
        });
        QTimer::singleShot(0, window->findChild<QAction*>(QStringLiteral("actionConnect")), &QAction::trigger);
        EXPECT_EQ(pisetup::runUntilClosedOrSignalled(*window), 0);
        EXPECT_FALSE(window->isVisible());
        window.reset();
        EXPECT_EQ(sensor.sim.CallCount(f.heartbeat), 0);
        EXPECT_EQ(sensor.sim.CallCount(f.settingsRead), 0);
        EXPECT_TRUE(sensor.methods->LoggedOn().empty()) << "logged off on the way out";
        EXPECT_EQ(BoxTexts(), QStringList());
    }
}

// A sensor that accepts the connection and never answers, as a stopped
// one: the method list keeps its long limit, the window paints meanwhile,
// and a close or SIGTERM ends the program at once.
TEST_F(SilentSensorTest, AConnectToAStoppedSensorWaitsItsLongLimitPaintingAndEndsWhenAsked)
{
    for (const bool signalled : {false, true}) {
        SCOPED_TRACE(signalled ? "SIGTERM" : "close");
        const std::string address = testsupport::TestLoopbackAddress().toStdString();
        RawHttpPeer stopped(address, RawHttpPeer::Mode::Silent);
        SeedAddresses({QString::fromStdString(address)}, 0);
        window = std::make_unique<MainWidget>(QLocale(QLocale::English, QLocale::UnitedStates));
        window->show();
        ipTab()->lineEditXmlRpcPort->setText(QString::number(stopped.Port()));
        PaintsDuringCalls paints(window.get());

        WaitLimitWatch limits;
        std::atomic<Clock::rep> askedAt{0};
        std::thread asking([&] {
            const auto end = Clock::now() + std::chrono::seconds(60);
            while (stopped.Methods().empty() && Clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            AskForRepaint(window.get());
            // The repaint is served before the end is asked for.
            while (paints.count == 0 && Clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            askedAt = Clock::now().time_since_epoch().count();
            if (signalled)
                ::kill(::getpid(), SIGTERM);
            else
                AskToClose(window.get());
        });
        QTimer::singleShot(0, window->findChild<QAction*>(QStringLiteral("actionConnect")), &QAction::trigger);
        const int ended = pisetup::runUntilClosedOrSignalled(*window);
        asking.join();
        const double seconds = SecondsSince(Clock::time_point(Clock::duration(askedAt.load())));

        EXPECT_EQ(ended, 0);
        EXPECT_FALSE(window->isVisible());
        EXPECT_LT(seconds, 2.0);
        EXPECT_EQ(limits.Asked(), std::vector<double>{100.0});
        EXPECT_GT(paints.count, 0);
        EXPECT_EQ(BoxTexts(), QStringList());
        window.reset();
    }
}

// A loss the heartbeat finds while another box is open is told once that
// box is closed, never over it.
TEST_F(SilentSensorTest, TheHeartbeatTellsALossAfterTheOpenBoxIsClosed)
{
    struct Case {
        const char* name;
        QString first;
        std::function<void(ConfiguratorSim&, KLPXSettingsWidget*)> act;
    };
    const Case cases[] = {
        {"refused format write", "[900] Problem while setting the process interface format definition ",
         [](ConfiguratorSim& s, KLPXSettingsWidget* tab) {
             s.sim.ScriptResult("QRVXMLsetKLPXFormatString", 5);
             tab->comboBox->setCurrentIndex(1);
             tab->pushButton_3->click();
         }},
        {"refused reboot", "[800] Error while trying to reboot the sensor",
         [](ConfiguratorSim& s, KLPXSettingsWidget* tab) {
             s.sim.ScriptResult("QRVXMLSensorReset", -5007);
             Q_EMIT tab->rebootPushButton->pressed();
         }},
        {"refused settings write",
         "[401] Problems while applying the process interface settings: Error: 2 (the sensor refused the call with "
         "code -5007)",
         [](ConfiguratorSim& s, KLPXSettingsWidget* tab) {
             s.sim.ScriptResult("QRVXMLsetKLPXSettings", -5007);
             tab->lineEditTcpPort->setText(QStringLiteral("50123"));
             tab->pushButton_3->click();
         }},
    };
    const QString lost = QStringLiteral("[300] Connection to the device lost.");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfiguratorSim sensor(testsupport::TestLoopbackAddress().toStdString(), "3d");
        OpenConnected(sensor);
        QStringList whileOpen;
        dialogs.SetOnMessage([&](const platform::MessageBoxRequest& box) {
            if (box.text != c.first)
                return;
            // The user reads the box while the sensor goes away; its loss is
            // found once the heartbeat has logged off.
            sensor.sim.ScriptResultAlways("QRVXMLHeartbeat", -5007);
            EXPECT_TRUE(WaitFor([&] { return sensor.sim.CallCount("QRVXMLDisconnectSD") > 0; }, 20000));
            whileOpen = BoxTexts();
        });
        c.act(sensor, klpx());
        dialogs.SetOnMessage({});
        EXPECT_EQ(whileOpen, QStringList{c.first}) << whileOpen.join(" | ").toStdString();
        EXPECT_EQ(BoxTexts(), (QStringList{c.first, lost})) << BoxTexts().join(" | ").toStdString();
        window.reset();
        dialogs.Clear();
    }
}
