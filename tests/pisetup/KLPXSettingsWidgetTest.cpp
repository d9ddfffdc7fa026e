/*
 * Drives the process-interface tab on its own, with no sensor, by calling its connection slots and
 * handing it records as the manager does. A received record fills the interface and version combo
 * boxes, the port field and the activation box. The activation box and the interface choice decide
 * which controls are enabled. Apply emits the whole record, and only a record fed back to the tab
 * becomes the stored one. Leaving the tab with edits pending asks through the test dialog service,
 * and a language change redraws the tab without losing what it showed.
 */
#include "KLPXSettingsWidget.h"
#include "PisetupWindowFixture.h"

#include <QEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace pisetuptest;

namespace {
// Fixes the assembly size and one segment besides the four given values, so an Apply can be
// checked to send those fields back unchanged.
KLPXSettings Received(int interfaceType, int protocolVersion, int tcpPort, bool active)
{
    KLPXSettings settings;
    settings.interfaceType = interfaceType;
    settings.protocolVersion = protocolVersion;
    settings.tcpPort = tcpPort;
    settings.active = active;
    settings.consumingAssemblySize = 32;
    settings.segmentList = {{447, 0}};
    return settings;
}

// The tab as a 3D sensor's connection leaves it, with a record received.
struct ConnectedTab {
    // Connects first and then delivers the record, the order a real connection follows. The
    // default type is one for which the tab enables the activation box.
    explicit ConnectedTab(KLPXSettings settings, const char* type = "VQS510KL") : tab(nullptr)
    {
        tab.connected(QString::fromLatin1(type), QStringLiteral("4070"));
        tab.klpxSettingsChange(settings);
    }
    KLPXSettingsWidget tab;
};
} // namespace

class KLPXSettingsWidgetTest : public WindowTest {};

TEST_F(KLPXSettingsWidgetTest, StartsDisabledWithTheDefaultPort)
{
    KLPXSettingsWidget tab(nullptr);
    EXPECT_FALSE(tab.isEnabled());
    EXPECT_FALSE(tab.checkBoxKLPX->isEnabled());
    EXPECT_FALSE(tab.pushButton_help->isEnabled());
    EXPECT_EQ(tab.lineEditTcpPort->text(), QStringLiteral("50010"));
    EXPECT_EQ(tab.storedSettings().tcpPort, 50010);
    EXPECT_EQ(tab.comboBox_2->count(), 4);
    EXPECT_EQ(tab.comboBox_2->itemText(2), QStringLiteral("V3 <ticket><size>CR LF<ticket><content> CR LF"));
}

TEST_F(KLPXSettingsWidgetTest, ReceivedRecordsFillTheControls)
{
    const struct {
        int interfaceType;
        int protocolVersion;
        int tcpPort;
        bool active;
        int interfaceIndex;
    } cases[] = {{0, 2, 50012, true, 0}, {2, 3, 50010, false, 1}, {1, 0, 7, true, 0}};
    for (const auto& c : cases) {
        ConnectedTab connected(Received(c.interfaceType, c.protocolVersion, c.tcpPort, c.active));
        auto& tab = connected.tab;
        EXPECT_EQ(tab.comboBox->currentIndex(), c.interfaceIndex);
        EXPECT_EQ(tab.comboBox_2->currentIndex(), c.protocolVersion);
        EXPECT_EQ(tab.lineEditTcpPort->text(), QString::number(c.tcpPort));
        EXPECT_EQ(tab.checkBoxKLPX->isChecked(), c.active);
    }
}

TEST_F(KLPXSettingsWidgetTest, TheActivationBoxAndTheInterfaceDecideWhatCanBeEdited)
{
    ConnectedTab connected(Received(0, 0, 50010, true));
    auto& tab = connected.tab;
    const struct {
        bool active;
        int interfaceType;
        bool editable;
        bool portEditable;
    } steps[] = {{true, 0, true, true}, {true, 2, true, false}, {false, 2, false, false}, {true, 0, true, true}};
    for (const auto& step : steps) {
        KLPXSettings record = Received(step.interfaceType, 1, 50010, step.active);
        tab.klpxSettingsChange(record);
        EXPECT_EQ(tab.comboBox->isEnabled(), step.editable);
        EXPECT_EQ(tab.comboBox_2->isEnabled(), step.editable);
        EXPECT_EQ(tab.lineEditTcpPort->isEnabled(), step.portEditable);
    }
}

