// The sensor stops, hangs, is cut off or stops sending pictures during each
// kind of command: the main window always returns to the not-connected state
// by itself, before its command watchdog has to act, without freezing, tells
// the fault once, and no bookmark or product file is lost or left half
// written. Each case prints its row of the fault table (fault, context,
// seconds to not connected, boxes shown, products unchanged).

#include "ConnectFixture.h"
#include "FreezeWatch.h"

#include "CommandCodes.h"
#include "FirmwareImage.h"
#include "KeyStoreText.h"
#include "SimulatedSensorRig.h"
#include "VqsResultCodes.h"
#include "cImageTransmission.h"
#include "fAdminConfig.h"
#include "flashup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

enum class Fault { Stop, Hang, Cut, Stall };

const char* FaultName(Fault fault)
{
    switch (fault) {
    case Fault::Stop: return "stop";
    case Fault::Hang: return "hang";
    case Fault::Cut: return "cut";
    case Fault::Stall: return "stall";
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

std::string BoxTexts(const platform::ScriptedDialogService& dialogs)
{
    std::string all;
    for (const auto& box : dialogs.Messages())
        all += box.text.toStdString() + " | ";
    return all;
}

const std::vector<Fault> kAllFaults = {Fault::Stop, Fault::Hang, Fault::Cut};

const QByteArray kOldProductFile = "the product file the user had";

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
            ASSERT_TRUE(testsupport::WriteFileBytes(firmware, sensorsim::MakeFirmwareImage(8)));
            ASSERT_EQ(flashup_setfilename(QFile::encodeName(firmware).constData()), 0);
        }
    }

    bool ReturnedToNotConnected() const
    {
        return !main->SensorInterface.Connected && main->ViewState == 0 && !main->bUiLocked
            && !main->bCommandRunning && main->PendingCommand == 0;
    }

    int BoxesWith(const QString& text) const { return dialogs.MessagesContaining(text); }

    std::string AllBoxes() const { return BoxTexts(dialogs); }

    void RunCase(const CommandCase& command, Fault fault)
    {
        SCOPED_TRACE(std::string(command.name) + ", " + FaultName(fault));
        StartSensor();
        StartWindow();
        // A stored bookmark of another sensor.
        T_Bookmark kept = Bookmark(QStringLiteral("Line 7"));
        kept.IPAddress = QStringLiteral("127.0.0.99");
        ASSERT_EQ(main->Registry.WriteConnection(kept, true), 0);
        if (fault == Fault::Stall)
            sim->UpdateState([](sensorsim::SimState& s) { s.Live().frontend.IdleTime = 0; });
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
        const std::vector<std::string> productsBefore = ProductNames();
        dialogs.Clear();
        const int callsBefore = sim->CallCount(command.method);

        FreezeWatch freezes;
        QElapsedTimer sinceFault;
        sinceFault.start();
        if (command.code == MSG_NONE) {
            if (fault == Fault::Stop)
                sim->Stop();
            else if (fault == Fault::Stall)
                sim->StallPictures(true);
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
        const double secondsToNotConnected = sinceFault.elapsed() / 1000.0;
        ASSERT_TRUE(testsupport::WaitFor([this] { return !dialogs.Messages().empty(); }));

        EXPECT_LT(freezes.LongestMs(), main->ctrlCommTimeOut->interval()) << "the window froze";
        EXPECT_EQ(BoxesWith(CodeText(-11060)), 0) << "the command ended before the watchdog had to act";
        if (fault == Fault::Hang && command.code != MSG_NONE) {
            EXPECT_GE(BoxesWith(CodeText(vqs::kCallTimedOut)), 1) << AllBoxes();
        }
        if (fault != Fault::Hang && fault != Fault::Stall && command.connectedFirst) {
            EXPECT_EQ(BoxesWith(CodeText(-11061)), 1) << "the lost connection is told once: " << AllBoxes();
        }
        if (fault == Fault::Stall) {
            EXPECT_EQ(BoxesWith(CodeText(-11080)), 1) << "the stalled pictures are told once: " << AllBoxes();
            // The last picture came at most one frame before the stall.
            EXPECT_GE(sinceFault.elapsed(), main->ctrlImgDataTimeout->interval() + main->Data.IdleTime)
                << "told only once the watchdog, idle and frame time have passed";
        }
        // A case's follow-up command (a teach reads the image parameters
        // after it) may still run against the lost connection; it ends too,
        // and tells nothing more: one fault, one box.
        EXPECT_TRUE(testsupport::WaitFor([this] { return ReturnedToNotConnected() && !main->bCommandRunning; }));
        EXPECT_EQ(dialogs.Messages().size(), 1u) << AllBoxes();

        T_Bookmark read;
        EXPECT_EQ(main->Registry.ReadConnection(kept.Name, read), 0);
        EXPECT_EQ(read.IPAddress, kept.IPAddress);
        EXPECT_TRUE(platform::ReadKeyStoreText(testsupport::FileBytes(registryFile)).Whole());
        EXPECT_EQ(testsupport::FileBytes(main->cfAdminConfig->TransferFile), kOldProductFile)
            << "the product file is kept whole";
        EXPECT_EQ(QDir(products).entryList(QDir::Files | QDir::Hidden).size(), command.code == MSG_START_UPDATE ? 2 : 1)
            << "no half-written file is left beside it";
        const bool productsUnchanged = testsupport::FileBytes(main->cfAdminConfig->TransferFile) == kOldProductFile
            && ProductNames() == productsBefore;
        std::printf("| %s | %s | %.1f | %zu: %s | %s |\n", FaultName(fault), command.name, secondsToNotConnected,
                    dialogs.Messages().size(), AllBoxes().c_str(), productsUnchanged ? "yes" : "no");

        sim->ReleaseHang();
        main.reset();
        sim->Stop();
        sim.reset();
    }

    std::vector<std::string> ProductNames() const
    {
        std::vector<std::string> names;
        for (const auto& product : sim->State().products)
            names.push_back(product.name);
        return names;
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
        CommandCase{"LivePictures", MSG_NONE, std::string(), true, {Fault::Stop, Fault::Cut, Fault::Stall}},
        // The update runs without the connection and with the update
        // library's own limit of two minutes, too long to wait for here.
        CommandCase{"FirmwareUpdate", MSG_START_UPDATE, "flash.Update", false, {Fault::Stop, Fault::Cut}}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// The window connected to the sensor by the user's way.
class ConnectedWindow : public ConnectFixture {
protected:
    void StartConnected()
    {
        StartSensor();
        StartWindow();
        ConnectByAddress(Page().ctrlBtnConnect);
        ASSERT_TRUE(WaitConnected());
    }
    std::string AllBoxTexts() const { return BoxTexts(dialogs); }
};

// A sensor that idles 10 s between its pictures is no stalled sensor.
class SlowFreeRunningSensor : public ConnectedWindow {};

TEST_F(SlowFreeRunningSensor, PicturesTenSecondsApartAreNeverToldAsAStall)
{
    constexpr int kIdleMs = 10000;
    ASSERT_NO_FATAL_FAILURE(StartConnected());
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->bLiveImageMode.load(); }));
    sim->UpdateState([](sensorsim::SimState& s) {
        s.Live().triggerMode = 3;
        s.Live().frontend.IdleTime = kIdleMs;
    });
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->Data.IdleTime == kIdleMs; }))
        << "the picture header tells the idle time";
    dialogs.Clear();
    // Two whole gaps of the idle time, each longer than the image watchdog.
    const int sent = sim->PicturesSent();
    ASSERT_TRUE(testsupport::WaitFor([&] { return sim->PicturesSent() >= sent + 2; }, 4 * kIdleMs));
    const int stalls = main->ImageThread()->StallsSeen;
    EXPECT_EQ(stalls, 0) << "no stall seen";
    EXPECT_TRUE(main->bLiveImageMode);
    EXPECT_EQ(main->ViewState, 1);
    EXPECT_TRUE(dialogs.Messages().empty()) << AllBoxTexts();
    std::printf("| idle %d ms, no stall | LivePictures | - (connected) | %zu | yes |\n", kIdleMs,
                dialogs.Messages().size());
}

