// What the user types into the address view: wrong addresses and ports get
// their message and no connect is handed over.

#include "ConnectFixture.h"

namespace {

// Checks what the address view does with typed input in a window started without worker threads,
// so a Connect that passes every check only fills the pending command slot with 10000, and nothing
// takes it from there. Each test fills the four octet edits and the port edit through TypeAddress.
// It then presses a Connect button or calls ConnectSensor, and reads the boxes the scripted dialog
// service recorded, PendingCommand and the page's CurrentConnection. SetUp must run the fixture's
// SetUp first, which sets the dialog and system services, and must build the window before
// OpenAddressView can trigger its menu action.
class AddressEntry : public ConnectFixture {
protected:
    void SetUp() override
    {
        ConnectFixture::SetUp();
        StartWindow(false);
        OpenAddressView();
    }
};

TEST_F(AddressEntry, WrongAddressesAndPortsAreReportedAndNothingIsHandedOver)
{
    // Each row pairs a typed address and port with the result code whose text must be the single
    // box shown.
    struct Case {
        const char* address;
        const char* port;
        int code;
    } cases[] = {
        {"192.168.0.0", "8080", -19015}, // a network address
        {"10.0.0.0", "8080", -19015},
        {"127.0.0.5", "1023", -19018},   // below the port range
        {"127.0.0.5", "65536", -19018},
        {"127.0.0.5", "80a", -19018},
        {"127.0.0.5", "", -19018},
    };
    for (const Case& c : cases) {
        // Clearing the boxes on each pass makes the size check count only this case's box; a
        // failed size check stops the loop.
        dialogs.Clear();
        TypeAddress(QLatin1String(c.address), QLatin1String(c.port));
        QTest::mouseClick(Page().ctrlBtnConnect2, Qt::LeftButton);
        const std::string where = std::string(c.address) + ":" + c.port;
        ASSERT_EQ(dialogs.Messages().size(), 1u) << where;
        EXPECT_EQ(dialogs.Messages().front().text, CodeText(c.code)) << where;
        // Zero means no connect was handed over.
        EXPECT_EQ(main->PendingCommand.load(), 0) << where;
    }
}

TEST_F(AddressEntry, WhileTheConnectRunsNoConnectButtonIsEnabled)
{
    // Without the command thread the connect stays under way.
    TypeAddress(address, QStringLiteral("8080"));
    QTest::mouseClick(Page().ctrlBtnConnect, Qt::LeftButton);
    ASSERT_EQ(main->PendingCommand.load(), 10000);
    EXPECT_FALSE(main->ctrlBtnConnect->isEnabled()) << "the tool bar's Connect";
    EXPECT_FALSE(Page().ctrlBtnConnect->isEnabled());
    EXPECT_FALSE(Page().ctrlBtnConnect2->isEnabled());
    EXPECT_FALSE(main->ctrlBtnDisconnect->isEnabled()) << "nothing is connected yet";
}

TEST_F(AddressEntry, AnOctetThatIsNoNumberIsEmptiedWhileTyping)
{
    // "256" lies above the octet range and "1x" contains a letter; both must leave the edit empty.
    for (const char* typed : {"256", "1x"}) {
        dialogs.Clear();
        Type(Page().ctrlIP[1], QLatin1String(typed));
        EXPECT_TRUE(Page().ctrlIP[1]->text().isEmpty()) << typed;
        // keyClicks types one character at a time, so more than one box may appear; only the last
        // one is checked.
        ASSERT_FALSE(dialogs.Messages().empty()) << typed;
        EXPECT_EQ(dialogs.Messages().back().text, CodeText(-19015)) << typed;
    }
}

TEST_F(AddressEntry, ThreeDigitsMoveTheFocusToTheNextOctet)
{
    // The focus is placed first so that the move after the third digit can be seen.
    Page().ctrlIP[0]->setFocus();
    Type(Page().ctrlIP[0], QStringLiteral("127"));
    EXPECT_EQ(main->focusWidget(), Page().ctrlIP[1]);
}

TEST_F(AddressEntry, TheMainConnectWithoutBookmarkAndAnEmptyOctetAsksForTheAddress)
{
    // An empty T_Bookmark means no bookmark is current.
    Page().CurrentConnection = T_Bookmark();
    // "127.0.0." splits into four parts, the last one empty, so the fourth octet edit is left
    // blank.
    TypeAddress(QStringLiteral("127.0.0."), QStringLiteral("8080"));
    main->UIControl.SetUiMode(0);
    main->ConnectSensor();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages().front().text, CodeText(-14180));
    // The view stays at 2, the address view, and nothing is handed over.
    EXPECT_EQ(main->ViewState.load(), 2);
    EXPECT_EQ(main->PendingCommand.load(), 0);
}

TEST_F(AddressEntry, TheSensorAddressMustNotBeThePcsOwn)
{
    // The fake interface list holds the typed address, so the check finds it among the PC's own
    // addresses.
    system.interfaces = {{QStringLiteral("127.0.0.9"), QStringLiteral("255.0.0.0")}};
    TypeAddress(QStringLiteral("127.0.0.9"), QStringLiteral("8080"));
    QTest::mouseClick(Page().ctrlBtnConnect, Qt::LeftButton);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages().front().text, CodeText(-14185));
    EXPECT_EQ(main->PendingCommand.load(), 0);
}

TEST_F(AddressEntry, AValidAddressIsHandedOverAndBecomesTheConnection)
{
    TypeAddress(QStringLiteral("127.0.0.5"), QStringLiteral("9000"));
    QTest::mouseClick(Page().ctrlBtnConnect, Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(main->PendingCommand.load(), 10000);
    EXPECT_EQ(Page().CurrentConnection.IPAddress, QStringLiteral("127.0.0.5"));
    EXPECT_EQ(Page().CurrentConnection.XMLRPCPort, QStringLiteral("9000"));
    // A connect from typed input leaves the connection's name empty.
    EXPECT_TRUE(Page().CurrentConnection.Name.isEmpty());
}

TEST_F(AddressEntry, CloseLeavesTheAddressViewAndEmptiesTheEdits)
{
    TypeAddress(QStringLiteral("127.0.0.5"), QStringLiteral("9000"));
    QTest::mouseClick(Page().ctrlBtnClose, Qt::LeftButton);
    EXPECT_EQ(main->ViewState.load(), 0);
    EXPECT_TRUE(Page().AddressEditsEmpty());
    EXPECT_TRUE(Page().isHidden());
}

} // namespace
