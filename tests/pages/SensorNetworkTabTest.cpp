// The sensor page's network tab against a simulated sensor: reading and
// assigning the settings, DHCP, refused fields, and leaving the tab with
// edits that were not sent.

#include "SensorPageFixture.h"

#include "ResultCodes.h"

#include <QApplication>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Helpers over the sensor page fixture: the network tab's fields, a valid set of entries, and
// leaving the tab with an answer to its question.
class SensorNetworkTab : public SensorPageFixture {
protected:
    // Lists the address octet edits row by row (address, mask, gateway), then the two ports, which
    // is the order the checks report faults in.
    std::vector<QLineEdit*> Fields() const
    {
        VizSensorConfig& p = Sensor();
        std::vector<QLineEdit*> fields;
        for (const auto* row : {&p.ctrlLblIP, &p.ctrlLblSub, &p.ctrlLblGate})
            fields.insert(fields.end(), row->begin(), row->end());
        fields.push_back(p.ctrlEdit_XMLRPCPort);
        fields.push_back(p.ctrlEdit_VideoPort);
        return fields;
    }

    // Fills every field with a fixed set that passes the checks and lies outside loopback.
    void TypeValidFields()
    {
        VizSensorConfig& p = Sensor();
        TypeDotted(p.ctrlLblIP, QStringLiteral("10.20.30.40"));
        TypeDotted(p.ctrlLblSub, QStringLiteral("255.255.255.0"));
        TypeDotted(p.ctrlLblGate, QStringLiteral("10.20.30.1"));
        Type(p.ctrlEdit_XMLRPCPort, QStringLiteral("8080"));
        Type(p.ctrlEdit_VideoPort, QStringLiteral("50010"));
    }

    // Leaves the network tab for the common tab, answering the question.
    void LeaveAnswering(platform::BoxAnswer answer)
    {
        // The queued answer serves the question the tab asks when edits were not sent, and
        // clearing first keeps earlier boxes out of BoxTexts.
        dialogs.Clear();
        dialogs.QueueAnswer(answer);
        OpenTab(Sensor().ctrlTabCommon);
    }

    bool NetworkTabOpen() const { return Sensor().ctrlPageCtrl->currentWidget() == Sensor().ctrlTabNetwork; }
};

} // namespace