TEST_F(KLPXSettingsWidgetTest, ApplySendsTheWholeRecordWithTheControlsValues)
{
    ConnectedTab connected(Received(1, 0, 50010, true));
    auto& tab = connected.tab;
    QSignalSpy status(&tab, &KLPXSettingsWidget::updateStatusText);
    KLPXSettings sent;
    // As the manager does: a written record comes back, a refused one does not.
    bool accepted = true;
    // Copies each emitted record and feeds it back to the tab only while accepted, so the stored
    // record changes only on accepted writes.
    QObject::connect(&tab, &KLPXSettingsWidget::klpxSettingsChanged, [&](KLPXSettings& s) {
        sent = s;
        if (accepted)
            tab.klpxSettingsChange(s);
    });

    tab.comboBox_2->setCurrentIndex(3);
    // An empty port text is not refused; it is sent as 0.
    tab.lineEditTcpPort->setText(QString());
    Q_EMIT tab.pushButton_3->pressed();

    EXPECT_EQ(sent.interfaceType, 0) << "interface 1 goes back as TCP/IP";
    EXPECT_EQ(sent.protocolVersion, 3);
    EXPECT_EQ(sent.tcpPort, 0) << "an empty port applies 0";
    EXPECT_EQ(sent.auxValue, 5000);
    EXPECT_TRUE(sent.active);
    EXPECT_EQ(sent.segmentList, (std::vector<KLPXSettings::Segment>{{447, 0}})) << "the rest as received";
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status.at(0).at(0).toString(), QStringLiteral("Please reboot the sensor to apply the changes!"));

    // Choosing the second interface entry disables the port field at once, before any Apply, and
    // is sent as type 2.
    tab.comboBox->setCurrentIndex(1);
    EXPECT_FALSE(tab.lineEditTcpPort->isEnabled());
    Q_EMIT tab.pushButton_3->pressed();
    EXPECT_EQ(sent.interfaceType, 2);

    // Refused: no reboot message, and the tab still knows what the sensor holds.
    accepted = false;
    tab.comboBox_2->setCurrentIndex(1);
    Q_EMIT tab.pushButton_3->pressed();
    EXPECT_EQ(sent.protocolVersion, 1);
    EXPECT_EQ(status.count(), 2) << "only the accepted writes were followed by the reboot message";
    // The refused write leaves the stored record at the version of the last accepted write.
    EXPECT_EQ(tab.storedSettings().protocolVersion, 3);
    EXPECT_EQ(tab.comboBox_2->currentIndex(), 1) << "the edit stays, unapplied";
}

TEST_F(KLPXSettingsWidgetTest, TheActivationBoxIsOfferedOnlyFor3DSensors)
{
    KLPXSettingsWidget tab(nullptr);
    tab.connected(QStringLiteral("VPT710"), QStringLiteral("1050"));
    EXPECT_TRUE(tab.isEnabled());
    EXPECT_FALSE(tab.checkBoxKLPX->isEnabled());
    tab.disconnected();
    EXPECT_FALSE(tab.isEnabled());
    tab.connected(QStringLiteral("VQS510KL"), QStringLiteral("4070"));
    EXPECT_TRUE(tab.checkBoxKLPX->isEnabled());
    tab.connectionFault(QStringLiteral("[300] Connection to the device lost."));
    // After this fault, a reconnect to a type that on its own leaves the box disabled still finds
    // it enabled.
    tab.connected(QStringLiteral("VPT710"), QStringLiteral("1050"));
    EXPECT_TRUE(tab.checkBoxKLPX->isEnabled()) << "stays enabled for the rest of the run";
}

TEST_F(KLPXSettingsWidgetTest, LeavingWithUnappliedChangesAsksToApplyOrDiscard)
{
    const struct {
        platform::BoxAnswer answer;
        int appliedRecords;
        int versionAfter;
    } cases[] = {{platform::BoxAnswer::Apply, 1, 2}, {platform::BoxAnswer::Discard, 0, 1}};
    for (const auto& c : cases) {
        dialogs.Clear();
        ConnectedTab connected(Received(0, 1, 50010, true));
        auto& tab = connected.tab;
        QSignalSpy applied(&tab, &KLPXSettingsWidget::klpxSettingsChanged);
        QWidget otherTab;

        // Switching away and back with nothing edited asks nothing. Only the version edit below
        // makes the next switch open the box.
        tab.widgetChanged(&otherTab);
        tab.widgetChanged(&tab);
        EXPECT_TRUE(dialogs.Messages().empty()) << "nothing changed, nothing asked";

        tab.comboBox_2->setCurrentIndex(2);
        // The queued answer is returned when the box opens. Apply emits one record; Discard emits
        // none and puts the received version 1 back.
        dialogs.QueueAnswer(c.answer);
        tab.widgetChanged(&tab);
        ASSERT_EQ(dialogs.Messages().size(), 1u);
        const auto box = dialogs.Messages()[0];
        EXPECT_EQ(box.caption, QStringLiteral("Oops!!"));
        EXPECT_EQ(box.buttons, platform::BoxButtons::ApplyDiscard);
        EXPECT_EQ(box.owner, &tab);
        EXPECT_EQ(applied.count(), c.appliedRecords);
        EXPECT_EQ(tab.comboBox_2->currentIndex(), c.versionAfter);
    }
}

TEST_F(KLPXSettingsWidgetTest, ALanguageChangeKeepsTheShownRecordSoLeavingAsksNothing)
{
    ConnectedTab connected(Received(2, 3, 50012, true));
    auto& tab = connected.tab;
    // Sending the event straight to the tab makes it retranslate. The asserts show that the
    // indexes and the port survive, and the tab switch that follows finds nothing pending.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&tab, &change);
    EXPECT_EQ(tab.comboBox->currentIndex(), 1);
    EXPECT_EQ(tab.comboBox_2->currentIndex(), 3);
    EXPECT_EQ(tab.lineEditTcpPort->text(), QStringLiteral("50012"));

    tab.widgetChanged(&tab);
    EXPECT_TRUE(dialogs.Messages().empty());
}
