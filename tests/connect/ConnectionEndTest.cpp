// A connection that ends midway through a command leaves no control locked
// for the next one, and one window that lives through several connections
// tells each end once: the counts are taken over the whole sequence.

#include "ConnectFixture.h"

#include "CommandCodes.h"
#include "fSensorConfig.h"

#include <QDir>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <map>

namespace {

using EnabledMap = std::map<QString, bool>;

// Every named control of the sensor page and the product page, and whether
// the user can use it
EnabledMap EnabledControls(const VizMain& main)
{
    EnabledMap controls;
    for (QWidget* page : std::initializer_list<QWidget*>{main.cfSensorConfig, main.cfAdminConfig}) {
        for (QWidget* control : page->findChildren<QWidget*>()) {
            const QString name = control->objectName();
            if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
                controls[page->objectName() + QLatin1Char('/') + name] = control->isEnabled();
        }
    }
    return controls;
}

std::string Differences(const EnabledMap& expected, const EnabledMap& actual)
{
    std::string out;
    for (const auto& [name, enabled] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end() || found->second != enabled)
            out += name.toStdString() + (enabled ? " disabled; " : " enabled; ");
    }
    return out;
}

} // namespace

class ConnectionEnd : public ConnectFixture {
protected:
    void SetUp() override
    {
        ConnectFixture::SetUp();
        vqs::SetCallTimeoutMs(2000);
        products = testsupport::FreshFolder(QStringLiteral("products"));
    }

    bool WaitIdle(int view) { return testsupport::WaitFor([this, view] { return Idle(view); }, 15000); }

    void Connect()
    {
        ConnectByAddress(Page().ctrlBtnConnect);
        ASSERT_TRUE(WaitConnected()) << AllBoxes();
    }

    // The parameter overview, where the sensor page sits below the product page.
    void OpenOverview()
    {
        QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(3)) << "parameter overview";
    }

    VizSensorConfig& Sensor() const { return *main->cfSensorConfig; }

    void OpenTab(QWidget* tab)
    {
        QTabBar* bar = Sensor().ctrlPageCtrl->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Sensor().ctrlPageCtrl->indexOf(tab)).center());
    }

    void OpenNetworkTab()
    {
        const std::string method = sensorsim::VqsMethod("GetNetworkParams");
        const int reads = sim->CallCount(method);
        OpenTab(Sensor().ctrlTabNetwork);
        ASSERT_TRUE(testsupport::WaitFor([&] { return sim->CallCount(method) > reads && Idle(3); }));
    }

    // The product page hands a transfer over as its buttons do, once the
    // user has chosen the file (and for a load the slot).
    void HandOverTransfer(int code)
    {
        VizAdminConfig& page = *main->cfAdminConfig;
        page.SelectedSlot = 1;
        page.SelectedName = QString::fromStdString(sim->State().products[0].name);
        page.TransferFile = QDir(products).filePath(QStringLiteral("product.prd"));
        if (code == MSG_UPLOADCONFIG) {
            page.bActivateOnly = 0;
            main->ThreadCall(MSG_DOWNLOADCONFIG);
            ASSERT_TRUE(WaitIdle(3)) << "a product file to load";
            main->UIControl.EnableNavigation(false);
        }
        page.DisableButtons();
        Sensor().DisableCommonTab();
        main->ThreadCall(code);
    }

    int BoxesWith(int code) const { return dialogs.MessagesContaining(CodeText(code)); }

    std::string AllBoxes() const
    {
        std::string all;
        for (const auto& box : dialogs.Messages())
            all += box.text.toStdString() + " | ";
        return all;
    }

    bool WaitNotConnected()
    {
        return testsupport::WaitFor([this] {
            return !main->SensorInterface.Connected && Idle(0) && !dialogs.Messages().empty();
        });
    }

    QString products;
};

