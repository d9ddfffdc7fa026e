// The sensor page's common and global-settings tabs against a simulated
// sensor: renaming, the global switches, and bookmarks of the sensor.

#include "SensorPageFixture.h"

#include "CommandCodes.h"
#include "ResultCodes.h"
#include "fAdminConfig.h"

#include <QFile>
#include <QTreeWidget>

#include <vector>

namespace {

// Fixture for this file's tests; it adds only a typing helper that sends each character as its own
// key event, so text outside ASCII reaches the edit through its key handling.
class SensorPage : public SensorPageFixture {
protected:
    // Typed one character at a time as a keyboard of the language sends it.
    static void TypeText(QLineEdit* edit, const QString& text)
    {
        // Cleared first so the edit ends up holding exactly text, not text appended to what it
        // showed before.
        edit->clear();
        for (int at = 0; at < text.size(); ++at) {
            // A surrogate pair is sent as one event of two UTF-16 units, so a character beyond the
            // basic plane arrives whole. Example: "Halle " plus a factory emoji is 8 units; at 6
            // the high surrogate is seen, mid(6, 2) sends both, and at then skips index 7. The
            // size check sends a lone high surrogate at the very end on its own.
            const bool pair = text.at(at).isHighSurrogate() && at + 1 < text.size();
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text.mid(at, pair ? 2 : 1), Qt::NoModifier);
            // Steps past the low surrogate already sent with its pair.
            at += pair ? 1 : 0;
        }
    }
};

} // namespace

