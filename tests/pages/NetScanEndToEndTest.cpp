// The network scan as a user does it: simulated sensors on the test's own
// loopback zone, the dialog opened from the bookmark page, the zone typed,
// the scan, a connect from the list and the found sensors as bookmarks.

#include "NetScanFixture.h"

#include "../live/LiveTestKit.h"

#include <QPixmap>

namespace {

class NetScanEndToEnd : public NetScanFixture {
protected:
    void SetUp() override
    {
        NetScanFixture::SetUp();
        StartSensors();
    }

    QString Host(int n) const { return testsupport::TestZoneHost(n); }
    QString PortOf(int host) const { return QString::number(sensors[static_cast<std::size_t>(host - 2)]->XmlRpcPort()); }

    QString ScanMessage() const { return QStringLiteral(" ") + Text(3632) + QStringLiteral(" ..."); }
    QString RunningMessage() const { return main->StatusPanel(6)->text(); }

    void ScanTheZone()
    {
        OpenScan();
        AddTestZone();
        QTest::mouseClick(Scan().ctrlBtnScan, Qt::LeftButton);
        ASSERT_TRUE(main->bScanRunning);
        EXPECT_EQ(RunningMessage(), ScanMessage()) << "while the scan runs";
        ASSERT_TRUE(WaitScanEnd());
    }

    QStringList Row(const QString& name) const
    {
        const int row = static_cast<int>(Column(0).indexOf(name));
        QStringList texts;
        for (int column = 0; column < Scan().ctrlGrdSensList->columnCount(); ++column)
            texts << (row >= 0 ? Scan().ctrlGrdSensList->item(row, column)->text() : QString());
        return texts;
    }
};

TEST_F(NetScanEndToEnd, TheSensorsOfTheLineAreListedAndAScanStopsWhenAsked)
{
    StartScanWindow();
    ScanTheZone();
    EXPECT_EQ(Sorted(Column(0)), (QStringList{"Line A", "Line B", "Line C"})) << "the sensor of another type is not listed";
    const sensorsim::SimState a = sensors[0]->State();
    EXPECT_EQ(Row("Line A"), (QStringList{"Line A", "Hall 2", Host(2),
                                          QString::fromStdString(sensorwire::TextOf(a.network.MACAddress)), PortOf(2),
                                          QString::number(sensors[0]->VideoPort()), Host(2),
                                          QString::fromStdString(sensorwire::TextOf(a.network.SubnetMask))}));
    EXPECT_EQ(Row("Line B")[2], QStringLiteral("DHCP"));
    EXPECT_EQ(Row("Line B")[6], Host(3));
    EXPECT_EQ(Row("Line C")[4], PortOf(4));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Scan().ctrlBtnAllToBookmark->isEnabled()) << "three sensors, no row clicked";
    EXPECT_FALSE(Scan().ctrlBtnConnect->isEnabled());
    EXPECT_FALSE(Scan().ctrlBtnAddToBookmark->isEnabled());
    EXPECT_EQ(RunningMessage(), QString()) << "the scan's message ends with the scan, the dialog still open";

    // A second scan, stopped at once with the same button.
    QTest::mouseClick(Scan().ctrlBtnScan, Qt::LeftButton);
    ASSERT_TRUE(main->bScanRunning);
    ASSERT_EQ(Scan().ctrlBtnScan->text(), Text(3115));
    EXPECT_EQ(RunningMessage(), ScanMessage());
    QTest::mouseClick(Scan().ctrlBtnScan, Qt::LeftButton);
    EXPECT_FALSE(main->bScanRunning);
    EXPECT_EQ(RunningMessage(), QString()) << "a stopped scan's message ends too";
    EXPECT_EQ(Scan().ctrlBtnScan->text(), Text(3114));
    EXPECT_TRUE(Scan().ctrlBtnOK->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialogs.Messages().empty());
    // What the stopped scan had sent is in; nothing more comes from it.
    QCoreApplication::sendPostedEvents();
    QTest::mouseClick(Scan().ctrlBtnScan, Qt::LeftButton);
    ASSERT_TRUE(WaitScanEnd());
    EXPECT_EQ(Sorted(Column(0)), (QStringList{"Line A", "Line B", "Line C"}));