TEST_F(SensorNetworkTab, ReadSwitchDhcpAndAssignANewAddress)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    VizSensorConfig& page = Sensor();
    ASSERT_NO_FATAL_FAILURE(OpenNetworkTab());
    // address is the fixture's connection address, which the simulator reports as its own.
    EXPECT_EQ(Dotted(page.ctrlLblIP), address);
    EXPECT_EQ(Dotted(page.ctrlLblSub), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(Dotted(page.ctrlLblGate), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(page.ctrlEdit_XMLRPCPort->text(), SensorPort());
    EXPECT_EQ(page.ctrlEdit_VideoPort->text(), QString::number(sim->VideoPort()));
    EXPECT_EQ(page.ctrlEditMACAdress->text().toStdString(), std::string(sim->State().network.MACAddress));
    // The MAC address is shown but cannot be edited.
    EXPECT_FALSE(page.ctrlEditMACAdress->isEnabled());
    EXPECT_FALSE(page.ctrlBtnDHCP->isChecked());
    EXPECT_EQ(main->Data.bNetworkDirty, 0) << "a fill is no edit";
    Shot(QStringLiteral("sensor-page-network"));

    // Switching DHCP on empties, disables and greys the address octets with the button colour. It
    // counts as an edit but sends nothing.
    Click(page.ctrlBtnDHCP);
    EXPECT_TRUE(page.ctrlBtnDHCP->isChecked()) << "the button stays down";
    for (QLineEdit* octet : Fields())
        if (octet != page.ctrlEdit_XMLRPCPort && octet != page.ctrlEdit_VideoPort) {
            EXPECT_TRUE(octet->text().isEmpty() && !octet->isEnabled()) << octet->objectName().toStdString();
        }
    EXPECT_EQ(page.ctrlLblIP[0]->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(main->Data.bNetworkDirty, 1);
    EXPECT_EQ(main->PendingCommand.load(), 0) << "switching DHCP on sends nothing yet";
    Shot(QStringLiteral("sensor-page-network-dhcp"));

    // Passing the count taken before the click makes WaitForCall wait for a read made after it.
    const int reads = Calls("GetNetworkParams");
    Click(page.ctrlBtnDHCP);
    // The tab control is disabled from the click until the read has been handled.
    EXPECT_FALSE(page.ctrlPageCtrl->isEnabled()) << "locked while the address is read";
    ASSERT_TRUE(WaitForCall("GetNetworkParams", reads)) << "switching DHCP off reads the sensor's address";
    EXPECT_TRUE(page.ctrlPageCtrl->isEnabled());
    EXPECT_EQ(Dotted(page.ctrlLblIP), address);
    EXPECT_TRUE(page.ctrlLblIP[0]->isEnabled());
    // Once the read has refilled them, the octets get the normal base colour back.
    EXPECT_EQ(page.ctrlLblIP[0]->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));

    // An address outside loopback: the sensor takes the rest, never that address.
    TypeValidFields();
    dialogs.Clear();
    // Ok answers the first box (Text 3639) and Yes answers the bookmark question (Text 3404),
    // which is shown as a warning.
    dialogs.QueueAnswer(platform::BoxAnswer::Ok);
    dialogs.QueueAnswer(platform::BoxAnswer::Yes);
    Click(page.ctrlBtnAssignNetworks);
    ASSERT_TRUE(WaitForCall("SetNetworkParams", 0));
    EXPECT_EQ(BoxTexts().mid(0, 2), (QStringList{Text(3639), Text(3404)}));
    ASSERT_GE(dialogs.Messages().size(), 2u);
    EXPECT_EQ(dialogs.Messages()[1].icon, platform::BoxIcon::Warning);
    // The simulator takes DHCP, mask, gateway and ports, but keeps its own address.
    const sensorsim::SimState state = sim->State();
    EXPECT_EQ(state.network.DHCP, 0);
    EXPECT_EQ(std::string(state.network.IPAddress), address.toStdString());
    EXPECT_STREQ(state.network.SubnetMask, "255.255.255.0");
    EXPECT_STREQ(state.network.Gateway, "10.20.30.1");
    EXPECT_EQ(state.network.XMLRPCPort, 8080);
    EXPECT_EQ(state.network.VideoPort, 50010);

    T_Bookmark stored;
    // The bookmark holds the typed address, not the one the sensor kept, and a result of 0 from
    // ReadConnection means the entry was read.
    ASSERT_EQ(main->Registry.ReadConnection(QStringLiteral("Sensor"), stored), 0) << "Yes stores the bookmark";
    EXPECT_EQ(stored.IPAddress, QStringLiteral("10.20.30.40"));
    EXPECT_EQ(stored.SubnetMask, QStringLiteral("255.255.255.0"));
    EXPECT_EQ(stored.XMLRPCPort, QStringLiteral("8080"));
    EXPECT_EQ(stored.DHCP, QStringLiteral("OFF"));
    EXPECT_EQ(stored.Location, QStringLiteral("Line 1"));
    // The video port is read as a separate value of the same entry.
    EXPECT_EQ(main->Registry.ReadConnectionValue(QStringLiteral("Sensor"), QStringLiteral("VideoPort")),
              QStringLiteral("50010"));

    // The sensor restarts with its new ports, which ends the connection; a
    // new connect reaches it there and the tab shows what it reports now.
    ASSERT_TRUE(testsupport::WaitFor([&] { return sim->NetworkRestarts() == 1; }));
    ASSERT_TRUE(WaitDisconnected());
    dialogs.Clear();
    // Reconnects with the page's Connect button, then goes through the parameter overview back to
    // the tab so it is filled afresh.
    ConnectByAddress(Page().ctrlBtnConnect);
    ASSERT_TRUE(WaitConnected());
    QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton);
    ASSERT_TRUE(WaitIdle()) << "parameter overview";
    ASSERT_NO_FATAL_FAILURE(OpenNetworkTab());
    EXPECT_EQ(Dotted(page.ctrlLblIP), address);
    EXPECT_EQ(page.ctrlEdit_XMLRPCPort->text(), QStringLiteral("8080"));
    EXPECT_EQ(page.ctrlEdit_VideoPort->text(), QStringLiteral("50010"));
    EXPECT_EQ(main->Data.bNetworkDirty, 0) << "nothing left to send";
    EXPECT_TRUE(main->SensorInterface.Connected);
}