TEST_F(SensorPage, RenamingWritesNameAndLocationThenTheNetworkSettings)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    VizSensorConfig& page = Sensor();
    EXPECT_EQ(page.ctrlEditSensorName->text(), QStringLiteral("Sensor"));
    EXPECT_EQ(page.ctrlEditSensorLoc->text(), QStringLiteral("Line 1"));
    EXPECT_EQ(page.ctrlEditSWStatus->text(), QStringLiteral("140"));
    // The version is shown only; the common tab never lets it be edited.
    EXPECT_FALSE(page.ctrlEditSWStatus->isEnabled());
    Shot(QStringLiteral("sensor-page-common"));

    // The trailing blank checks that the name is trimmed before it is sent (see the state check
    // further down).
    Type(page.ctrlEditSensorName, QStringLiteral("Press 4 "));
    Type(page.ctrlEditSensorLoc, QStringLiteral("Hall B, gate 2"));
    // After the clear, CallLog holds only this Assign's calls, and WaitForCall can count from
    // zero.
    sim->ClearCallLog();
    Click(page.ctrlBtnAssign);
    // The network write is the last of the three, so once it has arrived and the program is idle,
    // the two earlier writes have been handled too.
    ASSERT_TRUE(WaitForCall("SetNetworkParams", 0)) << "name and location, then the network settings";
    QStringList order;
    // Only the calls starting with "vqs.Set" are kept (rfind at position 0 is a starts-with test),
    // so reads made in between, such as the refill, do not disturb the order.
    for (const sensorsim::SimCall& call : sim->CallLog())
        if (call.method.rfind("vqs.Set", 0) == 0)
            order << QString::fromStdString(call.method);
    EXPECT_EQ(order, (QStringList{"vqs.SetSensorName", "vqs.SetSensorLocation", "vqs.SetNetworkParams"}));
    const sensorsim::SimState state = sim->State();
    EXPECT_EQ(state.name, "Press 4") << "sent trimmed";
    EXPECT_EQ(state.location, "Hall B, gate 2");
    // DHCP still off and the connect address unchanged show that Assign writes the network block
    // back as it was read, not altered.
    EXPECT_EQ(state.network.DHCP, 0) << "the network settings are written back unchanged";
    EXPECT_EQ(std::string(state.network.IPAddress), address.toStdString());
    // The tab is refilled from the sensor after the writes, so it shows the trimmed name rather
    // than the typed one.
    EXPECT_EQ(page.ctrlEditSensorName->text(), QStringLiteral("Press 4")) << "the tab is refilled";
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(SensorPage, AnEmptyNameIsSentABadOneIsMarkedAndNothingSent)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    VizSensorConfig& page = Sensor();
    // One row per bad input; codes holds the result codes whose texts are expected as boxes, one
    // for each bad field, the name's first.
    struct Case {
        const char* what;
        QString name;
        QString location;
        std::vector<int> codes; // the boxes, name first
        bool nameMarked;
        bool locationMarked;
    };
    const Case cases[] = {
        {"too long", QString(33, QLatin1Char('n')), QStringLiteral("Hall"), {-19010}, true, false},
        {"a character that is not allowed", QStringLiteral("a/b"), QStringLiteral("Hall"), {-19012}, true, false},
        {"a leading blank", QStringLiteral(" x"), QStringLiteral("Hall"), {-19013}, true, false},
        {"a reserved device name", QStringLiteral("com9"), QStringLiteral("Hall"), {-19014}, true, false},
        {"a bad location", QStringLiteral("Press"), QStringLiteral("Hall?"), {-19012}, false, true},
        {"both bad", QStringLiteral("lpt1"), QStringLiteral("<b>"), {-19014, -19012}, true, true},
    };
    for (const Case& c : cases) {
        Type(page.ctrlEditSensorName, c.name);
        Type(page.ctrlEditSensorLoc, c.location);
        // Cleared before the click so BoxTexts holds only this click's boxes.
        dialogs.Clear();
        const int sent = Calls("SetSensorName");
        // The check runs within the click: the boxes and marks are read at once, with no wait, and
        // a zero PendingCommand shows that nothing was queued for the command thread.
        Click(page.ctrlBtnAssign);
        QStringList expected;
        for (int code : c.codes)
            expected << CodeText(code);
        EXPECT_EQ(BoxTexts(), expected) << c.what;
        EXPECT_EQ(IsMarkedBad(page.ctrlEditSensorName), c.nameMarked) << c.what;
        EXPECT_EQ(IsMarkedBad(page.ctrlEditSensorLoc), c.locationMarked) << c.what;
        EXPECT_EQ(main->PendingCommand.load(), 0) << c.what;
        EXPECT_EQ(Calls("SetSensorName"), sent) << c.what;
        // Typing returns the edits to the normal font.
        QTest::keyClick(page.ctrlEditSensorName, Qt::Key_End);
        QTest::keyClicks(page.ctrlEditSensorName, QStringLiteral("z"));
        QTest::keyClicks(page.ctrlEditSensorLoc, QStringLiteral("z"));
        EXPECT_FALSE(IsMarkedBad(page.ctrlEditSensorName)) << c.what;
        EXPECT_FALSE(IsMarkedBad(page.ctrlEditSensorLoc)) << c.what;
    }

    // Both edits emptied: an empty name and location pass the checks and are sent.
    page.ctrlEditSensorName->clear();
    page.ctrlEditSensorLoc->clear();
    dialogs.Clear();
    Click(page.ctrlBtnAssign);
    // No row above ever sent, so the location count is still zero and any call proves this Assign
    // went through.
    ASSERT_TRUE(WaitForCall("SetSensorLocation", 0));
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(sim->State().name, "") << "a nameless sensor is allowed";
    EXPECT_EQ(sim->State().location, "");
}