// With "-timeouts" the image watchdog does nothing, a stall included.
TEST_F(SlowFreeRunningSensor, AStallIsNotToldWithTheTimeoutsSwitch)
{
    ASSERT_NO_FATAL_FAILURE(StartConnected());
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->bLiveImageMode.load(); }));
    main->bTimeoutsEnabled = false;
    main->ctrlImgDataTimeout->setInterval(1);
    dialogs.Clear();
    sim->StallPictures(true);
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->ImageThread()->StallsSeen >= 2; }))
        << "the stall was seen";
    EXPECT_TRUE(main->bLiveImageMode);
    EXPECT_EQ(main->ViewState, 1);
    EXPECT_TRUE(dialogs.Messages().empty()) << AllBoxTexts();
    sim->StallPictures(false);
}

// The program ends while a command waits on a sensor that stopped
// answering: the wait ends with the library's connection, not with the
// call's limit, and the settings stay readable.
class ProgramEndOnAStalledSensor : public ConnectedWindow {};

TEST_F(ProgramEndOnAStalledSensor, TheWindowEndsWithoutWaitingForTheCallsLimit)
{
    constexpr int kCallLimitMs = 120000;
    ASSERT_NO_FATAL_FAILURE(StartConnected());
    vqs::SetCallTimeoutMs(kCallLimitMs);
    const std::string method = sensorsim::VqsMethod("GetFrontendData");
    const int callsBefore = sim->CallCount(method);
    sim->ScriptHang(method);
    main->ThreadCall(MSG_GET_FRONTENDPARAM);
    ASSERT_TRUE(testsupport::WaitFor([&] { return sim->CallCount(method) > callsBefore; }));
    ASSERT_TRUE(main->bCommandRunning);

    QElapsedTimer ending;
    ending.start();
    main.reset();
    EXPECT_LT(ending.elapsed(), kCallLimitMs / 2) << "the end did not wait for the hanging call";
    EXPECT_TRUE(platform::ReadKeyStoreText(testsupport::FileBytes(registryFile)).Whole());
    sim->ReleaseHang();
}

