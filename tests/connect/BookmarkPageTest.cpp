// The bookmark grid against the registry store: what it shows, stores,
// drops and deletes.

#include "ConnectFixture.h"

namespace {

// Tests the bookmark grid and the registry-backed store behind it: what SaveBookmark and FillGrid
// write and show, the limit on stored connections, names that differ only in letter case, and the
// overwrite and delete questions answered through queued dialog answers. The window runs without
// worker threads, so a connect from the grid shows up only as PendingCommand 10000. Rows reads the
// grid, and ClickBookmark picks rows by their exact name text, so several tests depend on the grid
// being refilled after each store change.
class BookmarkPage : public ConnectFixture {
protected:
    void SetUp() override
    {
        ConnectFixture::SetUp();
        StartWindow(false);
        OpenAddressView();
    }

    // Row 0 is the title row, so the texts start at row 1 and are read from column 0 only.
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 1; row < Page().ctrlGrdBookmarks->rowCount(); ++row)
            rows << Page().ctrlGrdBookmarks->item(row, 0)->text();
        return rows;
    }
};

TEST_F(BookmarkPage, EachConnectionShowsItsFourRows)
{
    // Deleting the default connection leaves A and B as the only bookmarks, so the grid must hold
    // exactly their eight rows.
    main->Registry.DeleteConnection(main->DefaultConnection.Name);
    T_Bookmark fixed = Bookmark(QStringLiteral("A"));
    T_Bookmark dhcp = Bookmark(QStringLiteral("B"));
    dhcp.DHCP = QStringLiteral("ON");
    ASSERT_EQ(Page().SaveBookmark(fixed, false), 0);
    ASSERT_EQ(Page().SaveBookmark(dhcp, false), 0);
    const QString indent = QStringLiteral("      ");
    // Each bookmark shows a name row followed by three rows indented by six spaces. With DHCP "ON"
    // the address row reads "DHCP [8080]" instead of the address followed by three spaces and
    // "[8080]".
    const QStringList expected{
        QStringLiteral("A"),
        indent + Text(3005) + QStringLiteral(": Hall 2"),
        indent + Text(3000) + QStringLiteral(": ") + address + QStringLiteral("   [8080]"),
        indent + Text(3001) + QStringLiteral(": 00:11:22:33:44:55"),
        QStringLiteral("B"),
        indent + Text(3005) + QStringLiteral(": Hall 2"),
        indent + Text(3000) + QStringLiteral(": DHCP [8080]"),
        indent + Text(3001) + QStringLiteral(": 00:11:22:33:44:55"),
    };
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(Page().StoredAddress(QStringLiteral("A")), address);
    // An unknown name gives the string "-1" rather than an empty string.
    EXPECT_EQ(Page().StoredAddress(QStringLiteral("none")), QStringLiteral("-1"));
}

TEST_F(BookmarkPage, AnIncompleteConnectionIsDroppedFromTheStore)
{
    T_Bookmark noPort = Bookmark(QStringLiteral("no port"));
    noPort.XMLRPCPort.clear();
    T_Bookmark noAddress = Bookmark(QStringLiteral("no address"));
    noAddress.IPAddress.clear();
    noAddress.MACAddress.clear();
    // WriteConnection goes around SaveBookmark's checks, so the incomplete entries reach the store
    // and are removed only by the next FillGrid.
    main->Registry.WriteConnection(noPort, true);
    main->Registry.WriteConnection(noAddress, true);
    Page().FillGrid();
    // ConnectionExists returns 0 for a name that is not stored.
    EXPECT_EQ(main->Registry.ConnectionExists(noPort.Name), 0);
    EXPECT_EQ(main->Registry.ConnectionExists(noAddress.Name), 0);
    EXPECT_FALSE(Rows().contains(noPort.Name));
}

