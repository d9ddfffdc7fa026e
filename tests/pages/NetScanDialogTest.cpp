// The scan dialog driven by its controls, without the command thread: zones,
// scan states, the list of found sensors and what the buttons do with them.

#include "NetScanFixture.h"
#include "PagePattern.h"
#include "ProcessStarter.h"
#include "ResultCodes.h"
#include "../live/LiveTestKit.h"

#include <QScrollBar>

#include <QGroupBox>

namespace {

// Each test opens the dialog itself with OpenScan after this setup.
class NetScanDialog : public NetScanFixture {
protected:
    void SetUp() override
    {
        NetScanFixture::SetUp();
        StartScanWindow();
    }

    // Reads the zone list's texts in their listed order.
    QStringList Zones() const
    {
        QStringList zones;
        for (int i = 0; i < Scan().ctrlLstSearchZones->count(); ++i)
            zones << Scan().ctrlLstSearchZones->item(i)->text();
        return zones;
    }
};

TEST_F(NetScanDialog, ShowingFillsInThePCsOwnNetwork)
{
    // Opening sets ViewState to 9. It fills the address edits with the four parts of zone and the
    // netmask edits with kTestZoneMask. Add can be used and takes the focus, while Scan stays off
    // because no zone is listed yet.
    OpenScan();
    EXPECT_EQ(main->ViewState.load(), 9);
    EXPECT_EQ(Scan().windowTitle(), main->Error.Caption);
    EXPECT_EQ(Scan().ctrlPnlSearchList->title(), Text(3106));
    const QStringList network = zone.split(QLatin1Char('.'));
    for (std::size_t i = 0; i < 4; ++i) {
        // The index is cast to int because QStringList is indexed by int.
        EXPECT_EQ(Scan().ctrlIP[i]->text(), network[static_cast<int>(i)]);
        EXPECT_EQ(Scan().ctrlNet[i]->text(), QString::fromLatin1(testsupport::kTestZoneMask).split('.')[int(i)]);
    }
    EXPECT_TRUE(Scan().ctrlBtnAdd->isEnabled());
    EXPECT_TRUE(Scan().ctrlBtnAdd->hasFocus());
    EXPECT_FALSE(Scan().ctrlBtnScan->isEnabled());
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(NetScanDialog, HelpOpensTheTopicOfTheScan)
{
    platform::RecordingProcessStarter starter;
    // The process starter is put back to nullptr before any assertion, so a failed check cannot
    // leave the recording starter installed.
    platform::SetProcessStarter(&starter);
    OpenScan();
    QTest::mouseClick(Scan().ctrlBtnHelp, Qt::LeftButton);
    platform::SetProcessStarter(nullptr);
    ASSERT_EQ(starter.Started().size(), 1u);
    // value(1) returns an empty string instead of failing when fewer than two arguments were
    // recorded.
    EXPECT_EQ(starter.Started().front().arguments.value(1), QStringLiteral("3"));
    EXPECT_TRUE(Scan().isVisible());
}

TEST_F(NetScanDialog, WithoutTheOwnAddressAddStaysDisabled)
{
    // With no interfaces, the dialog cannot learn the PC's own address.
    system.interfaces.clear();
    OpenScan();
    EXPECT_EQ(BoxTexts(), std::vector<QString>{CodeText(kResultNoLocalAddress)});
    EXPECT_FALSE(Scan().ctrlBtnAdd->isEnabled());
}

// An edit passes the focus on after three characters. A fourth character that makes a part over
// 255, such as "256", is refused: the message is shown, the edit is emptied and Add is turned off.
TEST_F(NetScanDialog, TypingMovesOnAndRefusesWhatIsNoOctet)
{
    OpenScan();
    for (QLineEdit* edit : Scan().ctrlNet)
        edit->clear();
    Type(Scan().ctrlIP[0], QStringLiteral("127"));
    EXPECT_TRUE(Scan().ctrlIP[1]->hasFocus());
    Type(Scan().ctrlIP[1], QStringLiteral("25"));
    EXPECT_TRUE(Scan().ctrlIP[1]->hasFocus()) << "two characters stay";
    QTest::keyClicks(Scan().ctrlIP[1], QStringLiteral("6"));
    EXPECT_EQ(BoxTexts(), std::vector<QString>{CodeText(kResultBadIpOctet)});
    EXPECT_TRUE(Scan().ctrlIP[1]->text().isEmpty());
    EXPECT_FALSE(Scan().ctrlBtnAdd->isEnabled());
    Type(Scan().ctrlIP[1], QStringLiteral("2"));
    // The focus is set to the last address edit directly. The netmask edits are still empty, so
    // Add cannot be used yet and the focus stays.
    Scan().ctrlIP[3]->setFocus();
    Type(Scan().ctrlIP[3], QStringLiteral("100"));
    EXPECT_TRUE(Scan().ctrlIP[3]->hasFocus()) << "Add takes the focus only when it can be used";
    // After the last netmask part, the complete zone enables Add and the focus moves to it.
    TypeOctets(Scan().ctrlNet, QStringLiteral("255.255.255.248"));
    EXPECT_TRUE(Scan().ctrlBtnAdd->isEnabled());
    EXPECT_TRUE(Scan().ctrlBtnAdd->hasFocus()) << "from the last netmask edit to Add";
    // A character that is not a digit, typed into a netmask edit, gets the same bad-octet message
    // as in the address edits.
    QTest::keyClicks(Scan().ctrlNet[0], QStringLiteral("x"));
    EXPECT_EQ(dialogs.Messages().back().text, CodeText(kResultBadIpOctet)) << "the netmask edits say the same";
}

TEST_F(NetScanDialog, EveryRefusedZoneGetsItsMessageAndNoScan)
{
    OpenScan();
    const QString host = testsupport::TestZoneHost(1);
    const QString mask = QString::fromLatin1(testsupport::kTestZoneMask);
    const struct {
        const char* what;
        QString address;
        QString mask;
        int code; // 0: refused without a message
        const char* marked;
    } cases[] = {
        {"a host instead of the network", host, mask, kResultNotNetworkAddress, ""},
        {"a host of another network", "192.168.0.10", "255.255.255.0", kResultNotNetworkAddress, ""},
        {"a part 255", "127.2.255.0", "255.255.255.0", kResultAddressPart255, "ctrlIP3"},
        {"netmask rising at the third", zone, "255.0.255.0", kResultBadSubnetOctet, "ctrlNet3"},
        {"netmask without ones", zone, "0.0.0.0", kResultBadSubnetOctet, "ctrlNet1"},
        {"ones that do not follow each other", "127.2.0.0", "255.255.253.0", kResultBadSubnetOctet, ""},
        {"outside the loopback network", "192.168.0.0", "255.255.255.0", kResultBadIpOctet, ""},
        {"reaching outside the loopback network", "126.0.0.0", "254.0.0.0", kResultBadIpOctet, ""},
        {"more hosts than a scan covers", "127.0.0.0", "255.0.0.0", velbordetect::kZoneTooLarge, ""},
        {"a /16 zone", "127.3.0.0", "255.255.0.0", velbordetect::kZoneTooLarge, ""},
    };
    // The messages are cleared for each case, so BoxTexts holds only that case's messages.
    for (const auto& c : cases) {
        dialogs.Clear();
        AddZone(c.address, c.mask);
        const std::vector<QString> expected =
            c.code ? std::vector<QString>{CodeText(c.code)} : std::vector<QString>{};
        EXPECT_EQ(BoxTexts(), expected) << c.what;
        // The size refusal comes as information that names the 4096 limit, and the dialog stays
        // open. The check is guarded by a non-empty message list so it cannot index an empty list;
        // a missing message already fails above.
        if (c.code == velbordetect::kZoneTooLarge && !dialogs.Messages().empty()) {
            EXPECT_EQ(dialogs.Messages().front().icon, platform::BoxIcon::Information) << c.what;
            EXPECT_TRUE(CodeText(c.code).contains(QStringLiteral("4096"))) << "the text names the limit";
            EXPECT_TRUE(Scan().isVisible()) << c.what << ": no reset follows";
        }
        EXPECT_TRUE(Zones().isEmpty()) << c.what;
        EXPECT_FALSE(Scan().ctrlBtnScan->isEnabled()) << c.what;
        // An empty name means no edit is expected to be marked. Edit names count from 1, so
        // "ctrlNet3" is ctrlNet[2].
        if (*c.marked) {
            EXPECT_TRUE(IsMarkedBad(Scan().findChild<QLineEdit*>(QLatin1String(c.marked)))) << c.what;
        }
    }
    QObject sink;
    // Starting a scan reports no zones, which proves that none of the refused zones reached the
    // detection library.
    EXPECT_EQ(VelborDetect_StartScanning(&sink, MSG_SENSORDETECTED, MSG_ENDOFDETECTION), velbordetect::kNoZones)
        << "no refused zone reached the detection library";

    dialogs.Clear();
    // The accepted zone is listed, empties the address edits, turns Add off and gives Scan both
    // its enabled state and the focus. Status panel 2 shows the zone after two spaces.
    AddTestZone();
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(Zones(), QStringList{zone});
    // The rising-netmask case marked this edit, and typing the new zone into its row removed the
    // mark.
    EXPECT_FALSE(IsMarkedBad(Scan().ctrlNet[2])) << "typing into the row took the mark away";
    for (const QLineEdit* edit : Scan().ctrlIP)
        EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_FALSE(Scan().ctrlBtnAdd->isEnabled());
    EXPECT_TRUE(Scan().ctrlBtnScan->isEnabled());
    EXPECT_TRUE(Scan().ctrlBtnScan->hasFocus());
    EXPECT_EQ(Panel(2), QStringLiteral("  ") + zone);
}

TEST_F(NetScanDialog, DeleteAndScanNeedAZone)
{
    OpenScan();
    // Deleting with nothing selected gives the no-selection message.
    Scan().ctrlBtnDeleteClick();
    EXPECT_EQ(BoxTexts(), std::vector<QString>{CodeText(kResultNoZoneSelected)});
    AddTestZone();
    QListWidget* list = Scan().ctrlLstSearchZones;
    // The click goes to the item's centre in the viewport, the way a user would select it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    ASSERT_TRUE(Scan().ctrlBtnDelete->isEnabled());
    QTest::mouseClick(Scan().ctrlBtnDelete, Qt::LeftButton);
    EXPECT_TRUE(Zones().isEmpty());
    EXPECT_FALSE(Scan().ctrlBtnDelete->isEnabled());
    EXPECT_FALSE(Scan().ctrlBtnScan->isEnabled());
    dialogs.Clear();
    // The handler is called directly because the Scan button is disabled at this point; this
    // checks that the handler refuses a list without zones on its own.
    Scan().ctrlBtnScanClick();
    EXPECT_EQ(BoxTexts(), std::vector<QString>{CodeText(kResultNoScanZone)});
    EXPECT_FALSE(main->bScanRunning);
}

TEST_F(NetScanDialog, AScanThatCannotStartGivesButtonsAndCursorBack)
{
    OpenScan();
    AddTestZone();
    // The library's zone list is emptied while the dialog still lists the zone, so the start of
    // the scan fails.
    VelborDetect_CleanSubnetList(); // the library has lost the zone
    QTest::mouseClick(Scan().ctrlBtnScan, Qt::LeftButton);
    EXPECT_FALSE(main->bScanRunning);
    // A failed start leaves no override cursor, shows no message, puts text 3114 back on Scan,
    // enables the buttons again and leaves status panel 6 empty.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(Scan().ctrlBtnScan->text(), Text(3114));
    EXPECT_TRUE(Scan().ctrlBtnScan->isEnabled());
    EXPECT_TRUE(Scan().ctrlBtnOK->isEnabled());
    EXPECT_TRUE(Scan().ctrlBtnHelp->isEnabled());
    EXPECT_EQ(main->StatusPanel(6)->text(), QString()) << "no message of a scan that does not run";
}

TEST_F(NetScanDialog, EscapeWaitsForTheScanAndKeepsZonesAndSensors)
{
    OpenScan();
    AddTestZone();
    QTest::mouseClick(Scan().ctrlBtnScan, Qt::LeftButton);
    ASSERT_TRUE(main->bScanRunning);
    // During a scan the button reads 3115, the wait cursor is set, and OK, Help and Add are turned
    // off.
    EXPECT_EQ(Scan().ctrlBtnScan->text(), Text(3115));
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    for (QWidget* button : {static_cast<QWidget*>(Scan().ctrlBtnOK), static_cast<QWidget*>(Scan().ctrlBtnHelp),
                            static_cast<QWidget*>(Scan().ctrlBtnAdd)})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    QTest::keyClick(Scan().ctrlGrdSensList, Qt::Key_Escape);
    QTest::keyClick(Scan().ctrlIP[0], Qt::Key_Escape);
    EXPECT_TRUE(Scan().isVisible()) << "Escape does nothing while the scan runs";

    ASSERT_TRUE(WaitScanEnd());
    EXPECT_EQ(Scan().ctrlBtnScan->text(), Text(3114));
    // A sensor delivered after the scan has ended is still listed, as "Late" shows after
    // reopening.
    Deliver(Record(QStringLiteral("Late"), testsupport::TestZoneHost(2)));
    QTest::keyClick(Scan().ctrlGrdSensList, Qt::Key_Escape);
    EXPECT_FALSE(Scan().isVisible());
    EXPECT_EQ(Scan().result(), QDialog::Rejected);
    // Closing with Escape keeps both the zones and the found sensors for the next showing.
    OpenScan();
    EXPECT_EQ(Zones(), QStringList{zone});
    EXPECT_EQ(Column(0), QStringList{QStringLiteral("Late")});
}

TEST_F(NetScanDialog, OnlyTheFirst64SensorsOfAScanAreListed)
{
    OpenScan();
    // 65 sensors are delivered, but only 64 are kept. The last one listed is S64, so the 65th is
    // dropped rather than any earlier one.
    for (int i = 1; i <= 65; ++i)
        Deliver(Record(QStringLiteral("S%1").arg(i), testsupport::TestZoneHost(2)));
    EXPECT_EQ(Scan().FoundCount(), 64);
    EXPECT_EQ(Scan().ctrlGrdSensList->rowCount(), 64);
    EXPECT_EQ(Column(0).back(), QStringLiteral("S64"));
    EXPECT_EQ(Scan().ctrlGrdSensList->columnCount(), 8);
}

TEST_F(NetScanDialog, TheRowButtonsFollowTheMouseNotTheKeyboard)
{
    OpenScan();
    for (const char* name : {"A", "B", "C"})
        Deliver(Record(QLatin1String(name), testsupport::TestZoneHost(2)));
    Scan().ctrlGrdSensList->setFocus();
    // A selection by keyboard moves SelectedRow but offers none of the row buttons.
    QTest::keyClick(Scan().ctrlGrdSensList, Qt::Key_Down);
    EXPECT_GT(Scan().SelectedRow, 0);
    EXPECT_FALSE(Scan().ctrlBtnConnect->isEnabled()) << "a keyboard selection alone offers nothing";
    ClickSensor(QStringLiteral("B"));
    // The second of the three sensors gives row 2.
    EXPECT_EQ(Scan().SelectedRow, 2);
    EXPECT_EQ(Scan().SelectedSensor.Name, QStringLiteral("B"));
    for (QPushButton* button : {Scan().ctrlBtnConnect, Scan().ctrlBtnAddToBookmark, Scan().ctrlBtnAllToBookmark})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    // Once a click has offered the buttons, the keyboard moves the selected sensor too.
    QTest::keyClick(Scan().ctrlGrdSensList, Qt::Key_Down);
    EXPECT_EQ(Scan().SelectedSensor.Name, QStringLiteral("C"));
}

// After each found sensor: Connect and Add to Bookmark wait for a click on a
// row, All to Bookmark is offered from the second sensor on; at the end of
// the scan a row clicked before offers all three.
TEST_F(NetScanDialog, TheRowButtonsFollowTheListDuringAndAfterAScan)
{
    OpenScan();
    Deliver(Record(QStringLiteral("Old"), testsupport::TestZoneHost(2)));
    // A sensor is clicked before the scan so the test can show that starting a scan drops that
    // selection.
    ClickSensor(QStringLiteral("Old"));
    ASSERT_TRUE(Scan().ctrlBtnConnect->isEnabled());
    AddTestZone();
    QTest::mouseClick(Scan().ctrlBtnScan, Qt::LeftButton);
    ASSERT_TRUE(main->bScanRunning);
    EXPECT_EQ(Scan().SelectedRow, -1);
    EXPECT_EQ(Scan().ctrlGrdSensList->rowCount(), 0);
    // The handler is called directly. With the list emptied, it sends no command.
    Scan().ctrlBtnConnectClick();
    EXPECT_EQ(main->PendingCommand.load(), 0) << "no connect on a row that is gone";

    struct Offered {
        bool connect;
        bool add;
        bool all;
    };
    // Compares all three row buttons at once, and tags each failure with the moment it describes.
    auto expectOffered = [this](const char* when, Offered offered) {
        EXPECT_EQ(Scan().ctrlBtnConnect->isEnabled(), offered.connect) << when;
        EXPECT_EQ(Scan().ctrlBtnAddToBookmark->isEnabled(), offered.add) << when;
        EXPECT_EQ(Scan().ctrlBtnAllToBookmark->isEnabled(), offered.all) << when;
    };
    expectOffered("the scan has started", {false, false, false});
    Deliver(Record(QStringLiteral("First"), testsupport::TestZoneHost(2)));
    expectOffered("one sensor found", {false, false, false});
    Deliver(Record(QStringLiteral("Second"), testsupport::TestZoneHost(3)));
    // All to Bookmark needs at least two listed sensors; a click is not needed.
    expectOffered("two sensors found", {false, false, true});
    ClickSensor(QStringLiteral("First"));
    expectOffered("a row clicked", {true, true, true});
    // Each newly found sensor turns off Connect and Add again, while the selected sensor stays
    // "First".
    Deliver(Record(QStringLiteral("Third"), testsupport::TestZoneHost(4)));
    expectOffered("one more sensor found", {false, false, true});
    EXPECT_EQ(Scan().SelectedSensor.Name, QStringLiteral("First"));
    ASSERT_TRUE(WaitScanEnd());
    // The end of the scan offers all three buttons again because a row was clicked during it.
    expectOffered("the scan has ended with the row selected", {true, true, true});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(NetScanDialog, AfterAScanAllIsOfferedWithoutAClickAndTheKeyboardOffersNothingMore)
{
    OpenScan();
    AddTestZone();
    QTest::mouseClick(Scan().ctrlBtnScan, Qt::LeftButton);
    ASSERT_TRUE(main->bScanRunning);
    Deliver(Record(QStringLiteral("First"), testsupport::TestZoneHost(2)));
    Deliver(Record(QStringLiteral("Second"), testsupport::TestZoneHost(3)));
    ASSERT_TRUE(WaitScanEnd());
    // After the scan, two found sensors offer All to Bookmark without any click, but they do not
    // offer Connect or Add.
    EXPECT_TRUE(Scan().ctrlBtnAllToBookmark->isEnabled());
    EXPECT_FALSE(Scan().ctrlBtnConnect->isEnabled());
    EXPECT_FALSE(Scan().ctrlBtnAddToBookmark->isEnabled());
    Scan().ctrlGrdSensList->setFocus();
    QTest::keyClick(Scan().ctrlGrdSensList, Qt::Key_Down);
    EXPECT_GT(Scan().SelectedRow, 0);
    EXPECT_FALSE(Scan().ctrlBtnConnect->isEnabled()) << "a keyboard selection alone offers nothing";
    EXPECT_FALSE(Scan().ctrlBtnAddToBookmark->isEnabled());
    // All to Bookmark stores every listed sensor under its own name with its address.
    QTest::mouseClick(Scan().ctrlBtnAllToBookmark, Qt::LeftButton);
    EXPECT_EQ(Page().StoredAddress(QStringLiteral("First")), testsupport::TestZoneHost(2));
    EXPECT_EQ(Page().StoredAddress(QStringLiteral("Second")), testsupport::TestZoneHost(3));
}

// Overlapping zones make a sensor answer more than once; it is one sensor.
TEST_F(NetScanDialog, ASensorThatAnswersMoreThanOnceIsListedOnceByItsMacAddress)
{
    OpenScan();
    const QString mac = QStringLiteral("00:50:C2:00:AA:01");
    const struct {
        const char* what;
        T_FoundSensor record;
        bool listed;
    } cases[] = {
        {"the first answer", Record(QStringLiteral("A"), testsupport::TestZoneHost(2), mac), true},
        {"another sensor", Record(QStringLiteral("B"), testsupport::TestZoneHost(3)), true},
        {"the same sensor again", Record(QStringLiteral("A"), testsupport::TestZoneHost(2), mac), false},
        {"its MAC address in small letters", Record(QStringLiteral("A"), testsupport::TestZoneHost(2), mac.toLower()),
         false},
        {"a sensor without a MAC address", Record(QStringLiteral("C"), testsupport::TestZoneHost(4), QString()), true},
        {"another one without", Record(QStringLiteral("D"), testsupport::TestZoneHost(5), QString()), true},
    };
    // Each delivery is compared with the count before it. A known MAC address is a duplicate
    // whatever its letter case, while an empty MAC address is never a duplicate.
    for (const auto& c : cases) {
        const int before = Scan().FoundCount();
        Deliver(c.record);
        EXPECT_EQ(Scan().FoundCount(), before + (c.listed ? 1 : 0)) << c.what;
    }
    EXPECT_EQ(Column(0), (QStringList{"A", "B", "C", "D"}));
}

// A fill of a row of zone edits takes that row's marks away, as typing into
// it does; a row that is not filled keeps them.
TEST_F(NetScanDialog, ThePrefillOfAZoneRowTakesItsMarksAway)
{
    // The interfaces are restored at the start of each case because the third case clears them.
    const auto ownNetwork = system.interfaces;
    const struct {
        const char* what;
        QString address;
        QString mask;
        const char* marked;
        bool ownAddressKnown;
    } cases[] = {
        {"a refused netmask", zone, "255.0.255.0", "ctrlNet3", true},
        {"an address part 255", "127.2.255.0", "255.255.255.0", "ctrlIP3", true},
        {"a refused netmask, the own address unknown", zone, "255.0.255.0", "ctrlNet3", false},
    };
    for (const auto& c : cases) {
        system.interfaces = ownNetwork;
        OpenScan();
        AddZone(c.address, c.mask);
        // The same edit pointer is used after the dialog is closed and reopened, so the check
        // relies on the dialog keeping its edits between showings.
        QLineEdit* marked = Scan().findChild<QLineEdit*>(QLatin1String(c.marked));
        ASSERT_TRUE(IsMarkedBad(marked)) << c.what;
        QTest::keyClick(Scan().ctrlGrdSensList, Qt::Key_Escape);
        ASSERT_FALSE(Scan().isVisible()) << c.what;
        // Without the PC's own address the reopening cannot fill the row, so the mark must
        // survive.
        if (!c.ownAddressKnown)
            system.interfaces.clear();
        OpenScan();
        EXPECT_EQ(IsMarkedBad(marked), !c.ownAddressKnown) << c.what;
        for (const auto* row : {&Scan().ctrlIP, &Scan().ctrlNet})
            for (QLineEdit* edit : *row)
                if (edit != marked) {
                    EXPECT_FALSE(IsMarkedBad(edit)) << c.what << ": " << edit->objectName().toStdString();
                }
        QTest::keyClick(Scan().ctrlGrdSensList, Qt::Key_Escape);
    }
}

TEST_F(NetScanDialog, ARefusedConnectGivesTheCursorBack)
{
    OpenScan();
    // The sensor's address is the PC's own, and Connect refuses it.
    Deliver(Record(QStringLiteral("Own"), testsupport::TestZoneHost(1))); // the PC's own address
    ClickSensor(QStringLiteral("Own"));
    QTest::mouseClick(Scan().ctrlBtnConnect, Qt::LeftButton);
    // Even after the refusal, the cursor is restored, no command is pending and the dialog closes.
    // The current connection and status panel 2 still name "Own".
    EXPECT_EQ(BoxTexts(), std::vector<QString>{CodeText(-14185)});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(main->PendingCommand.load(), 0);
    EXPECT_FALSE(Scan().isVisible());
    EXPECT_EQ(Page().CurrentConnection.Name, QStringLiteral("Own"));
    EXPECT_EQ(Panel(2), QStringLiteral("  [Own]"));
}

TEST_F(NetScanDialog, NamesFromTheNetworkBecomeBookmarksOfTheirOwn)
{
    // A bookmark stored before the scan lets the test check that the names from the network change
    // nothing else.
    ASSERT_EQ(Page().SaveBookmark(Bookmark(QStringLiteral("Hall")), false), 0);
    const QString language = main->Registry.ReadCommonValue(QStringLiteral("UserLanguage"));
    QStringList before;
    main->Registry.ListConnections(before);
    OpenScan();
    const QStringList names{QStringLiteral("../Common"), QStringLiteral("Hall/../x"), QStringLiteral(".."),
                            QStringLiteral("a\\b")};
    for (const QString& name : names)
        Deliver(Record(name, testsupport::TestZoneHost(2)));
    ClickSensor(names[0]);
    // Every name is stored exactly as it arrived, path-like parts included. The list of
    // connections grows by exactly these four names. "Hall" keeps its address, and the common
    // values UserLanguage and IPAdress keep theirs.
    QTest::mouseClick(Scan().ctrlBtnAllToBookmark, Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().empty());
    QStringList after;
    main->Registry.ListConnections(after);
    EXPECT_EQ(Sorted(after), Sorted(before + names));
    for (const QString& name : names)
        EXPECT_EQ(Page().StoredAddress(name), testsupport::TestZoneHost(2)) << name.toStdString();
    EXPECT_EQ(main->Registry.ReadConnectionValue(QStringLiteral("Hall"), QStringLiteral("IPAdress")), address);
    EXPECT_EQ(main->Registry.ReadCommonValue(QStringLiteral("UserLanguage")), language);
    EXPECT_NE(main->Registry.ReadCommonValue(QStringLiteral("IPAdress")), testsupport::TestZoneHost(2));

    // A name stored already asks before it is overwritten.
    dialogs.QueueAnswer(platform::BoxAnswer::No);
    QTest::mouseClick(Scan().ctrlBtnAddToBookmark, Qt::LeftButton);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages().front().text,
              Text(3900) + QStringLiteral(" '../Common' . ") + Text(3901));
}

TEST_F(NetScanDialog, OkClearsZonesSensorsAndTheLibrarysZones)
{
    OpenScan();
    AddTestZone();
    Deliver(Record(QStringLiteral("A"), testsupport::TestZoneHost(2)));
    Type(Scan().ctrlIP[0], QStringLiteral("10"));
    // ViewState is moved away first so the test can show that OK sets it back to 9.
    main->ViewState = 2;
    QTest::mouseClick(Scan().ctrlBtnOK, Qt::LeftButton);
    EXPECT_FALSE(Scan().isVisible());
    EXPECT_EQ(Scan().result(), QDialog::Accepted);
    EXPECT_EQ(main->ViewState.load(), 9);
    EXPECT_TRUE(Zones().isEmpty());
    EXPECT_EQ(Scan().FoundCount(), 0);
    EXPECT_TRUE(Scan().ctrlIP[0]->text().isEmpty());
    QObject sink;
    // OK also empties the library's zones, so a scan start reports that no zones are listed.
    EXPECT_EQ(VelborDetect_StartScanning(&sink, MSG_SENSORDETECTED, MSG_ENDOFDETECTION), velbordetect::kNoZones);
    OpenScan();
    EXPECT_EQ(Scan().ctrlGrdSensList->rowCount(), 0);
    EXPECT_TRUE(Scan().ctrlBtnOK->isEnabled());
    EXPECT_TRUE(Scan().ctrlBtnHelp->isEnabled());
}

} // namespace

TEST_F(NetScanDialog, TheMacAddressColumnShowsItsTextWholeBesideTheScrollBar)
{
    OpenScan();
    // Twelve sensors are enough to show the vertical scroll bar. The MAC addresses differ in their
    // fifth part, which is written as uppercase hex from 0x40 upward, so the first one is
    // "00:5B:C2:DD:40:3D".
    for (int sensor = 0; sensor < 12; ++sensor)
        Deliver(Record(QStringLiteral("Sensor %1").arg(sensor), testsupport::TestZoneHost(2 + sensor),
                       QStringLiteral("00:5B:C2:DD:%1:3D").arg(sensor + 0x40, 2, 16).toUpper()));
    QTableWidget* grid = Scan().ctrlGrdSensList;
    ASSERT_TRUE(grid->verticalScrollBar()->isVisible()) << "enough sensors for the scroll bar";
    grid->horizontalScrollBar()->setValue(0);
    constexpr int kMac = 3;
    const QString mac = grid->item(0, kMac)->text();
    ASSERT_EQ(mac, QStringLiteral("00:5B:C2:DD:40:3D"));
    const QRect cell = grid->visualItemRect(grid->item(0, kMac));
    // The MAC column must end inside the viewport and not under the scroll bar, and it must hold
    // the text with 6 pixels to spare.
    EXPECT_LE(cell.right(), grid->viewport()->width()) << "the column ends before the scroll bar";
    EXPECT_LE(QFontMetrics(grid->font()).horizontalAdvance(mac) + 6, cell.width()) << "the text fits its cell";
    for (int column : {0, 2})
        EXPECT_EQ(grid->columnWidth(column), column == 0 ? 165 : 100) << "name and address keep their widths";
    livetest::SaveScreenshot(&Scan(), QStringLiteral("netscan-mac-column"));
}
