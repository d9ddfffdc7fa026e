#pragma once
// The real main window with its command thread, driven by its controls
// against a simulated sensor on the test's own loopback address. Restarting
// builds the window again on the same registry file.

#include "DialogService.h"
#include "LoopbackAddress.h"
#include "SimSensor.h"
#include "SystemInfo.h"
#include "TestEnvironment.h"
#include "VqsTuning.h"
#include "WinMain.h"
#include "cRessource.h"
#include "fAdminConfig.h"
#include "fBookmark.h"
#include "fMain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

class ConnectFixture : public ::testing::Test {
protected:
    static constexpr int kTextDisconnectQuestion = 3606;

    void SetUp() override
    {
        vqs::SetCallTimeoutMs(3000);
        platform::SetDialogService(&dialogs);
        platform::SetSystemInfo(&system);
        registryFile = testsupport::FreshFolder(QStringLiteral("registry")) + QStringLiteral("/store.ini");
        address = testsupport::TestLoopbackAddress();
    }

    void TearDown() override
    {
        main.reset();
        if (sim)
            sim->Stop();
        platform::SetDialogService(nullptr);
        platform::SetSystemInfo(nullptr);
        vqs::SetCallTimeoutMs(0);
    }

    void StartSensor(const std::string& sensorType = std::string())
    {
        sensorsim::SimOptions options;
        options.address = address.toStdString();
        options.detectionPort = -1;
        options.sensorType = sensorType;
        sim = std::make_unique<sensorsim::SimSensor>(options);
        ASSERT_EQ(sim->Start(), 0);
    }

    // The window as the program starts it, shown; with threads false the
    // command slot is only filled, never taken; with dialogs the forms that
    // the program's start builds after the window are built too.
    void StartWindow(bool threads = true, bool dialogs = false)
    {
        main.reset();
        VizMainOptions options;
        options.libraryFolder = testsupport::BinFolder() + QStringLiteral("/lib/");
        options.registryFile = registryFile;
        options.startWorkerThreads = threads;
        options.fixedWaits = false;
        options.programFolder = programFolder;
        options.arguments = startArguments;
        main = std::make_unique<VizMain>(options);
        main->TerminateApplication = [] {};
        if (dialogs)
            RunSplashSequence(*main, false);
        main->show();
        this->dialogs.Clear();
    }

    VizBookmark& Page() const { return *main->cfBookmark; }
    QString Panel(int index) const { return main->StatusPanel(index)->text(); }
    QString Text(int id) const { return main->LanguageRes->GetLanguageText(id); }
    QString CodeText(int code) const { return main->LanguageRes->GetResultText(code); }

    // Opens the address view as the menu does.
    void OpenAddressView() { main->mMainIPAddress->trigger(); }

    void Type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    void TypeAddress(const QString& dotted, const QString& port)
    {
        const QStringList parts = dotted.split(QLatin1Char('.'));
        for (int i = 0; i < 4; ++i)
            Type(Page().ctrlIP[static_cast<std::size_t>(i)], parts.value(i));
        Type(Page().ctrlEditPort, port);
    }

    QString SensorPort() const { return QString::number(sim->XmlRpcPort()); }

    // Connected and the monitor data read: the chain has ended.
    // The user's way to a connect: the address view, the typed address, a Connect button.
    void ConnectByAddress(QAbstractButton* connectButton)
    {
        OpenAddressView();
        TypeAddress(address, SensorPort());
        QTest::mouseClick(connectButton, Qt::LeftButton);
    }

    bool WaitConnected()
    {
        return testsupport::WaitFor([this] {
            return main->SensorInterface.Connected && main->ViewState == 1 && !main->bCommandRunning
                && main->PendingCommand == 0 && !main->bUiLocked;
        }, 15000);
    }

    // The window shows the view, unlocked, with no command pending or running.
    bool Idle(int view) const
    {
        return main->ViewState == view && !main->bUiLocked && !main->bCommandRunning && main->PendingCommand == 0;
    }

    // The user's connect by address, until the monitor shows live pictures.
    void ConnectLive()
    {
        ConnectByAddress(Page().ctrlBtnConnect);
        ASSERT_TRUE(WaitConnected());
        ASSERT_TRUE(testsupport::WaitFor([this] { return main->bLiveImageMode && main->Data.bResultValid; }));
    }

    // From the monitor to the program task: the parameter image button, then
    // a product (the first, "Default") opened for editing (activated in edit
    // mode 2), as the product page does.
    void OpenProgramTask(int slot = 1, const QString& name = QStringLiteral("Default"))
    {
        QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(3); }, 15000)) << "parameter overview";
        main->cfAdminConfig->SelectedSlot = slot;
        main->cfAdminConfig->SelectedName = name;
        main->cfAdminConfig->bActivateOnly = 0;
        main->ThreadCall(10051);
        ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(4); }, 15000))
            << "program task; view " << main->ViewState << " locked " << main->bUiLocked << " pending "
            << main->PendingCommand << " boxes " << dialogs.Messages().size() << " program enabled "
            << main->ctrlBtnTaskProgram->isEnabled() << " edit " << sim->State().editMode;
    }

    bool WaitDisconnected()
    {
        return testsupport::WaitFor([this] { return !main->SensorInterface.Connected && main->ViewState == 0; }, 15000);
    }

    // The texts of the boxes shown so far, the disconnect's question left out.
    std::vector<QString> Reports() const
    {
        std::vector<QString> texts;
        for (const auto& box : dialogs.Messages())
            if (!box.text.contains(Text(kTextDisconnectQuestion)))
                texts.push_back(box.text);
        return texts;
    }

    std::string ReportList() const
    {
        std::string all;
        for (const QString& text : Reports())
            all += text.toStdString() + " | ";
        return all;
    }

    bool BoxShown(const QString& text) const
    {
        for (const auto& box : dialogs.Messages())
            if (box.text.contains(text))
                return true;
        return false;
    }

    // Clicks the grid row whose text is the given name.
    void ClickBookmark(const QString& name, bool twice = false)
    {
        QTableWidget* grid = Page().ctrlGrdBookmarks;
        const auto found = grid->findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        grid->scrollToItem(found.front());
        const QPoint centre = grid->visualItemRect(found.front()).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
        if (twice)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    }

    T_Bookmark Bookmark(const QString& name) const
    {
        T_Bookmark b;
        b.Name = name;
        b.Location = QStringLiteral("Hall 2");
        b.MACAddress = QStringLiteral("00:11:22:33:44:55");
        b.IPAddress = address;
        b.SubnetMask = QStringLiteral("255.0.0.0");
        b.DHCP = QStringLiteral("OFF");
        b.XMLRPCPort = sim ? SensorPort() : QStringLiteral("8080");
        b.VideoPort = QStringLiteral("50002");
        return b;
    }

    platform::ScriptedDialogService dialogs;
    platform::FixedSystemInfo system;
    std::unique_ptr<sensorsim::SimSensor> sim;
    std::unique_ptr<VizMain> main;
    QString registryFile;
    QString address;
    // Where the window finds the help launcher; empty for beside the test.
    QString programFolder;
    // The command line the window starts with.
    QStringList startArguments;
};