TEST_F(BookmarkPage, TheLimitRefusesANewNameWithAWarningButAllowsAnOverwrite)
{
    // The loop starts from whatever count the store already holds, default connection included,
    // and fills it up to 127.
    for (int i = main->Registry.ConnectionCount(); i < 127; ++i)
        ASSERT_EQ(main->Registry.WriteConnection(Bookmark(QStringLiteral("S%1").arg(i)), true), 0);
    ASSERT_EQ(main->Registry.ConnectionCount(), 127);
    // A new name at 127 is still accepted and brings the count to 128 without a box; the next new
    // name is the one refused.
    EXPECT_EQ(Page().SaveBookmark(Bookmark(QStringLiteral("last one")), false), 0);
    EXPECT_EQ(main->Registry.ConnectionCount(), 128);
    EXPECT_TRUE(dialogs.Messages().empty());

    // A live connection and view 1 are set by hand, so the test can check that the warning leaves
    // the view as it was.
    main->SensorInterface.Connected = 1;
    main->ViewState = 1;
    EXPECT_EQ(Page().SaveBookmark(Bookmark(QStringLiteral("one too many")), false), -1);
    EXPECT_EQ(main->Registry.ConnectionExists(QStringLiteral("one too many")), 0);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages().front().text, CodeText(-14190));
    EXPECT_EQ(dialogs.Messages().front().icon, platform::BoxIcon::Warning);
    EXPECT_EQ(main->ViewState.load(), 1) << "the warning must not drop the connection";

    // At the limit an existing name is still stored, because it adds no entry.
    T_Bookmark changed = Bookmark(QStringLiteral("last one"));
    changed.Location = QStringLiteral("moved");
    EXPECT_EQ(Page().SaveBookmark(changed, false), 0);
    EXPECT_EQ(main->Registry.ReadConnectionValue(changed.Name, QStringLiteral("Location")), QStringLiteral("moved"));
}

TEST_F(BookmarkPage, AnExistingNameIsOverwrittenOnlyWhenTheUserSaysYes)
{
    // The first save meets no existing A, so no question is asked.
    ASSERT_EQ(Page().SaveBookmark(Bookmark(QStringLiteral("A")), true), 0);
    T_Bookmark changed = Bookmark(QStringLiteral("A"));
    changed.Location = QStringLiteral("moved");
    dialogs.Clear();
    // The queued No answers the overwrite question; SaveBookmark still returns 0, but the stored
    // Location stays "Hall 2".
    dialogs.QueueAnswer(platform::BoxAnswer::No);
    EXPECT_EQ(Page().SaveBookmark(changed, true), 0);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    // The question joins Text(3900), the quoted name with " . ", and Text(3901).
    EXPECT_EQ(dialogs.Messages().front().text, Text(3900) + QStringLiteral(" 'A' . ") + Text(3901));
    EXPECT_EQ(main->Registry.ReadConnectionValue(QStringLiteral("A"), QStringLiteral("Location")), QStringLiteral("Hall 2"));
    dialogs.QueueAnswer(platform::BoxAnswer::Yes);
    EXPECT_EQ(Page().SaveBookmark(changed, true), 0);
    EXPECT_EQ(main->Registry.ReadConnectionValue(QStringLiteral("A"), QStringLiteral("Location")), QStringLiteral("moved"));
}

TEST_F(BookmarkPage, NamesDifferingOnlyInLetterCaseAreOneBookmark)
{
    ASSERT_EQ(Page().SaveBookmark(Bookmark(QStringLiteral("Line A")), true), 0);
    const int count = main->Registry.ConnectionCount();
    T_Bookmark shouted = Bookmark(QStringLiteral("LINE A"));
    shouted.Location = QStringLiteral("moved");
    dialogs.Clear();
    dialogs.QueueAnswer(platform::BoxAnswer::Yes);
    // With a queued Yes, "LINE A" overwrites the existing "Line A" entry: the count stays the same
    // and the row keeps the first spelling.
    EXPECT_EQ(Page().SaveBookmark(shouted, true), 0);
    EXPECT_EQ(dialogs.Messages().size(), 1u) << "the overwrite question";
    EXPECT_EQ(main->Registry.ConnectionCount(), count);
    EXPECT_TRUE(Rows().contains(QStringLiteral("Line A"))) << "the spelling written first";
    EXPECT_FALSE(Rows().contains(QStringLiteral("LINE A")));
    // Reads and deletes find the entry under any mix of letter case.
    EXPECT_EQ(main->Registry.ReadConnectionValue(QStringLiteral("line a"), QStringLiteral("Location")), QStringLiteral("moved"));
    EXPECT_EQ(main->Registry.DeleteConnection(QStringLiteral("LINE a")), 0);
    EXPECT_EQ(main->Registry.ConnectionCount(), count - 1);
}

