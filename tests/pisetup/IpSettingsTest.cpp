/*
 * Tests the IP settings tab. It offers addresses from the stored list and locks its inputs while
 * connected, storing a newly typed address on connect. Its validators check port and address, and
 * its buttons reach the main window. ParentWindow provides the slots the tab wires to on its
 * parent and counts their calls. Seeding and reading the stored list go through the fixture's
 * helpers.
 */
#include "IpSettings.h"
#include "PisetupWindowFixture.h"

#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace pisetuptest;

namespace {
// The main window's side of the tab's own wiring.
class ParentWindow : public QWidget {
    Q_OBJECT
public:
    int connectRequests = 0;
    int helpRequests = 0;
public Q_SLOTS:
    // Both Connect and Disconnect presses land in connectRequests, as the button test shows.
    void connectXmlRpc() { ++connectRequests; }
    void onlineHelp() { ++helpRequests; }
};

// Reads the combo box items in order, for comparison with the stored list.
QStringList Entries(const IpSettings& tab)
{
    QStringList entries;
    for (int i = 0; i < tab.ipComboBox->count(); ++i)
        entries << tab.ipComboBox->itemText(i);
    return entries;
}
} // namespace

class IpSettingsTest : public WindowTest {};

TEST_F(IpSettingsTest, AnEmptyStoreOffersTheDefaultAddressAndPort)
{
    ParentWindow parent;
    IpSettings tab(&parent);
    EXPECT_EQ(Entries(tab), QStringList{"192.168.0.69"});
    EXPECT_EQ(tab.ip(), QStringLiteral("192.168.0.69"));
    EXPECT_EQ(tab.port(), 8080);
    EXPECT_TRUE(tab.pushButtonConnect->isEnabled());
    EXPECT_FALSE(tab.pushButtonDisconnect->isEnabled());
    EXPECT_FALSE(tab.pushButton_help->isEnabled());
}

TEST_F(IpSettingsTest, StoredAddressesAreOfferedWithTheStoredIndexWhenItNamesAnEntry)
{
    // An index that names an entry selects it. Out of range, as with 3 past the end or -4, the
    // first entry is shown.
    const QStringList stored{"127.0.0.5", "127.0.0.6", "127.0.0.7"};
    const struct {
        int storedIndex;
        const char* shown;
    } cases[] = {{1, "127.0.0.6"}, {2, "127.0.0.7"}, {3, "127.0.0.5"}, {-4, "127.0.0.5"}};
    for (const auto& c : cases) {
        // The store is seeded again before each new tab, so each case reads only its own list and
        // index.
        SeedAddresses(stored, c.storedIndex);
        ParentWindow parent;
        IpSettings tab(&parent);
        EXPECT_EQ(Entries(tab), stored);
        EXPECT_EQ(tab.ip(), QString::fromLatin1(c.shown)) << c.storedIndex;
    }
}

TEST_F(IpSettingsTest, ConnectedLocksTheInputsAndStoresTheAddresses)
{
    SeedAddresses({"127.0.0.5", "127.0.0.6"}, 0);
    ParentWindow parent;
    IpSettings tab(&parent);
    tab.ipComboBox->setEditText(QStringLiteral("127.0.0.9"));

    // On connect, the new typed address is appended to the stored list and to the combo box. The
    // stored index stays 0 here, though the address went to the end.
    tab.connected(QStringLiteral("VQS510KL"), QStringLiteral("4070"));
    EXPECT_FALSE(tab.pushButtonConnect->isEnabled());
    EXPECT_FALSE(tab.ipComboBox->isEnabled());
    EXPECT_FALSE(tab.lineEditXmlRpcPort->isEnabled());
    EXPECT_TRUE(tab.pushButtonDisconnect->isEnabled());
    EXPECT_EQ(StoredAddresses(), (QStringList{"127.0.0.5", "127.0.0.6", "127.0.0.9"}));
    EXPECT_EQ(StoredAddressIndex(), 0);
    EXPECT_EQ(Entries(tab), (QStringList{"127.0.0.5", "127.0.0.6", "127.0.0.9"}));

    // A connection fault unlocks the inputs just as a disconnect does.
    tab.connectionFault(QStringLiteral("[300] Connection to the device lost."));
    EXPECT_TRUE(tab.pushButtonConnect->isEnabled());
    EXPECT_TRUE(tab.ipComboBox->isEnabled());
    EXPECT_FALSE(tab.pushButtonDisconnect->isEnabled());

    // A known address leaves the list as it was.
    tab.ipComboBox->setCurrentIndex(1);
    // Picking an existing entry and connecting adds no duplicate; only the stored index changes,
    // to 1.
    tab.connected(QString(), QString());
    tab.disconnected();
    EXPECT_EQ(StoredAddresses(), (QStringList{"127.0.0.5", "127.0.0.6", "127.0.0.9"}));
    EXPECT_EQ(StoredAddressIndex(), 1);
    EXPECT_TRUE(tab.pushButtonConnect->isEnabled());
}

