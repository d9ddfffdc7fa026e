// A write of several calls changes the sensor wholly or not at all, from the
// user's Apply on the process-interface tab: a 2D write refused at its second
// call, and a switch of the interface whose re-encoded output format the 3D
// sensor refuses. What the sensor holds afterwards is read by a second
// client; the user is told once.

#include "ConfiguratorSim.h"
#include "FormatExampleDocument.h"
#include "KLPXSettingsWidget.h"
#include "LoopbackAddress.h"
#include "MainWidget.h"
#include "PisetupWindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace pisetuptest;
using State = sensorsim::ProcessInterfaceState;

namespace {

constexpr int TcpIpIndex = 0;
constexpr int EtherNetIpIndex = 1;

// The sensor's one-call scripts name the next call of a method; a write
// back is the second call of the method that began the write. So the
// refused call of the write hangs until the write back is made to refuse
// as well, then goes on with its own refusal.
class RefusedWithTheWriteBack {
public:
    RefusedWithTheWriteBack(ConfiguratorSim& sensor, const char* refused, int code, const char* writeBack)
        : sensor(sensor), writeBack(writeBack)
    {
        sensor.sim.ScriptResult(refused, code);
        sensor.sim.ScriptHang(refused);
        worker = std::thread([this] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (this->sensor.sim.HangingCalls() == 0 && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            this->sensor.sim.ScriptResultAlways(this->writeBack, 7);
            this->sensor.sim.ReleaseHang();
        });
    }
    ~RefusedWithTheWriteBack()
    {
        worker.join();
        sensor.sim.ScriptResultAlways(writeBack, 0);
    }

private:
    ConfiguratorSim& sensor;
    const char* writeBack;
    std::thread worker;
};

// Read by a second client: the 2D interface on the wire (1 TCP/IP, 2
// EtherNet/IP) and TCP port, the 3D interface (0, 2) and definition.
int WireInterface2D(const ConfiguratorSim& sensor)
{
    return static_cast<int>(sensor.Ask("xmlGetKlpxConfig")[1]);
}

int TcpPort2D(const ConfiguratorSim& sensor)
{
    return static_cast<int>(sensor.Ask("xmlGetKlpxTcpConfig")[1]);
}

int Interface3D(const ConfiguratorSim& sensor)
{
    return static_cast<int>(sensor.Ask("QRVXMLgetKLPXSettings")[6]);
}

std::string Definition3D(const ConfiguratorSim& sensor)
{
    XmlRpc::XmlRpcValue reply = sensor.Ask("QRVXMLgetKLPXFormatString");
    const auto& bytes = static_cast<const XmlRpc::XmlRpcValue::BinaryData&>(reply[2]);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

class WholeWriteTest : public WindowTest {
protected:
    void Connect(const char* family, int interfaceType, const std::string& definition = {})
    {
        window.reset();
        sensor = std::make_unique<ConfiguratorSim>(testsupport::TestLoopbackAddress().toStdString(), family);
        sensor->methods->UpdateState([&](State& s) {
            s.interfaceType = interfaceType;
            s.formatDefinition = definition;
        });
        window = OpenWindowOn(*sensor);
        Action("actionConnect")->trigger();
        ASSERT_TRUE(window->connectedToSensor()) << BoxTexts().join("; ").toStdString();
        klpx = window->findChild<KLPXSettingsWidget*>();
        dialogs.Clear();
    }
    void TearDown() override
    {
        window.reset();
        sensor.reset();
        WindowTest::TearDown();
    }
    QAction* Action(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    QString StateShown() { return window->findChild<QLabel*>(QStringLiteral("stateLabel"))->text(); }
    int Calls(const char* method) { return sensor->sim.CallCount(method); }

    std::unique_ptr<ConfiguratorSim> sensor;
    std::unique_ptr<MainWidget> window;
    KLPXSettingsWidget* klpx = nullptr;
};

TEST_F(WholeWriteTest, ATwoDWriteRefusedAtItsSecondCallLeavesTheInterfaceAsItWas)
{
    const QString refusal = QStringLiteral(
        "[401] Problems while applying the process interface settings: Error: 3 (the sensor refused the call with "
        "code 5)");
    struct Case {
        const char* name;
        int sensorInterface;
        int chosenIndex;
        const char* refused;
        bool writeBackRefused;
        int wireInterfaceAfter;
    };
    const Case cases[] = {
        {"EtherNet/IP to TCP/IP", 2, TcpIpIndex, "xmlSetKlpxTcpConfig", false, 2},
        {"TCP/IP to EtherNet/IP", 0, EtherNetIpIndex, "xmlSetKlpxEthIPConfig", false, 1},
        {"EtherNet/IP to TCP/IP, the write back refused too", 2, TcpIpIndex, "xmlSetKlpxTcpConfig", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Connect("2d", c.sensorInterface);
        const int portBefore = TcpPort2D(*sensor);
        klpx->comboBox->setCurrentIndex(c.chosenIndex);
        klpx->lineEditTcpPort->setText(QStringLiteral("50077"));
        const int configWrites = Calls("xmlSetKlpxConfig");

        {
            std::unique_ptr<RefusedWithTheWriteBack> both;
            if (c.writeBackRefused)
                both = std::make_unique<RefusedWithTheWriteBack>(*sensor, c.refused, 5, "xmlSetKlpxConfig");
            else
                sensor->sim.ScriptResult(c.refused, 5);
            klpx->pushButton_3->click();
        }

        EXPECT_EQ(Calls("xmlSetKlpxConfig"), configWrites + 2) << "the interface, then the one it had, back";
        EXPECT_EQ(WireInterface2D(*sensor), c.wireInterfaceAfter);
        EXPECT_EQ(TcpPort2D(*sensor), portBefore);
        EXPECT_EQ(BoxCaptions(), QStringList{"Invalid parameter applied"});
        EXPECT_EQ(StateShown(), "ONLINE");
        EXPECT_TRUE(window->connectedToSensor());
        const KLPXSettings& stored = klpx->storedSettings();
        if (!c.writeBackRefused) {
            EXPECT_EQ(BoxTexts(), QStringList{refusal});
            EXPECT_EQ(stored.interfaceType, c.sensorInterface) << "the tab still knows what the sensor holds";
            EXPECT_TRUE(klpx->hasUnappliedChanges()) << "and keeps the user's edits";
            continue;
        }
        // The sensor kept the interface: the tab shows it, with the port it kept.
        EXPECT_EQ(BoxTexts(), QStringList{refusal + " The sensor took only part of these settings; the tabs show "
                                                    "what it holds now."});
        EXPECT_EQ(stored.interfaceType, 0);
        EXPECT_EQ(stored.tcpPort, portBefore);
        EXPECT_EQ(klpx->lineEditTcpPort->text(), QString::number(portBefore));
        EXPECT_FALSE(klpx->hasUnappliedChanges());
    }
}

TEST_F(WholeWriteTest, AFormatRefusedDuringAnInterfaceSwitchPutsThePreviousInterfaceBack)
{
    const std::string definition = "\xEF\xBB\xBF" + std::string(ExampleDocument);
    const QString stillToApply = QStringLiteral("The sensor now works with the new process interface settings but "
                                                "still with its previous output format: connect again and apply the "
                                                "output format.");
    // The definition is read to be re-encoded, then written: either call
    // refused leaves the switch undone. A sensor that refuses every read
    // refuses the one that follows the put back as well: still one box.
    struct Case {
        const char* name;
        const char* refused;
        QString message;
        QString stillToApplyAfter; // what goes between the message and the still-to-apply text
        int formatWrites;
        bool everyCall;
    };
    const QString writeRefusal = QStringLiteral("[900] Problem while setting the process interface format definition ");
    const QString readRefusal = QStringLiteral("[700] Error while reading the process interface format definition");
    for (const Case& c :
         {Case{"the write refused", "QRVXMLsetKLPXFormatString", writeRefusal, writeRefusal, 1, false},
          Case{"the read refused", "QRVXMLgetKLPXFormatString", readRefusal, readRefusal + " ", 0, false},
          Case{"every read refused", "QRVXMLgetKLPXFormatString", readRefusal, readRefusal + " ", 0, true}}) {
        for (const bool writeBackRefused : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (writeBackRefused ? ", the write back refused too" : ""));
            Connect("3d", 0, definition);
            const int settingsWrites = Calls("QRVXMLsetKLPXSettings");
            const int formatWrites = Calls("QRVXMLsetKLPXFormatString");
            klpx->comboBox->setCurrentIndex(EtherNetIpIndex);
            {
                if (c.everyCall)
                    sensor->sim.ScriptResultAlways(c.refused, 5);
                std::unique_ptr<RefusedWithTheWriteBack> both;
                if (writeBackRefused)
                    both = std::make_unique<RefusedWithTheWriteBack>(*sensor, c.refused, 5, "QRVXMLsetKLPXSettings");
                else
                    sensor->sim.ScriptResult(c.refused, 5);
                klpx->pushButton_3->click();
            }
            if (c.everyCall)
                sensor->sim.ScriptResultAlways(c.refused, 0);

            EXPECT_EQ(Calls("QRVXMLsetKLPXSettings"), settingsWrites + 2) << "the switch, then the one it replaced";
            EXPECT_EQ(Calls("QRVXMLsetKLPXFormatString"), formatWrites + c.formatWrites)
                << "no second try of its own";
            EXPECT_EQ(Definition3D(*sensor), definition);
            EXPECT_EQ(BoxCaptions(), QStringList{"Connection Error"});
            EXPECT_EQ(StateShown(), "ERROR");
            const QString status = window->findChild<QLabel*>(QStringLiteral("messageLabel"))->text();
            EXPECT_FALSE(status.contains("reboot")) << status.toStdString();
            if (!writeBackRefused) {
                EXPECT_EQ(BoxTexts(), QStringList{c.message});
                EXPECT_EQ(Interface3D(*sensor), 0);
                EXPECT_EQ(klpx->storedSettings().interfaceType, 0);
                continue;
            }
            EXPECT_EQ(BoxTexts(), QStringList{c.stillToApplyAfter + stillToApply});
            EXPECT_EQ(Interface3D(*sensor), 2);
            EXPECT_EQ(klpx->storedSettings().interfaceType, 2);

            // Connected again, the format tab offers its Apply, which writes the
            // definition encoded for the new interface.
            Action("actionConnect")->trigger();
            ASSERT_TRUE(window->connectedToSensor());
            EXPECT_EQ(Definition3D(*sensor), definition) << "a connect writes nothing";
            auto* formatApply = window->findChild<QPushButton*>(QStringLiteral("pushButtonApply"));
            ASSERT_TRUE(formatApply->isEnabled());
            formatApply->click();
            const std::string binary = Definition3D(*sensor);
            EXPECT_NE(binary.find(R"(<procval binary="unsigned" size="4" scale="1"/>)"), std::string::npos) << binary;
        }
    }
}

// An Apply on the way out that the sensor's refusal of the format undid is
// no Apply: the window stays, with the refusal told.
TEST_F(WholeWriteTest, ExitWhoseApplyTheFormatRefusalUndidKeepsTheWindow)
{
    const std::string definition = "\xEF\xBB\xBF" + std::string(ExampleDocument);
    Connect("3d", 0, definition);
    klpx->comboBox->setCurrentIndex(EtherNetIpIndex);
    sensor->sim.ScriptResult("QRVXMLsetKLPXFormatString", 5);
    dialogs.QueueAnswer(platform::BoxAnswer::Apply);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(BoxCaptions(), (QStringList{"Oops!!", "Connection Error"}));
    EXPECT_EQ(Interface3D(*sensor), 0);
    EXPECT_EQ(Definition3D(*sensor), definition);
}