TEST_F(BookmarkPage, TypingLeavesTheBookmarkAndClickingTakesItAgain)
{
    ASSERT_EQ(Page().SaveBookmark(Bookmark(QStringLiteral("A")), false), 0);
    ClickBookmark(QStringLiteral("A"));
    EXPECT_EQ(Page().CurrentConnection.Name, QStringLiteral("A"));
    EXPECT_TRUE(Page().ctrlBtnDelete->isEnabled());
    // Typing into the first octet drops the bookmark: the name and address are cleared and Delete
    // is disabled.
    Type(Page().ctrlIP[0], QStringLiteral("12"));
    EXPECT_TRUE(Page().CurrentConnection.Name.isEmpty());
    EXPECT_TRUE(Page().CurrentConnection.IPAddress.isEmpty());
    EXPECT_FALSE(Page().ctrlBtnDelete->isEnabled());
    // With no name, status panel 2 shows only its two leading spaces.
    EXPECT_EQ(Panel(2), QStringLiteral("  "));
    ClickBookmark(QStringLiteral("A"));
    // Clicking the row again empties the edits and takes the address from the bookmark.
    EXPECT_TRUE(Page().AddressEditsEmpty());
    EXPECT_EQ(Page().CurrentConnection.IPAddress, address);
}

TEST_F(BookmarkPage, ADoubleClickConnectsButNotOnTheTitleRow)
{
    ASSERT_EQ(Page().SaveBookmark(Bookmark(QStringLiteral("A")), false), 0);
    QTableWidget* grid = Page().ctrlGrdBookmarks;
    // The title row's centre is used to check that a double click there hands nothing over.
    const QPoint title = grid->visualItemRect(grid->item(0, 0)).center();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(main->PendingCommand.load(), 0);
    // With twice set, ClickBookmark clicks and then double-clicks; the connect is handed over and
    // A becomes the stored last connection.
    ClickBookmark(QStringLiteral("A"), true);
    EXPECT_EQ(main->PendingCommand.load(), 10000);
    EXPECT_EQ(main->Registry.ReadLastConnection(), QStringLiteral("A"));
}

TEST_F(BookmarkPage, DeletingTheLastConnectionAlsoEmptiesTheStoredLastConnection)
{
    ASSERT_EQ(Page().SaveBookmark(Bookmark(QStringLiteral("A")), false), 0);
    // A is stored as the last connection before the delete, so the delete has to empty it.
    main->Registry.WriteLastConnection(QStringLiteral("A"));
    ClickBookmark(QStringLiteral("A"));
    dialogs.Clear();
    // The queued Yes answers the delete question, whose text is Text(3002).
    dialogs.QueueAnswer(platform::BoxAnswer::Yes);
    QTest::mouseClick(Page().ctrlBtnDelete, Qt::LeftButton);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages().front().text, Text(3002));
    EXPECT_EQ(main->Registry.ConnectionExists(QStringLiteral("A")), 0);
    EXPECT_TRUE(main->Registry.ReadLastConnection().isEmpty());
    EXPECT_TRUE(Page().CurrentConnection.Name.isEmpty());
    EXPECT_FALSE(Rows().contains(QStringLiteral("A")));
}