TEST_F(SensorNetworkTab, AssigningDhcpKeepsTheAddressesAndAsksNoBookmark)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    VizSensorConfig& page = Sensor();
    ASSERT_NO_FATAL_FAILURE(OpenNetworkTab());
    // DHCP on, then a port change, so assigning sends both without any address check.
    Click(page.ctrlBtnDHCP);
    Type(page.ctrlEdit_VideoPort, QStringLiteral("50020"));
    dialogs.Clear();
    Click(page.ctrlBtnAssignNetworks);
    ASSERT_TRUE(WaitForCall("SetNetworkParams", 0));
    EXPECT_EQ(BoxTexts().mid(0, 1), QStringList{Text(3639)}) << "the sensor's restart may end the connection already";
    const sensorsim::SimState state = sim->State();
    EXPECT_EQ(state.network.DHCP, 1);
    EXPECT_EQ(std::string(state.network.IPAddress), address.toStdString());
    EXPECT_EQ(state.network.VideoPort, 50020);
    // No bookmark is stored after a DHCP assign.
    EXPECT_EQ(main->Registry.ConnectionExists(QStringLiteral("Sensor")), 0);
}

TEST_F(SensorNetworkTab, TypingAFullOctetMovesTheFocusOn)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    VizSensorConfig& page = Sensor();
    ASSERT_NO_FATAL_FAILURE(OpenNetworkTab());
    struct Case {
        QLineEdit* edit;
        const char* typed;
        QLineEdit* focus;
    };
    // A three-digit octet moves the focus on, across rows too, so the last address octet leads to
    // the first mask octet. A single digit keeps the focus, and so does the last gateway octet,
    // since no octet follows it.
    const Case cases[] = {
        {page.ctrlLblIP[0], "192", page.ctrlLblIP[1]},
        {page.ctrlLblIP[3], "255", page.ctrlLblSub[0]},
        {page.ctrlLblSub[3], "0", page.ctrlLblSub[3]},
        {page.ctrlLblSub[3], "255", page.ctrlLblGate[0]},
        {page.ctrlLblGate[3], "254", page.ctrlLblGate[3]},
    };
    for (const Case& c : cases) {
        c.edit->setFocus();
        Type(c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(main->focusWidget(), c.focus) << c.edit->objectName().toStdString() << " " << c.typed;
    }
    // Typing into the octets counts as an edit.
    EXPECT_EQ(main->Data.bNetworkDirty, 1);
}