// A refused name or location is never taken for the sensor's: the model,
// the tab and the product tree show what the sensor holds, the part it took
// included, also when the read after the refusal fails as well. Told once.
TEST_F(SensorPage, ARefusedNameOrLocationIsNotShownAsTheSensors)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    VizSensorConfig& page = Sensor();
    // Each listed method is scripted to answer -5007; heldName and heldLocation are what the
    // sensor holds afterwards. The rows run in order: the second starts with "Press 5" already
    // taken by the first, and its refused read-back leaves the program unable to re-read the name.
    const struct {
        const char* what;
        const char* name;
        const char* location;
        std::vector<const char*> refused;
        const char* heldName;
        const char* heldLocation;
    } cases[] = {
        {"location refused after the name was taken", "Press 5", "Hall C", {"SetSensorLocation"}, "Press 5", "Line 1"},
        {"name refused, and its read-back", "Neuname", "Hall D", {"SetSensorName", "GetSensorName"}, "Press 5",
         "Line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Type(page.ctrlEditSensorName, QString::fromLatin1(c.name));
        Type(page.ctrlEditSensorLoc, QString::fromLatin1(c.location));
        sim->ClearCallLog();
        dialogs.Clear();
        // The refusals are set up before the click so the first matching call from Assign meets
        // them.
        for (const char* method : c.refused)
            sim->ScriptResult(sensorsim::VqsMethod(method), -5007);
        Click(page.ctrlBtnAssign);
        ASSERT_TRUE(WaitForCall(c.refused.front(), 0));
        // The box can come after the call count rises, so the wait covers both the box and the
        // program being idle.
        ASSERT_TRUE(testsupport::WaitFor([this] { return Idle() && !dialogs.Messages().empty(); }));
        // One box even when the write and its read-back are both refused.
        EXPECT_EQ(dialogs.Messages().size(), 1u) << "told once";
        // The sequence stops at the refusal; the network block written after a good rename is not
        // sent.
        EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod("SetNetworkParams")), 0);
        const sensorsim::SimState state = sim->State();
        // These assertions check the row's own table against the simulator before the program's
        // views are compared with it.
        ASSERT_EQ(state.name, c.heldName);
        ASSERT_EQ(state.location, c.heldLocation);
        const QString name = QString::fromLatin1(c.heldName);
        const QString location = QString::fromLatin1(c.heldLocation);
        EXPECT_EQ(main->Data.GetName(), name);
        EXPECT_EQ(main->Data.GetLocation(), location);
        EXPECT_EQ(page.ctrlEditSensorName->text(), name) << "the tab shows the sensor's name";
        EXPECT_EQ(page.ctrlEditSensorLoc->text(), location);
        main->cfAdminConfig->FillTree();
        const QTreeWidgetItem* root = main->cfAdminConfig->ctrlTreeConfigs->topLevelItem(0);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->text(0), name + QStringLiteral(" [") + location + QLatin1Char(']'));
    }
}

// The fill after a new connect shows the sensor's name and location without
// the marks that refused ones left.
TEST_F(SensorPage, AFillTakesTheMarksOfNameAndLocationAway)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    VizSensorConfig& page = Sensor();
    Type(page.ctrlEditSensorName, QStringLiteral("a/b"));
    Type(page.ctrlEditSensorLoc, QStringLiteral("Hall?"));
    Click(page.ctrlBtnAssign);
    // Both inputs fail the check, so both edits are marked and nothing is sent.
    ASSERT_TRUE(IsMarkedBad(page.ctrlEditSensorName) && IsMarkedBad(page.ctrlEditSensorLoc));

    // One box answered with Ok is queued for the disconnect.
    dialogs.QueueAnswer(platform::BoxAnswer::Ok);
    QTest::mouseClick(main->ctrlBtnDisconnect, Qt::LeftButton);
    ASSERT_TRUE(WaitDisconnected());
    // The new connect refills the common tab from the sensor; that fill must clear the marks left
    // by the refused texts.
    ConnectByAddress(Page().ctrlBtnConnect);
    ASSERT_TRUE(WaitConnected());
    EXPECT_EQ(page.ctrlEditSensorName->text(), QString::fromStdString(sim->State().name));
    EXPECT_EQ(page.ctrlEditSensorLoc->text(), QString::fromStdString(sim->State().location));
    EXPECT_FALSE(IsMarkedBad(page.ctrlEditSensorName));
    EXPECT_FALSE(IsMarkedBad(page.ctrlEditSensorLoc));
}

TEST_F(SensorPage, TheCommonTabIsDisabledAndEnabledAsAWhole)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    VizSensorConfig& page = Sensor();
    // Every control of the common tab that DisableCommonTab and EnableCommonTab switch; the
    // version edit is checked apart from them.
    const QList<QWidget*> controls{page.ctrlLabSensorName, page.ctrlLabSensorLoc,    page.ctrlLabSWStatus,
                                   page.ctrlEditSensorName, page.ctrlEditSensorLoc, page.ctrlBtnAssign,
                                   page.ctrlBtnAddToBookmark};
    page.DisableCommonTab();
    for (QWidget* control : controls)
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    page.EnableCommonTab();
    for (QWidget* control : controls)
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    // Enabling the tab as a whole leaves the version edit disabled.
    EXPECT_FALSE(page.ctrlEditSWStatus->isEnabled()) << "the version is never edited";
}