// A sensor that answers is left out of live pictures and edit mode before
// it is disconnected, when the program ends.
TEST_F(ProgramEndOnAStalledSensor, AnAnsweringSensorIsPartedFromInOrder)
{
    ASSERT_NO_FATAL_FAILURE(StartConnected());
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->bLiveImageMode && main->bImageServerIsRunning; }));
    sim->ClearCallLog();
    main.reset();
    std::vector<std::string> parting;
    int editMode = 0;
    for (const sensorsim::SimCall& call : sim->CallLog()) {
        for (const char* function : {"StopLiveImageServer", "SetEditMode", "Disconnect"}) {
            if (call.method != sensorsim::VqsMethod(function))
                continue;
            parting.push_back(function);
            if (call.method == sensorsim::VqsMethod("SetEditMode"))
                editMode = static_cast<int>(XmlRpc::XmlRpcValue(call.params)[0]);
        }
    }
    EXPECT_EQ(parting, (std::vector<std::string>{"StopLiveImageServer", "SetEditMode", "Disconnect"}));
    EXPECT_EQ(editMode, -1);
}

// No command runs, and every call of the end waits: the end does not wait
// for their limits, one after another, and stays within the 2 s in which
// Exit ends the program.
TEST_F(ProgramEndOnAStalledSensor, TheEndsOwnCallsAreBoundWhenNoCommandRuns)
{
    constexpr int kCallLimitMs = 10000;
    constexpr int kProgramEndMs = 2000;
    ASSERT_NO_FATAL_FAILURE(StartConnected());
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->bLiveImageMode && main->bImageServerIsRunning; }));
    vqs::SetCallTimeoutMs(kCallLimitMs);
    for (const char* function : {"StopLiveImageServer", "SetEditMode", "Disconnect"})
        sim->ScriptHang(sensorsim::VqsMethod(function));
    ASSERT_FALSE(main->bCommandRunning);

    QElapsedTimer ending;
    ending.start();
    main.reset();
    EXPECT_LT(ending.elapsed(), kProgramEndMs) << "the end waited for a stalled call's limit";
    EXPECT_TRUE(platform::ReadKeyStoreText(testsupport::FileBytes(registryFile)).Whole());
    sim->ReleaseHang();
}