TEST_F(SensorNetworkTab, RefusedFieldsAreMarkedAndNothingIsSent)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    VizSensorConfig& page = Sensor();
    ASSERT_NO_FATAL_FAILURE(OpenNetworkTab());
    struct Case {
        const char* what;
        std::vector<std::pair<QLineEdit*, QString>> typed;
        std::vector<QLineEdit*> marked;
        int code;
    };
    // Each case types only its own fields over the valid set, so only those may be marked. Ports
    // 80 count as bad ports rather than equal ones, and with several faults the box shows the code
    // of the last field in checking order, the mask.
    const Case cases[] = {
        {"an octet above 255", {{page.ctrlLblIP[0], "256"}}, {page.ctrlLblIP[0]}, kResultBadIpOctet},
        {"an empty gateway octet", {{page.ctrlLblGate[2], ""}}, {page.ctrlLblGate[2]}, kResultBadGatewayOctet},
        {"mask 255.255.254.0", {{page.ctrlLblSub[2], "254"}}, {page.ctrlLblSub[2]}, kResultBadSubnetOctet},
        {"equal ports",
         {{page.ctrlEdit_XMLRPCPort, "8080"}, {page.ctrlEdit_VideoPort, "8080"}},
         {page.ctrlEdit_XMLRPCPort, page.ctrlEdit_VideoPort},
         kResultEqualPorts},
        {"ports 80 and 80",
         {{page.ctrlEdit_XMLRPCPort, "80"}, {page.ctrlEdit_VideoPort, "80"}},
         {page.ctrlEdit_XMLRPCPort, page.ctrlEdit_VideoPort},
         kResultBadPort},
        {"a port above 65535", {{page.ctrlEdit_VideoPort, "70000"}}, {page.ctrlEdit_VideoPort}, kResultBadPort},
        {"several: the last code in checking order",
         {{page.ctrlLblIP[3], "x"}, {page.ctrlLblGate[0], "300"}, {page.ctrlLblSub[1], "128"}},
         {page.ctrlLblIP[3], page.ctrlLblGate[0], page.ctrlLblSub[1]},
         kResultBadSubnetOctet},
    };
    for (const Case& c : cases) {
        // Retyping the valid set first undoes the previous case's entries.
        TypeValidFields();
        for (const auto& [edit, text] : c.typed)
            Type(edit, text);
        dialogs.Clear();
        Click(page.ctrlBtnAssignNetworks);
        // A refused assign shows exactly one warning box, carrying the code's text.
        ASSERT_EQ(dialogs.Messages().size(), 1u) << c.what;
        EXPECT_EQ(dialogs.Messages().front().text, CodeText(c.code)) << c.what;
        EXPECT_EQ(dialogs.Messages().front().icon, platform::BoxIcon::Warning) << c.what;
        for (QLineEdit* field : Fields()) {
            const bool expected = std::find(c.marked.begin(), c.marked.end(), field) != c.marked.end();
            EXPECT_EQ(IsMarkedBad(field), expected) << c.what << ": " << field->objectName().toStdString();
        }
        // Nothing is queued for the sensor, and the tab stays usable.
        EXPECT_EQ(main->PendingCommand.load(), 0) << c.what;
        EXPECT_TRUE(page.ctrlPageCtrl->isEnabled()) << c.what;
        // Add to Bookmark checks the same fields.
        dialogs.Clear();
        Click(page.ctrlBtnAddToBookmark);
        EXPECT_EQ(BoxTexts(), QStringList{CodeText(c.code)}) << c.what;
    }
    // Across all cases, no network write reached the simulator and no bookmark was stored.
    EXPECT_EQ(Calls("SetNetworkParams"), 0);
    EXPECT_EQ(main->Registry.ConnectionExists(QStringLiteral("Sensor")), 0);
    Shot(QStringLiteral("sensor-page-network-refused"));
}

// Every fill of the ports from the sensor takes their marks away, as typing
// into them does.
TEST_F(SensorNetworkTab, ARefillTakesTheMarksOfThePortsAway)
{
    // The simulator starts with DHCP on, so the first refill switches it off and reads the
    // address.
    ASSERT_NO_FATAL_FAILURE(Connect([](sensorsim::SimState& s) { s.network.DHCP = 1; }));
    VizSensorConfig& page = Sensor();
    ASSERT_NO_FATAL_FAILURE(OpenNetworkTab());
    // The refills are std::function because they capture the page and the fixture.
    const struct {
        const char* what;
        std::function<void()> refill; // ends when the result has been handled
    } cases[] = {
        {"DHCP switched off: the sensor's address is read",
         [&] {
             const int reads = Calls("GetNetworkParams");
             Click(page.ctrlBtnDHCP);
             ASSERT_TRUE(WaitForCall("GetNetworkParams", reads));
             ASSERT_FALSE(page.ctrlBtnDHCP->isChecked());
         }},
        {"the tab left and read again",
         [&] {
             LeaveAnswering(platform::BoxAnswer::No);
             ASSERT_NO_FATAL_FAILURE(OpenNetworkTab());
         }},
        {"a global switch sent",
         [&] {
             // The No answers the question about the unsent port edits that the tab switch asks.
             dialogs.QueueAnswer(platform::BoxAnswer::No);
             OpenTab(page.ctrlTabGlobalSettings);
             // The debounce switch's reply refills the ports from the sensor as well.
             const int sent = Calls("SetTriggerDebounce");
             Click(page.ctrlBtnDebTriggerOn);
             ASSERT_TRUE(WaitForCall("SetTriggerDebounce", sent));
         }},
    };
    for (const auto& c : cases) {
        // Equal ports are refused and both port fields are marked; each refill must then take
        // those marks away.
        Type(page.ctrlEdit_XMLRPCPort, QStringLiteral("8080"));
        Type(page.ctrlEdit_VideoPort, QStringLiteral("8080"));
        dialogs.Clear();
        Click(page.ctrlBtnAssignNetworks);
        ASSERT_EQ(BoxTexts(), QStringList{CodeText(kResultEqualPorts)}) << c.what;
        ASSERT_TRUE(IsMarkedBad(page.ctrlEdit_XMLRPCPort) && IsMarkedBad(page.ctrlEdit_VideoPort)) << c.what;
        ASSERT_NO_FATAL_FAILURE(c.refill()) << c.what;
        // After each refill the ports show the sensor's values again instead of the typed 8080.
        EXPECT_EQ(page.ctrlEdit_XMLRPCPort->text(), SensorPort()) << c.what;
        EXPECT_EQ(page.ctrlEdit_VideoPort->text(), QString::number(sim->VideoPort())) << c.what;
        for (QLineEdit* field : Fields())
            EXPECT_FALSE(IsMarkedBad(field)) << c.what << ": " << field->objectName().toStdString();
    }
}