TEST_F(IpSettingsTest, PortAndAddressAcceptOnlyWhatTheValidatorsAllow)
{
    ParentWindow parent;
    IpSettings tab(&parent);
    const struct {
        const char* text;
        bool acceptable;
    } ports[] = {{"0", true}, {"8080", true}, {"65535", true}, {"65536", false}, {"08080", false}, {"-1", false}};
    for (const auto& c : ports) {
        QString text = QString::fromLatin1(c.text);
        int pos = 0;
        EXPECT_EQ(tab.lineEditXmlRpcPort->validator()->validate(text, pos) == QValidator::Acceptable, c.acceptable)
            << c.text;
    }
    tab.lineEditXmlRpcPort->setText(QString());
    // An empty port field reads as 0.
    EXPECT_EQ(tab.port(), 0);

    // Typed into the address box as a user does: the text stays as typed
    // (a dropped digit would make another address of it); a number over 255
    // is marked with a red frame and a tool tip, and the address is not valid.
    const struct {
        const char* typed;
        bool valid;
    } addresses[] = {{"300.1.2.3", false}, {"256.0.0.1", false}, {"1.2.3.4", true}, {"0.0.0.0", true},
                     {"255.255.255.255", true}, {"127.0.0.1", true}, {"192.168.300.1", false},
                     {"127.0.0.650", false}};
    // Shown, so that key events reach the edit and grab() renders real pixels.
    tab.show();
    QLineEdit* edit = tab.ipComboBox->lineEdit();
    for (const auto& c : addresses) {
        // The field is cleared and refilled through key events so the validator sees each
        // keystroke as typed.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(tab.ip(), QLatin1String(c.typed)) << "as typed";
        EXPECT_EQ(tab.addressIsValid(), c.valid) << c.typed;
        EXPECT_EQ(edit->hasAcceptableInput(), c.valid) << c.typed;
        EXPECT_EQ(edit->toolTip().contains(QStringLiteral("0 to 255")), !c.valid) << c.typed;
        // Scans the middle row of the rendered combo box for a pure red pixel, which marks an
        // invalid address frame.
        const QImage drawn = tab.ipComboBox->grab().toImage();
        bool red = false;
        for (int x = 0; x < drawn.width() && !red; ++x)
            red = drawn.pixelColor(x, drawn.height() / 2) == QColor(255, 0, 0);
        EXPECT_EQ(red, !c.valid) << c.typed << ": the frame is drawn red";
    }
}

TEST_F(IpSettingsTest, ButtonsReachTheMainWindowAndALanguageChangeKeepsThePort)
{
    ParentWindow parent;
    IpSettings tab(&parent);
    Q_EMIT tab.pushButtonConnect->pressed();
    Q_EMIT tab.pushButtonDisconnect->pressed();
    EXPECT_EQ(parent.connectRequests, 2);

    tab.lineEditXmlRpcPort->setText(QStringLiteral("9000"));
    // The event is sent synchronously; retranslating the tab must not reset the typed port.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&tab, &change);
    EXPECT_EQ(tab.lineEditXmlRpcPort->text(), QStringLiteral("9000"));
}

#include "IpSettingsTest.moc"