// Each command that locks controls of the sensor page or the product page,
// cut off at its call: after the one box and a reconnect every control of
// both pages is as usable as after the first connect
TEST_F(ConnectionEnd, ACommandCutOffAtItsCallLeavesNoControlLockedForTheNextConnection)
{
    struct Case {
        const char* name;
        const char* function; // the sensor's call that the drop strikes
        std::function<void()> prepare; // on the overview, before the drop is scripted
        std::function<void()> start;
    };
    auto none = [] {};
    auto networkTab = [this] { OpenNetworkTab(); };
    auto globalTab = [this] { OpenTab(Sensor().ctrlTabGlobalSettings); };
    const Case cases[] = {
        {"network tab read (10102)", "GetNetworkParams", none,
         [this] { OpenTab(Sensor().ctrlTabNetwork); }},
        {"network write (10103)", "SetNetworkParams", networkTab,
         [this] {
             if (Sensor().ctrlBtnDHCP->isChecked())
                 Sensor().ctrlBtnDHCP->click();
             dialogs.QueueAnswer(platform::BoxAnswer::Ok);
             dialogs.QueueAnswer(platform::BoxAnswer::No);
             Sensor().ctrlBtnAssignNetworks->click();
         }},
        {"DHCP switched off (10109)", "GetNetworkParams",
         [this] {
             OpenNetworkTab();
             if (!Sensor().ctrlBtnDHCP->isChecked())
                 Sensor().ctrlBtnDHCP->click();
         },
         [this] { Sensor().ctrlBtnDHCP->click(); }},
        {"load from file (10055)", "UploadProduct", none,
         [this] { HandOverTransfer(MSG_UPLOADCONFIG); }},
        {"save to file (10056)", "DownloadProduct", none,
         [this] { HandOverTransfer(MSG_DOWNLOADCONFIG); }},
        {"name and location (10101)", "SetSensorName", none,
         [this] { Sensor().ctrlBtnAssign->click(); }},
        {"laser mode (10104)", "SetLaser", globalTab,
         [this] {
             (main->Data.bLaserMode ? Sensor().ctrlBtnLaserModeOff : Sensor().ctrlBtnLaserModeOn)->click();
         }},
        {"product switching (10105)", "SetExternalProductSwitching", globalTab,
         [this] {
             (main->Data.bExtParamSwitching ? Sensor().ctrlBtnExtParamOff : Sensor().ctrlBtnExtParamOn)->click();
         }},
        {"trigger debounce (10106)", "SetTriggerDebounce", globalTab,
         [this] {
             (main->Data.bDebTrigger == 1 ? Sensor().ctrlBtnDebTriggerOff : Sensor().ctrlBtnDebTriggerOn)->click();
         }},
    };
    StartSensor();
    StartWindow();
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_NO_FATAL_FAILURE(OpenOverview());
    const EnabledMap fresh = EnabledControls(*main);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!main->SensorInterface.Connected) {
            ASSERT_NO_FATAL_FAILURE(Connect());
            ASSERT_NO_FATAL_FAILURE(OpenOverview());
        }
        ASSERT_NO_FATAL_FAILURE(c.prepare());
        const std::string method = sensorsim::VqsMethod(c.function);
        const int callsBefore = sim->CallCount(method);
        sim->ScriptDrop(method);
        dialogs.Clear();
        ASSERT_NO_FATAL_FAILURE(c.start());
        ASSERT_TRUE(testsupport::WaitFor([&] { return sim->CallCount(method) > callsBefore; })) << "the call was made";
        ASSERT_TRUE(WaitNotConnected()) << AllBoxes();
        // The command's own result comes after the box, and its row gives
        // back what the command had locked.
        EXPECT_TRUE(testsupport::WaitFor([this] {
            return Sensor().ctrlPageCtrl->isEnabled() && Sensor().ctrlEditSensorName->isEnabled();
        })) << "the row gives the tab control and the General tab back";
        EXPECT_EQ(BoxesWith(-11061), 1) << AllBoxes();
        EXPECT_EQ(BoxesWith(-102) + BoxesWith(-103), 0) << AllBoxes();

        ASSERT_NO_FATAL_FAILURE(Connect());
        ASSERT_NO_FATAL_FAILURE(OpenOverview());
        EXPECT_EQ(Differences(fresh, EnabledControls(*main)), "") << "as after a fresh connect";
    }
}

// A command whose result never comes (the command watchdog lapsed first,
// and the thread drops what the call returns later) has locked the sensor
// page: no row gives it back, and the next connection's first fill does.
TEST_F(ConnectionEnd, APageLockedByACommandThatTheWatchdogEndedIsUsableOnTheNextConnection)
{
    StartSensor();
    StartWindow();
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_NO_FATAL_FAILURE(OpenOverview());
    const EnabledMap fresh = EnabledControls(*main);
    ASSERT_NO_FATAL_FAILURE(OpenNetworkTab());
    if (!Sensor().ctrlBtnDHCP->isChecked()) {
        Sensor().ctrlBtnDHCP->click();
        ASSERT_TRUE(WaitIdle(3)) << "DHCP on";
    }
    // The watchdog lapses well before the call's limit.
    const int watchdogMs = main->ctrlCommTimeOut->interval();
    main->ctrlCommTimeOut->setInterval(300);
    const std::string method = sensorsim::VqsMethod("GetNetworkParams");
    sim->ScriptHang(method);
    dialogs.Clear();
    Sensor().ctrlBtnDHCP->click(); // off: the sensor's address is read (10109)
    ASSERT_TRUE(WaitNotConnected()) << AllBoxes();
    EXPECT_EQ(BoxesWith(-11060), 1) << AllBoxes();
    EXPECT_FALSE(Sensor().ctrlPageCtrl->isEnabled())
        << "the page was given back without the next connection: this case no longer shows its fill's part";
    sim->ReleaseHang();
    main->ctrlCommTimeOut->setInterval(watchdogMs);

    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_NO_FATAL_FAILURE(OpenOverview());
    EXPECT_EQ(Differences(fresh, EnabledControls(*main)), "") << "as after a fresh connect";
}