TEST_F(SensorPage, GlobalSwitchesAreSentOnlyWhenTheyChange)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    VizSensorConfig& page = Sensor();
    OpenTab(page.ctrlTabGlobalSettings);
    EXPECT_TRUE(page.ctrlBtnExtParamOff->isChecked());
    EXPECT_TRUE(page.ctrlBtnDebTriggerOff->isChecked());
    // The laser buttons and their label are hidden on this tab.
    EXPECT_FALSE(page.ctrlBtnLaserModeOn->isVisible());
    EXPECT_FALSE(page.ctrlBtnLaserModeOff->isVisible());
    EXPECT_FALSE(page.ctrlLabLaserMode->isVisible());
    Shot(QStringLiteral("sensor-page-global-settings"));

    // Pressing the button that is down already sends nothing.
    Click(page.ctrlBtnExtParamOff);
    Click(page.ctrlBtnDebTriggerOff);
    // Pressing the button that is already down queues no command.
    EXPECT_EQ(main->PendingCommand.load(), 0);
    EXPECT_TRUE(dialogs.Messages().empty()) << "no warning while it is off already";

    Click(page.ctrlBtnExtParamOn);
    ASSERT_TRUE(WaitForCall("SetExternalProductSwitching", 0));
    EXPECT_EQ(sim->State().externalProductSwitching, 1);
    EXPECT_TRUE(page.ctrlBtnExtParamOn->isChecked());
    // A second press of the now checked On button queues nothing either.
    Click(page.ctrlBtnExtParamOn);
    EXPECT_EQ(main->PendingCommand.load(), 0);

    // Switching it off warns first, then sends.
    int switchingWhenWarned = -1;
    // The hook runs while the box is shown, so it records the switch as the sensor holds it at
    // that moment; 1 means the switch had not yet been sent.
    dialogs.SetOnMessage([&](const platform::MessageBoxRequest&) {
        switchingWhenWarned = sim->State().externalProductSwitching;
    });
    Click(page.ctrlBtnExtParamOff);
    // Removed so later boxes do not overwrite the recorded value.
    dialogs.SetOnMessage({});
    // The earlier switch-on left one call in the log, so the wait counts from 1.
    ASSERT_TRUE(WaitForCall("SetExternalProductSwitching", 1));
    // Exactly one box, of the information kind, for the switch-off.
    EXPECT_EQ(BoxTexts(), QStringList{Text(3609)});
    EXPECT_EQ(dialogs.Messages().front().icon, platform::BoxIcon::Information);
    EXPECT_EQ(switchingWhenWarned, 1) << "the warning comes before the switch";
    EXPECT_EQ(sim->State().externalProductSwitching, 0);
    EXPECT_TRUE(page.ctrlBtnExtParamOff->isChecked());

    Click(page.ctrlBtnDebTriggerOn);
    ASSERT_TRUE(WaitForCall("SetTriggerDebounce", 0));
    EXPECT_EQ(sim->State().triggerDebounce, 1);
    EXPECT_TRUE(page.ctrlBtnDebTriggerOn->isChecked());
    // The other switches never send the laser command.
    EXPECT_EQ(Calls("SetLaser"), 0);

    // The laser pair is never shown; its handlers act like the others.
    page.ctrlBtnLaserModeOnClick();
    EXPECT_EQ(main->PendingCommand.load(), 0) << "the laser is on already";
    page.ctrlBtnLaserModeOffClick();
    ASSERT_TRUE(WaitForCall("SetLaser", 0));
    EXPECT_EQ(sim->State().laser, 0);
}