// The deleted bookmark was the current connection but not the stored last
// one: the status bar no longer names it and no Connect goes to its address.
TEST_F(BookmarkPage, DeletingTheCurrentConnectionLeavesConnectWithoutATarget)
{
    ASSERT_EQ(Page().SaveBookmark(Bookmark(QStringLiteral("A")), false), 0);
    ASSERT_EQ(Page().SaveBookmark(Bookmark(QStringLiteral("B")), false), 0);
    // B is stored as the last connection, so deleting A must leave that value alone.
    main->Registry.WriteLastConnection(QStringLiteral("B"));
    ClickBookmark(QStringLiteral("A"));
    ASSERT_EQ(Panel(2).trimmed(), QStringLiteral("[A]"));
    dialogs.QueueAnswer(platform::BoxAnswer::Yes);
    QTest::mouseClick(Page().ctrlBtnDelete, Qt::LeftButton);
    ASSERT_EQ(main->Registry.ConnectionExists(QStringLiteral("A")), 0);
    EXPECT_EQ(Panel(2).trimmed(), QString());
    EXPECT_TRUE(Page().CurrentConnection.Name.isEmpty());
    EXPECT_TRUE(Page().CurrentConnection.IPAddress.isEmpty());
    EXPECT_EQ(main->Registry.ReadLastConnection(), QStringLiteral("B")) << "the last connection is another one";
    // The tool bar's Connect and both page buttons must all be disabled once the target is gone.
    for (QWidget* button : std::initializer_list<QWidget*>{main->ctrlBtnConnect, Page().ctrlBtnConnect,
                                                           Page().ctrlBtnConnect2})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    dialogs.Clear();
    // The menu item is triggered only when enabled; either way no connect may reach 10000.
    if (main->mConnect->isEnabled())
        main->mConnect->trigger();
    EXPECT_NE(main->PendingCommand.load(), 10000) << "a connect to the deleted bookmark's address";
}

TEST_F(BookmarkPage, TheDeleteQuestionDeletesNothingOnReturn)
{
    ASSERT_EQ(Page().SaveBookmark(Bookmark(QStringLiteral("A")), false), 0);
    ClickBookmark(QStringLiteral("A"));
    dialogs.Clear();
    dialogs.QueueAnswer(platform::BoxAnswer::No);
    QTest::mouseClick(Page().ctrlBtnDelete, Qt::LeftButton);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    // Copying the request lets its buttons, icon and default be checked after the service returned
    // No.
    const platform::MessageBoxRequest question = dialogs.Messages().front();
    EXPECT_EQ(question.buttons, platform::BoxButtons::YesNo);
    EXPECT_EQ(question.icon, platform::BoxIcon::Question);
    // Without a default, the platform picks which button Return presses.
    ASSERT_TRUE(question.defaultButton.has_value()) << "Return would press the platform's choice";
    EXPECT_EQ(*question.defaultButton, platform::BoxAnswer::No);
}

TEST_F(BookmarkPage, TheCurrentConnectionsRowKeepsDeleteEnabledThroughARefill)
{
    ASSERT_EQ(Page().SaveBookmark(Bookmark(QStringLiteral("A")), false), 0);
    ClickBookmark(QStringLiteral("A"));
    ASSERT_TRUE(Page().ctrlBtnDelete->isEnabled());
    // Another bookmark stored refills the grid; A is still the current one.
    ASSERT_EQ(Page().SaveBookmark(Bookmark(QStringLiteral("B")), false), 0);
    // Exactly one B row shows that the refill does not repeat rows.
    ASSERT_EQ(Rows().count(QStringLiteral("B")), 1);
    EXPECT_EQ(Page().CurrentConnection.Name, QStringLiteral("A"));
    EXPECT_TRUE(Page().ctrlBtnDelete->isEnabled()) << "painted as the current row, which enables Delete";

    // Once no row is the current connection, the refill leaves Delete disabled.
    Type(Page().ctrlIP[0], QStringLiteral("12"));
    // Storing C refills the grid with no current row, which leaves Delete disabled.
    ASSERT_EQ(Page().SaveBookmark(Bookmark(QStringLiteral("C")), false), 0);
    EXPECT_FALSE(Page().ctrlBtnDelete->isEnabled());
}

TEST_F(BookmarkPage, DeleteAnsweredWithNoKeepsTheConnection)
{
    ASSERT_EQ(Page().SaveBookmark(Bookmark(QStringLiteral("A")), false), 0);
    ClickBookmark(QStringLiteral("A"));
    dialogs.QueueAnswer(platform::BoxAnswer::No);
    QTest::mouseClick(Page().ctrlBtnDelete, Qt::LeftButton);
    // ConnectionExists returns 1 while the entry is stored.
    EXPECT_EQ(main->Registry.ConnectionExists(QStringLiteral("A")), 1);
}

} // namespace