TEST_F(SensorNetworkTab, LeavingWithUnsentEditsSendsThemOnYesAndDropsThemOnNo)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    VizSensorConfig& page = Sensor();
    ASSERT_NO_FATAL_FAILURE(OpenNetworkTab());
    // The count is taken before leaving, to show that No drops the edits without reading the
    // sensor.
    const int reads = Calls("GetNetworkParams");
    Type(page.ctrlEdit_XMLRPCPort, QStringLiteral("50030"));
    LeaveAnswering(platform::BoxAnswer::No);
    EXPECT_EQ(BoxTexts(), QStringList{Text(3637)});
    EXPECT_EQ(page.ctrlPageCtrl->currentWidget(), page.ctrlTabCommon);
    // No clears the unsent state and queues nothing.
    EXPECT_EQ(main->Data.bNetworkDirty, 0);
    EXPECT_EQ(main->PendingCommand.load(), 0);
    EXPECT_EQ(Calls("GetNetworkParams"), reads);
    // Reopening the tab reads the sensor, so the typed port is gone.
    ASSERT_NO_FATAL_FAILURE(OpenNetworkTab());
    EXPECT_EQ(page.ctrlEdit_XMLRPCPort->text(), SensorPort()) << "the next visit shows the sensor's port";
    EXPECT_EQ(Calls("SetNetworkParams"), 0);

    // Last, as the sensor restarts after a network write.
    Type(page.ctrlEdit_VideoPort, QStringLiteral("50020"));
    dialogs.Clear();
    dialogs.QueueAnswer(platform::BoxAnswer::Yes);
    dialogs.QueueAnswer(platform::BoxAnswer::Ok);
    dialogs.QueueAnswer(platform::BoxAnswer::No);
    OpenTab(page.ctrlTabCommon);
    ASSERT_TRUE(WaitForCall("SetNetworkParams", 0));
    EXPECT_EQ(BoxTexts().mid(0, 3), (QStringList{Text(3637), Text(3639), Text(3404)}));
    // The first box is the leaving question, asked with Yes and No buttons.
    EXPECT_EQ(dialogs.Messages().front().buttons, platform::BoxButtons::YesNo);
    EXPECT_EQ(sim->State().network.VideoPort, 50020);
    EXPECT_EQ(main->Registry.ConnectionExists(QStringLiteral("Sensor")), 0) << "No to the bookmark";
    // The whole test made exactly one network write, the one answered Yes.
    EXPECT_EQ(Calls("SetNetworkParams"), 1);
}

// A DHCP switch answered No must not reach the sensor with the next write of
// name and location (which writes the network settings after them).
TEST_F(SensorNetworkTab, ADhcpSwitchAnsweredNoIsNeverWrittenLater)
{
    // Runs once with the sensor on a fixed address and once on DHCP, and the click flips the
    // page's switch to the other state.
    for (const std::uint8_t sensorDhcp : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE(sensorDhcp ? "DHCP switched off" : "DHCP switched on");
        ASSERT_NO_FATAL_FAILURE(Connect([&](sensorsim::SimState& s) { s.network.DHCP = sensorDhcp; }));
        VizSensorConfig& page = Sensor();
        ASSERT_NO_FATAL_FAILURE(OpenNetworkTab());
        const int reads = Calls("GetNetworkParams");
        Click(page.ctrlBtnDHCP);
        // As in the first test, switching DHCP off reads the address; switching it on reads
        // nothing.
        if (sensorDhcp) {
            ASSERT_TRUE(WaitForCall("GetNetworkParams", reads));
        }
        EXPECT_EQ(page.ctrlBtnDHCP->isChecked(), sensorDhcp == 0);
        // No drops the switch as an unsent edit.
        LeaveAnswering(platform::BoxAnswer::No);
        EXPECT_EQ(BoxTexts(), QStringList{Text(3637)}) << "the switch is an unsent edit";

        Type(page.ctrlEditSensorLoc, QStringLiteral("Hall C"));
        // The name and location write also writes the network settings, so the awaited
        // SetNetworkParams carries whatever network values the page still holds.
        Click(page.ctrlBtnAssign);
        ASSERT_TRUE(WaitForCall("SetNetworkParams", 0));
        const sensorsim::SimState state = sim->State();
        EXPECT_EQ(state.location, "Hall C");
        // The sensor keeps its own DHCP state and address.
        EXPECT_EQ(state.network.DHCP, sensorDhcp);
        EXPECT_EQ(std::string(state.network.IPAddress), address.toStdString());
        // The window and simulator go down at the end of each pass, so the next pass connects
        // anew.
        main.reset();
        sim->Stop();
    }
}