    // A picture of the dialog with its sensors, when one is asked for.
    const QString shots = qEnvironmentVariable("TOFRA_SCREENSHOTS");
    if (!shots.isEmpty()) {
        ClickSensor(QStringLiteral("Line A"));
        Scan().grab().save(shots + QStringLiteral("/netscan-dialog.png"));
    }
}

TEST_F(NetScanEndToEnd, ConnectingToASensorOfTheList)
{
    StartScanWindow(true);
    ScanTheZone();
    ClickSensor(QStringLiteral("Line C"), true);
    EXPECT_FALSE(Scan().isVisible());
    ASSERT_TRUE(WaitConnected());
    EXPECT_EQ(Page().CurrentConnection.IPAddress, Host(4));
    EXPECT_EQ(Page().CurrentConnection.XMLRPCPort, PortOf(4));
    EXPECT_EQ(Scan().FoundCount(), 0);
    EXPECT_EQ(Scan().ctrlLstSearchZones->count(), 0);
    QObject sink;
    EXPECT_EQ(VelborDetect_StartScanning(&sink, MSG_SENSORDETECTED, MSG_ENDOFDETECTION), velbordetect::kNoZones);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(main->bScanRunning.load(), false);
}

// The last connection, which the next start offers on Connect, names a
// stored bookmark: a connect from the list to a sensor that is no bookmark
// leaves the one stored before, a connect to a stored name takes that one.
TEST_F(NetScanEndToEnd, TheLastConnectionStaysABookmarkAfterAConnectFromTheList)
{
    StartScanWindow(true);
    T_Bookmark earlier = Bookmark(QStringLiteral("Line 1"));
    earlier.IPAddress = Host(2);
    earlier.XMLRPCPort = PortOf(2);
    ASSERT_EQ(main->Registry.WriteConnection(earlier, true), 0);
    ASSERT_EQ(main->Registry.WriteLastConnection(earlier.Name), 0);
    struct Case {
        const char* sensor;
        bool stored;
        const char* lastConnection;
    } cases[] = {{"Line C", false, "Line 1"}, {"Line A", true, "Line A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensor);
        if (c.stored) {
            T_Bookmark bookmark = Bookmark(QString::fromLatin1(c.sensor));
            ASSERT_EQ(main->Registry.WriteConnection(bookmark, true), 0);
        }
        ScanTheZone();
        ClickSensor(QString::fromLatin1(c.sensor), true);
        ASSERT_TRUE(WaitConnected());
        EXPECT_EQ(main->Registry.ReadLastConnection(), QString::fromLatin1(c.lastConnection));

        // The next start offers that bookmark.
        StartScanWindow(true);
        EXPECT_TRUE(main->ctrlBtnConnect->isEnabled());
        EXPECT_EQ(Page().CurrentConnection.Name, QString::fromLatin1(c.lastConnection));
        EXPECT_EQ(Panel(2).trimmed(), QStringLiteral("[") + QString::fromLatin1(c.lastConnection) + QStringLiteral("]"));
    }
}

// After a connect from the list, the main window's Connect goes to that
// sensor again, not to an address typed on the bookmark page before.
TEST_F(NetScanEndToEnd, AfterAConnectFromTheListTheConnectButtonGoesToThatSensor)
{
    StartScanWindow(true);
    OpenAddressView();
    TypeAddress(Host(6), QStringLiteral("8080")); // nobody answers there
    ScanTheZone();
    ClickSensor(QStringLiteral("Line C"), true);
    ASSERT_TRUE(WaitConnected());
    EXPECT_TRUE(Page().AddressEditsEmpty()) << "the scan's connect empties the address edits";
    dialogs.QueueAnswer(platform::BoxAnswer::Ok);
    QTest::mouseClick(main->ctrlBtnDisconnect, Qt::LeftButton);
    ASSERT_TRUE(WaitDisconnected());
    const std::string connect = sensorsim::VqsMethod("Connect");
    const int connects = sensors[2]->CallCount(connect);
    ASSERT_TRUE(main->ctrlBtnConnect->isEnabled());
    QTest::mouseClick(main->ctrlBtnConnect, Qt::LeftButton);
    ASSERT_TRUE(WaitConnected()) << "connected again";
    EXPECT_EQ(sensors[2]->CallCount(connect), connects + 1) << "to Line C";
}

// The dialog closes with OK whether or not the connect succeeds: after a
// failed one the user is back on the bookmark page, with the sensor chosen.
TEST_F(NetScanEndToEnd, AFailedConnectFromTheListLeavesTheBookmarkPageNotConnected)
{
    StartScanWindow(true);
    ScanTheZone();
    // A failure that does not reset the window by itself; its result comes
    // when the dialog has closed already.
    sensors[0]->ScriptResult(sensorsim::VqsMethod("Connect"), -50);
    ClickSensor(QStringLiteral("Line A"));
    QTest::mouseClick(Scan().ctrlBtnConnect, Qt::LeftButton);
    EXPECT_FALSE(Scan().isVisible());
    EXPECT_EQ(Scan().result(), QDialog::Accepted);
    ASSERT_TRUE(testsupport::WaitFor(
        [this] { return !main->bUiLocked && main->PendingCommand == 0 && !dialogs.Messages().empty(); }, 15000));
    EXPECT_FALSE(main->SensorInterface.Connected);
    EXPECT_EQ(Panel(1), Text(4203)) << "Not connected";
    EXPECT_EQ(main->ViewState.load(), 9);
    EXPECT_TRUE(Page().isVisible()) << "the bookmark page stays";
    EXPECT_EQ(Page().CurrentConnection.Name, QStringLiteral("Line A"));
    EXPECT_TRUE(Page().ctrlBtnConnect2->isEnabled()) << "the sensor can be connected again";
    EXPECT_TRUE(main->ctrlBtnConnect->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Zones that overlap make a sensor answer twice; a deleted zone leaves the
// detection library too.
TEST_F(NetScanEndToEnd, OverlappingZonesListASensorOnceAndADeletedZoneIsNotScanned)
{
    StartScanWindow();
    OpenScan();
    AddTestZone();
    // Hosts 2 and 3 of the test's zone: Line A and Line B.
    AddZone(Host(2), QStringLiteral("255.255.255.254"));
    ASSERT_EQ(Scan().ctrlLstSearchZones->count(), 2);
    QTest::mouseClick(Scan().ctrlBtnScan, Qt::LeftButton);
    ASSERT_TRUE(main->bScanRunning);
    ASSERT_TRUE(WaitScanEnd());
    EXPECT_EQ(Sorted(Column(0)), (QStringList{"Line A", "Line B", "Line C"}));
    EXPECT_EQ(Scan().FoundCount(), 3);
    livetest::SaveScreenshot(&Scan(), QStringLiteral("netscan-overlapping-zones"));

    QListWidget* list = Scan().ctrlLstSearchZones;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    ASSERT_EQ(list->currentItem()->text(), zone);
    QTest::mouseClick(Scan().ctrlBtnDelete, Qt::LeftButton);
    ASSERT_EQ(list->count(), 1);
    QTest::mouseClick(Scan().ctrlBtnScan, Qt::LeftButton);
    ASSERT_TRUE(main->bScanRunning);
    ASSERT_TRUE(WaitScanEnd());
    EXPECT_EQ(Sorted(Column(0)), (QStringList{"Line A", "Line B"})) << "Line C is only in the deleted zone";
    livetest::SaveScreenshot(&Scan(), QStringLiteral("netscan-zone-deleted"));

    // The last zone deleted: nothing is left to scan.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QTest::mouseClick(Scan().ctrlBtnDelete, Qt::LeftButton);
    QObject sink;
    EXPECT_EQ(VelborDetect_StartScanning(&sink, MSG_SENSORDETECTED, MSG_ENDOFDETECTION), velbordetect::kNoZones);
}

TEST_F(NetScanEndToEnd, FoundSensorsBecomeBookmarksThatSurviveARestart)
{
    StartScanWindow();
    ScanTheZone();
    ClickSensor(QStringLiteral("Line B"));
    QTest::mouseClick(Scan().ctrlBtnAddToBookmark, Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(Page().StoredAddress(QStringLiteral("Line B")), Host(3));
    dialogs.QueueAnswer(platform::BoxAnswer::Yes);
    QTest::mouseClick(Scan().ctrlBtnAllToBookmark, Qt::LeftButton);
    ASSERT_EQ(dialogs.Messages().size(), 1u) << "only the name stored already asks";
    EXPECT_TRUE(dialogs.Messages().front().text.contains(QStringLiteral("'Line B'")));
    QTest::mouseClick(Scan().ctrlBtnOK, Qt::LeftButton);

    StartScanWindow();
    OpenAddressView();
    QStringList rows;
    for (int row = 0; row < Page().ctrlGrdBookmarks->rowCount(); ++row)
        rows << Page().ctrlGrdBookmarks->item(row, 0)->text();
    const QString indent = QStringLiteral("      ") + Text(3000) + QStringLiteral(": ");
    for (const QString& name : {QStringLiteral("Line A"), QStringLiteral("Line B"), QStringLiteral("Line C")})
        EXPECT_TRUE(rows.contains(name)) << name.toStdString();
    EXPECT_TRUE(rows.contains(indent + Host(2) + QStringLiteral("   [") + PortOf(2) + QStringLiteral("]")));
    EXPECT_TRUE(rows.contains(indent + QStringLiteral("DHCP [") + PortOf(3) + QStringLiteral("]")));
    T_Bookmark stored;
    main->Registry.ReadConnection(QStringLiteral("Line C"), stored);
    EXPECT_EQ(stored.IPAddress, Host(4));
    EXPECT_EQ(stored.DHCP, QStringLiteral("OFF"));
    EXPECT_EQ(stored.Location, QStringLiteral("Hall 4"));
}

TEST_F(NetScanEndToEnd, MalformedProbeAnswersAreDroppedOrShownCut)
{
    // Host 2 answers one byte short, host 3 one byte long, host 4 with name
    // and location filling their fields without terminators.
    sensors[0]->ScriptProbeAnswer([](std::string& answer) { answer.pop_back(); });
    sensors[1]->ScriptProbeAnswer([](std::string& answer) { answer.push_back('x'); });
    sensors[2]->ScriptProbeAnswer([](std::string& answer) {
        const std::size_t record = sizeof sensorwire::kProbeAnswerTag;
        answer.replace(record + offsetof(T_FoundSensor, Name), sizeof T_FoundSensor::Name,
                       sizeof T_FoundSensor::Name, 'N');
        answer.replace(record + offsetof(T_FoundSensor, Location), sizeof T_FoundSensor::Location,
                       sizeof T_FoundSensor::Location, 'L');
    });
    StartScanWindow();
    ScanTheZone();
    ASSERT_EQ(Column(6), QStringList{Host(4)});
    const QString name = Column(0).front();
    EXPECT_GE(name.size(), 96);
    EXPECT_LE(name.size(), 97);
    EXPECT_EQ(name, QString(name.size(), QLatin1Char('N')));
    EXPECT_EQ(Column(1).front(), QString(Column(1).front().size(), QLatin1Char('L')));
}

} // namespace