TEST_F(SensorPage, AddToBookmarkStoresTheSensorAsTheBookmarkPageShowsIt)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    VizSensorConfig& page = Sensor();
    Click(page.ctrlBtnAddToBookmark);
    EXPECT_TRUE(dialogs.Messages().empty());
    T_Bookmark stored;
    // The bookmark is stored under the sensor's name, "Sensor" here.
    ASSERT_EQ(main->Registry.ReadConnection(QStringLiteral("Sensor"), stored), 0);
    EXPECT_EQ(stored.Location, QStringLiteral("Line 1"));
    // The stored address is the one of the current connection.
    EXPECT_EQ(stored.IPAddress, address) << "the address of the current connection";
    EXPECT_EQ(stored.XMLRPCPort, SensorPort());
    // DHCP is stored as the text "OFF" or "ON".
    EXPECT_EQ(stored.DHCP, QStringLiteral("OFF"));
    EXPECT_EQ(stored.MACAddress, QString::fromStdString(sim->State().network.MACAddress));
    // The video port is stored as its own value under the same bookmark key.
    EXPECT_EQ(main->Registry.ReadConnectionValue(QStringLiteral("Sensor"), QStringLiteral("VideoPort")),
              QString::number(sim->VideoPort()));

    QTest::mouseClick(main->ctrlBtnDisconnect, Qt::LeftButton);
    ASSERT_TRUE(WaitDisconnected());
    OpenAddressView();
    ASSERT_TRUE(Page().isVisible());
    EXPECT_FALSE(Page().ctrlGrdBookmarks->findItems(QStringLiteral("Sensor"), Qt::MatchExactly).isEmpty());
    // The grid's detail row for the bookmark: six blanks, a label text, a colon, the address,
    // three blanks and the port in brackets.
    EXPECT_FALSE(Page().ctrlGrdBookmarks->findItems(QStringLiteral("      ") + Text(3000) + QStringLiteral(": ")
                                                         + address + QStringLiteral("   [") + SensorPort()
                                                         + QStringLiteral("]"),
                                                     Qt::MatchExactly)
                     .isEmpty());
}

TEST_F(SensorPage, ABookmarkOfADhcpSensorKeepsItsOwnSettings)
{
    // Set before the window connects, so the sensor reports DHCP on from the first read.
    ASSERT_NO_FATAL_FAILURE(Connect([](sensorsim::SimState& s) { s.network.DHCP = 1; }));
    VizSensorConfig& page = Sensor();
    OpenNetworkTab();
    ASSERT_TRUE(page.ctrlBtnDHCP->isChecked());
    // With DHCP on, the address edits are empty and disabled; three of them are sampled.
    for (QLineEdit* edit : {page.ctrlLblIP[0], page.ctrlLblSub[3], page.ctrlLblGate[2]})
        EXPECT_TRUE(edit->text().isEmpty() && !edit->isEnabled()) << edit->objectName().toStdString();
    Click(page.ctrlBtnAddToBookmark);
    // Empty address edits do not block storing when DHCP is on.
    EXPECT_TRUE(dialogs.Messages().empty()) << "empty address edits pass with DHCP";
    T_Bookmark stored;
    ASSERT_EQ(main->Registry.ReadConnection(QStringLiteral("Sensor"), stored), 0);
    EXPECT_EQ(stored.DHCP, QStringLiteral("ON"));
    EXPECT_EQ(stored.IPAddress, address);
    // The mask comes from the sensor's settings, not from the empty edits.
    EXPECT_EQ(stored.SubnetMask, QStringLiteral("255.255.255.0"));
    EXPECT_EQ(stored.XMLRPCPort, SensorPort());
}

TEST_F(SensorPage, BookmarkNamesFromTheSensorNeverReachAnotherBookmark)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    VizSensorConfig& page = Sensor();
    // Bookmarks under other keys that a sensor name read as a path, such as "../x" or "x/..",
    // could land on.
    const QStringList others{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Connections"), QStringLiteral("x")};
    for (const QString& name : others)
        ASSERT_EQ(Page().SaveBookmark(Bookmark(name), false), 0);
    QStringList before;
    main->Registry.ListConnections(before);
    const QStringList fromSensor{QStringLiteral("a\\b"), QStringLiteral("a/b"), QStringLiteral(".."),
                                 QStringLiteral("../x"), QStringLiteral("x/..")};
    for (const QString& name : fromSensor) {
        // The sensor's name is changed behind the program's back; MSG_GETCOMMONINFO makes the
        // program read it again, and ShowCommonTab puts it into the edit.
        sim->UpdateState([&](sensorsim::SimState& s) { s.name = name.toStdString(); });
        main->ThreadCall(MSG_GETCOMMONINFO);
        ASSERT_TRUE(WaitIdle());
        page.ShowCommonTab();
        ASSERT_EQ(page.ctrlEditSensorName->text(), name) << "the name as the sensor reports it";
        dialogs.Clear();
        Click(page.ctrlBtnAddToBookmark);
        EXPECT_TRUE(dialogs.Messages().empty()) << name.toStdString();
        // Stored under exactly the name the sensor reports, slashes and dots included.
        EXPECT_EQ(main->Registry.ConnectionExists(name), 1) << name.toStdString();
        // "IPAdress" is the value's key in the store, spelled as it stands.
        EXPECT_EQ(main->Registry.ReadConnectionValue(name, QStringLiteral("IPAdress")), address) << name.toStdString();
    }
    QStringList names;
    main->Registry.ListConnections(names);
    // One new key per name: four others plus five names give nine, so no name fell onto another
    // key.
    EXPECT_EQ(names.size(), before.size() + fromSensor.size()) << "one key each";
    for (const QString& name : fromSensor)
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
    for (const QString& name : others)
        EXPECT_EQ(main->Registry.ReadConnectionValue(name, QStringLiteral("Location")), QStringLiteral("Hall 2"))
            << name.toStdString() << " is untouched";

    // The store has no key without a name: refused with a message, nothing stored.
    Type(page.ctrlEditSensorName, QString());
    dialogs.Clear();
    Click(page.ctrlBtnAddToBookmark);
    EXPECT_EQ(BoxTexts(), QStringList{CodeText(kResultNameEmpty)});
    EXPECT_TRUE(IsMarkedBad(page.ctrlEditSensorName));
    QStringList after;
    main->Registry.ListConnections(after);
    EXPECT_EQ(after, names);
}