// One window: connect and drop; a failed connect; connect and drop; a
// connect made while the old connection's box is still open, then a drop.
// Each lost connection is told once, the failed connect once.
TEST_F(ConnectionEnd, OneWindowTellsEachEndOnceOverASequenceOfConnections)
{
    StartSensor();
    StartWindow();

    ASSERT_NO_FATAL_FAILURE(Connect());
    dialogs.Clear();
    sim->DropConnections();
    ASSERT_TRUE(WaitNotConnected());
    EXPECT_EQ(BoxesWith(-11061), 1) << "first drop: " << AllBoxes();
    EXPECT_EQ(dialogs.Messages().size(), 1u) << "first drop: " << AllBoxes();

    // A connect that fails: nothing answers at the sensor's address.
    sim->Stop();
    dialogs.Clear();
    ConnectByAddress(Page().ctrlBtnConnect);
    ASSERT_TRUE(testsupport::WaitFor([this] { return !dialogs.Messages().empty() && Idle(0); })) << AllBoxes();
    QTest::qWait(200);
    EXPECT_EQ(dialogs.Messages().size(), 1u) << "failed connect: " << AllBoxes();
    ASSERT_EQ(sim->Start(), 0);

    ASSERT_NO_FATAL_FAILURE(Connect());
    dialogs.Clear();
    sim->DropConnections();
    ASSERT_TRUE(WaitNotConnected()) << "second drop";
    EXPECT_EQ(BoxesWith(-11061), 1) << "second drop: " << AllBoxes();
    EXPECT_EQ(dialogs.Messages().size(), 1u) << "second drop: " << AllBoxes();

    // While the third drop's box is open the user connects again; the box's
    // handler ends after the new connection has started.
    ASSERT_NO_FATAL_FAILURE(Connect());
    bool reconnected = false;
    dialogs.SetOnMessage([&](const platform::MessageBoxRequest& box) {
        if (reconnected || !box.text.contains(CodeText(-11061)))
            return;
        reconnected = true;
        ConnectByAddress(Page().ctrlBtnConnect);
        EXPECT_TRUE(WaitConnected()) << "connected while the box is open";
    });
    dialogs.Clear();
    sim->DropConnections();
    ASSERT_TRUE(testsupport::WaitFor([&] { return reconnected; }));
    dialogs.SetOnMessage({});
    ASSERT_TRUE(WaitConnected()) << "the old box's end leaves the new connection alone: " << AllBoxes();
    EXPECT_TRUE(main->UIControl.ConnectionState == 1);
    dialogs.Clear();
    sim->DropConnections();
    ASSERT_TRUE(WaitNotConnected()) << "fourth drop";
    EXPECT_EQ(BoxesWith(-11061), 1) << "fourth drop: " << AllBoxes();
    EXPECT_EQ(dialogs.Messages().size(), 1u) << "fourth drop: " << AllBoxes();
}

// An accepted network write: the sensor restarts with the new settings and
// ends the connection. The write's row runs whole, the end is told once, the
// bookmark keeps the new settings and a connect reaches the sensor there.
TEST_F(ConnectionEnd, AnAcceptedNetworkWriteIsFollowedByOneReportOfTheEnd)
{
    StartSensor();
    StartWindow();
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_NO_FATAL_FAILURE(OpenOverview());
    ASSERT_NO_FATAL_FAILURE(OpenNetworkTab());
    if (Sensor().ctrlBtnDHCP->isChecked()) {
        Sensor().ctrlBtnDHCP->click();
        ASSERT_TRUE(WaitIdle(3)) << "DHCP off";
    }
    Type(Sensor().ctrlEdit_VideoPort, QStringLiteral("50012"));
    const QString name = Sensor().ctrlEditSensorName->text().trimmed();
    dialogs.Clear();
    dialogs.QueueAnswer(platform::BoxAnswer::Ok);
    dialogs.QueueAnswer(platform::BoxAnswer::Yes);
    Sensor().ctrlBtnAssignNetworks->click();
    ASSERT_TRUE(testsupport::WaitFor([this] { return sim->NetworkRestarts() == 1; }));
    ASSERT_TRUE(WaitNotConnected());
    ASSERT_TRUE(testsupport::WaitFor([this] { return BoxesWith(-11061) > 0 && main->Data.bNetworkDirty == 0; }))
        << AllBoxes();
    EXPECT_EQ(BoxesWith(-11061), 1) << AllBoxes();
    int restartTexts = 0;
    for (const auto& box : dialogs.Messages())
        restartTexts += box.text == Text(3639) ? 1 : 0;
    EXPECT_EQ(restartTexts, 1) << AllBoxes();
    EXPECT_EQ(dialogs.Messages().size(), 3u) << "the restart's text, the bookmark question, the end: " << AllBoxes();
    EXPECT_TRUE(Sensor().ctrlPageCtrl->isEnabled()) << "the write's row ran whole";

    T_Bookmark stored;
    ASSERT_EQ(main->Registry.ReadConnection(name, stored), 0);
    EXPECT_EQ(stored.IPAddress, address);
    EXPECT_EQ(main->Registry.ReadConnectionValue(name, QStringLiteral("VideoPort")), QStringLiteral("50012"));

    dialogs.Clear();
    ASSERT_NO_FATAL_FAILURE(Connect());
    EXPECT_TRUE(dialogs.Messages().empty()) << AllBoxes();
    EXPECT_EQ(sim->VideoPort(), 50012);
}