TEST_F(SensorNetworkTab, RefusedEditsAfterYesStayOnTheTabUntilDropped)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    VizSensorConfig& page = Sensor();
    ASSERT_NO_FATAL_FAILURE(OpenNetworkTab());
    // 300 is above 255, so Yes to the leaving question runs the checks and they refuse the octet.
    Type(page.ctrlLblIP[0], QStringLiteral("300"));
    LeaveAnswering(platform::BoxAnswer::Yes);
    EXPECT_EQ(BoxTexts(), (QStringList{Text(3637), CodeText(kResultBadIpOctet)}));
    // A refused send keeps the tab open, with the octet marked and both its text and the unsent
    // state kept.
    EXPECT_TRUE(NetworkTabOpen());
    EXPECT_TRUE(IsMarkedBad(page.ctrlLblIP[0]));
    EXPECT_EQ(page.ctrlLblIP[0]->text(), QStringLiteral("300")) << "the edit is kept";
    EXPECT_EQ(main->Data.bNetworkDirty, 1);
    EXPECT_EQ(main->PendingCommand.load(), 0);

    // Leaving again asks again; this time No drops the edits, and nothing was written.
    LeaveAnswering(platform::BoxAnswer::No);
    EXPECT_EQ(BoxTexts(), QStringList{Text(3637)}) << "asked again";
    EXPECT_EQ(main->Data.bNetworkDirty, 0);
    EXPECT_EQ(Calls("SetNetworkParams"), 0);
}

TEST_F(SensorNetworkTab, AMalformedAddressFromTheSensorShowsEmptyOctets)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    VizSensorConfig& page = Sensor();
    struct Case {
        const char* ip;
        const char* mask;
        const char* gateway;
        const char* shownIp;
        const char* shownMask;
        const char* shownGateway;
    };
    // Addresses with too few or too many parts, an empty part or an empty text each show four
    // empty octets, which Dotted joins as "...". A well-formed set shows as stored.
    const Case cases[] = {
        {"1.2.3", "255.255.255.0.0", "", "...", "...", "..."},
        {"", "255..255.0", "1.2.3.4.5", "...", "...", "..."},
        {"10.1.2.3", "255.255.0.0", "10.1.0.1", "10.1.2.3", "255.255.0.0", "10.1.0.1"},
    };
    for (const Case& c : cases) {
        sim->UpdateState([&](sensorsim::SimState& s) {
            // strcpy writes into the simulator's fixed char arrays for the three addresses.
            std::strcpy(s.network.IPAddress, c.ip);
            std::strcpy(s.network.SubnetMask, c.mask);
            std::strcpy(s.network.Gateway, c.gateway);
        });
        // Leaving and reopening the tab makes it read the changed settings, and with no unsent
        // edits no question is asked.
        OpenTab(page.ctrlTabCommon);
        ASSERT_NO_FATAL_FAILURE(OpenNetworkTab());
        EXPECT_EQ(Dotted(page.ctrlLblIP), QLatin1String(c.shownIp)) << c.ip;
        EXPECT_EQ(Dotted(page.ctrlLblSub), QLatin1String(c.shownMask)) << c.mask;
        EXPECT_EQ(Dotted(page.ctrlLblGate), QLatin1String(c.shownGateway)) << c.gateway;
    }
}
