// The sensor stops, hangs or is cut off during each kind of command: the
// main window always returns to the not-connected state by itself, before its
// command watchdog has to act, without freezing, and no bookmark or product
// file is lost or left half written.

#include "ConnectFixture.h"

#include "CommandCodes.h"
#include "KeyStoreText.h"
#include "SimulatedSensorRig.h"
#include "VqsResultCodes.h"
#include "fAdminConfig.h"
#include "flashup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace {

enum class Fault { Stop, Hang, Cut };

const char* FaultName(Fault fault)
{
    switch (fault) {
    case Fault::Stop: return "stop";
    case Fault::Hang: return "hang";
    case Fault::Cut: return "cut";
    }
    return "";
}

struct CommandCase {
    const char* name;
    int code;            // MSG_NONE: the fault strikes the running live pictures
    std::string method;  // the sensor's method that the fault strikes
    bool connectedFirst; // the window is connected before the command
    std::vector<Fault> faults;
};

void PrintTo(const CommandCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<Fault> kAllFaults = {Fault::Stop, Fault::Hang, Fault::Cut};

const QByteArray kOldProductFile = "the product file the user had";

// The longest the GUI thread went without handling its events.
class FreezeWatch {
public:
    FreezeWatch()
    {
        m_sinceTick.start();
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            m_longestMs = std::max(m_longestMs, m_sinceTick.restart());
        });
        m_tick.start(20);
    }
    qint64 LongestMs() const { return std::max(m_longestMs, m_sinceTick.elapsed()); }

private:
    QTimer m_tick;
    QElapsedTimer m_sinceTick;
    qint64 m_longestMs = 0;
};

} // namespace

class SensorFaults : public ConnectFixture, public ::testing::WithParamInterface<CommandCase> {
protected:
    void SetUp() override
    {
        ConnectFixture::SetUp();
        // Short library limits keep the suite fast; the watchdog keeps the
        // program's own default, far above them.
        vqs::SetCallTimeoutMs(1000);
        vqs::SetTransferTimeoutMs(1500);
        products = testsupport::FreshFolder(QStringLiteral("products"));
    }

    void TearDown() override
    {
        vqs::SetTransferTimeoutMs(0);
        ConnectFixture::TearDown();
    }

    // What a command needs besides the connection: the product page's arguments.
    void Prepare(int code)
    {
        VizAdminConfig& page = *main->cfAdminConfig;
        const sensorsim::SimState state = sim->State();
        page.SelectedSlot = 1;
        page.SelectedName = QString::fromStdString(state.products[0].name);
        page.TransferFile = QDir(products).filePath(QStringLiteral("product.prd"));
        ASSERT_TRUE(testsupport::WriteFileBytes(page.TransferFile, kOldProductFile));
        if (code == MSG_START_UPDATE) {
            const QString firmware = QDir(products).filePath(QStringLiteral("firmware.bin"));
            ASSERT_TRUE(testsupport::WriteFileBytes(firmware, "firmware"));
            ASSERT_EQ(flashup_setfilename(firmware.toLatin1().constData()), 0);
        }
    }

    bool ReturnedToNotConnected() const
    {
        return !main->SensorInterface.Connected && main->ViewState == 0 && !main->bUiLocked
            && !main->bCommandRunning && main->PendingCommand == 0;
    }

    int BoxesWith(const QString& text) const
    {
        int count = 0;
        for (const auto& box : dialogs.Messages())
            count += box.text.contains(text) ? 1 : 0;
        return count;
    }

    std::string AllBoxes() const
    {
        std::string all;
        for (const auto& box : dialogs.Messages())
            all += box.text.toStdString() + " | ";
        return all;
    }