TEST_F(SensorPage, TextsOfTheCodePageComeFromTheSensorAndWhatItCannotHoldIsRefusedByItsCharacter)
{
    // Name and location are set as single-byte code-page strings, as the sensor holds them.
    ASSERT_NO_FATAL_FAILURE(Connect([](sensorsim::SimState& s) {
        s.name = "Zelle 7 Pr\xFC" "fstand";
        s.location = "Stra\xDF" "e 3, Caf\xE9";
    }));
    VizSensorConfig& page = Sensor();
    // The Unicode texts the page must show for those strings.
    const QString name = QString::fromUtf8("Zelle 7 Pr\u00fcfstand");
    const QString location = QString::fromUtf8("Stra\u00dfe 3, Caf\u00e9");
    EXPECT_EQ(page.ctrlEditSensorName->text(), name) << "as the sensor holds it";
    EXPECT_EQ(page.ctrlEditSensorLoc->text(), location);
    Shot(QStringLiteral("sensor-page-code-page-texts"));

    // Stored as a bookmark and read back.
    Click(page.ctrlBtnAddToBookmark);
    T_Bookmark stored;
    ASSERT_EQ(main->Registry.ReadConnection(name, stored), 0);
    EXPECT_EQ(stored.Name, name);
    EXPECT_EQ(stored.Location, location);

    // Each row puts a text into one edit that cannot be sent; the other edit gets a valid text
    // first, so the only box comes from c.edit.
    const struct {
        const char* what;
        QLineEdit* edit;
        QString text;
        QString told;
    } cases[] = {
        {"a name above ASCII: the name check refuses it", page.ctrlEditSensorName, name,
         CodeText(kResultNameBadCharacter)},
        {"a name beyond the code page", page.ctrlEditSensorName, QString::fromUtf8("Linie \u0141\u00f3d\u017a"),
         Text(3671).arg(QString::fromUtf8("\u0141"))},
        {"a location beyond the code page", page.ctrlEditSensorLoc, QString::fromUtf8("Halle \U0001F3ED"),
         Text(3671).arg(QString::fromUtf8("\U0001F3ED"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Type(page.ctrlEditSensorName, QStringLiteral("Press 4"));
        Type(page.ctrlEditSensorLoc, QStringLiteral("Hall B"));
        // Typed by key events, so the surrogate pair goes through the edit's key handling.
        TypeText(c.edit, c.text);
        ASSERT_EQ(c.edit->text(), c.text);
        dialogs.Clear();
        Click(page.ctrlBtnAssign);
        EXPECT_EQ(BoxTexts(), QStringList{c.told});
        EXPECT_TRUE(IsMarkedBad(c.edit));
        EXPECT_EQ(main->PendingCommand.load(), 0) << "nothing is sent";
        // No Assign has succeeded since connect, so the count is still zero.
        EXPECT_EQ(Calls("SetSensorName"), 0);
    }
    // The sensor keeps the code-page name it was started with.
    EXPECT_EQ(sim->State().name, "Zelle 7 Pr\xFC" "fstand");
}