    void RunCase(const CommandCase& command, Fault fault)
    {
        SCOPED_TRACE(std::string(command.name) + ", " + FaultName(fault));
        StartSensor();
        StartWindow();
        // A stored bookmark of another sensor.
        T_Bookmark kept = Bookmark(QStringLiteral("Line 7"));
        kept.IPAddress = QStringLiteral("127.0.0.99");
        ASSERT_EQ(main->Registry.WriteConnection(kept, true), 0);
        if (command.connectedFirst) {
            ConnectByAddress(Page().ctrlBtnConnect);
            ASSERT_TRUE(WaitConnected());
        } else {
            testsupport::PointAtSensor(Page().CurrentConnection, *sim);
        }
        if (command.code == MSG_NONE) {
            ASSERT_TRUE(testsupport::WaitFor([this] { return main->bLiveImageMode.load(); }));
        }
        Prepare(command.code);
        dialogs.Clear();
        const int callsBefore = sim->CallCount(command.method);

        FreezeWatch freezes;
        if (command.code == MSG_NONE) {
            if (fault == Fault::Stop)
                sim->Stop();
            else
                sim->DropConnections();
        } else {
            if (fault == Fault::Cut)
                sim->ScriptDrop(command.method);
            else
                sim->ScriptHang(command.method);
            if (command.code == MSG_CONNECT)
                ConnectByAddress(Page().ctrlBtnConnect);
            else
                main->ThreadCall(command.code);
            if (fault == Fault::Stop) {
                ASSERT_TRUE(testsupport::WaitFor([&] { return sim->CallCount(command.method) > callsBefore; }));
                sim->Stop();
            }
        }
        ASSERT_TRUE(testsupport::WaitFor([this] { return ReturnedToNotConnected(); })) << AllBoxes();
        ASSERT_TRUE(testsupport::WaitFor([this] { return !dialogs.Messages().empty(); }));

        EXPECT_LT(freezes.LongestMs(), main->ctrlCommTimeOut->interval()) << "the window froze";
        EXPECT_EQ(BoxesWith(CodeText(-11060)), 0) << "the command ended before the watchdog had to act";
        if (fault == Fault::Hang && command.code != MSG_NONE) {
            EXPECT_GE(BoxesWith(CodeText(vqs::kCallTimedOut)), 1) << AllBoxes();
        }
        if (fault != Fault::Hang && command.connectedFirst) {
            EXPECT_EQ(BoxesWith(CodeText(-11061)), 1) << "the lost connection is told once: " << AllBoxes();
        }
        // A case's follow-up command (a teach reads the image parameters
        // after it) may still run against the lost connection; it ends too.
        EXPECT_TRUE(testsupport::WaitFor([this] { return ReturnedToNotConnected(); }));

        T_Bookmark read;
        EXPECT_EQ(main->Registry.ReadConnection(kept.Name, read), 0);
        EXPECT_EQ(read.IPAddress, kept.IPAddress);
        EXPECT_TRUE(platform::ReadKeyStoreText(testsupport::FileBytes(registryFile)).Whole());
        EXPECT_EQ(testsupport::FileBytes(main->cfAdminConfig->TransferFile), kOldProductFile)
            << "the product file is kept whole";
        EXPECT_EQ(QDir(products).entryList(QDir::Files | QDir::Hidden).size(), command.code == MSG_START_UPDATE ? 2 : 1)
            << "no half-written file is left beside it";

        sim->ReleaseHang();
        main.reset();
        sim->Stop();
        sim.reset();
    }

    QString products;
};

TEST_P(SensorFaults, TheWindowReturnsToNotConnectedAndKeepsEveryFile)
{
    for (const Fault fault : GetParam().faults)
        RunCase(GetParam(), fault);
}

INSTANTIATE_TEST_SUITE_P(
    EachKindOfCommand, SensorFaults,
    ::testing::Values(
        CommandCase{"Connect", MSG_CONNECT, sensorsim::VqsMethod("Connect"), false, kAllFaults},
        CommandCase{"ParameterRead", MSG_GET_FRONTENDPARAM, sensorsim::VqsMethod("GetFrontendData"), true, kAllFaults},
        CommandCase{"ParameterWrite", MSG_SET_FRONTENDPARAM, sensorsim::VqsMethod("SetFrontendData"), true,
                    kAllFaults},
        CommandCase{"ProductToSensor", MSG_UPLOADCONFIG, sensorsim::VqsMethod("UploadProduct"), true, kAllFaults},
        CommandCase{"ProductFromSensor", MSG_DOWNLOADCONFIG, sensorsim::VqsMethod("DownloadProduct"), true,
                    kAllFaults},
        CommandCase{"Teach", MSG_TEACH_REFERENCE_PLANE, sensorsim::VqsMethod("TeachReferencePlane"), true,
                    kAllFaults},
        // A stalled picture stream is ended by the image watchdog (its own test).
        CommandCase{"LivePictures", MSG_NONE, std::string(), true, {Fault::Stop, Fault::Cut}},
        // The update runs without the connection and with the update
        // library's own limit of two minutes, too long to wait for here.
        CommandCase{"FirmwareUpdate", MSG_START_UPDATE, "flash.Update", false, {Fault::Stop, Fault::Cut}}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });
