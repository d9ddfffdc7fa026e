// The configurator as a user drives it, against simulated sensors over
// loopback: connect, change the process interface, reboot, reconnect,
// refusals, a lost sensor and the language switch.

#include "ConfiguratorRun.h"
#include "ConfiguratorSim.h"
#include "IpSettings.h"
#include "KLPXSettingsWidget.h"
#include "LoopbackAddress.h"
#include "MainWidget.h"
#include "PisetupWindowFixture.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTest>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>

#include <unistd.h>

using namespace pisetuptest;
using testsupport::WaitFor;

namespace {

// Windows opened by default start in English, whatever the machine's locale.
const QLocale English(QLocale::English, QLocale::UnitedStates);

// What a rich-text label shows, without its markup and framing blanks.
QString ShownText(const QString& richText)
{
    // Parsing as HTML drops the <b> markup, and trimming drops the blanks framing the message.
    return QTextDocumentFragment::fromHtml(richText).toPlainText().trimmed();
}

} // namespace

class MainWidgetTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        address = testsupport::TestLoopbackAddress().toStdString();
    }

    // Starts the window with the store seeded to the sensor's address, and
    // the port typed in as a user would.
    void Open(const ConfiguratorSim& sensor, const QLocale& locale = English)
    {
        // The store holds only the sensor's address, at index 0. The simulator's port still has to
        // be typed into the port field.
        SeedAddresses({QString::fromStdString(sensor.address)}, 0);
        OpenWithoutSensor(locale);
        ipTab()->lineEditXmlRpcPort->setText(QString::number(sensor.Port()));
    }
    void OpenWithoutSensor(const QLocale& locale = English)
    {
        window = std::make_unique<MainWidget>(locale);
        window->show();
    }

    IpSettings* ipTab() { return window->findChild<IpSettings*>(); }
    KLPXSettingsWidget* klpxTab() { return window->findChild<KLPXSettingsWidget*>(); }
    QTabWidget* tabs() { return window->findChild<QTabWidget*>(QStringLiteral("tabWidget")); }
    QAction* action(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    QString label(const char* name) { return window->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    QString state() { return label("stateLabel"); }
    QStringList sensorFields() { return {label("addressLabel"), label("sensorLabel")}; }

    std::string address;
    std::unique_ptr<MainWidget> window;
};

TEST_F(MainWidgetTest, StartsOfflineWithTheFourTabsAndEveryHelpControlDisabled)
{
    OpenWithoutSensor();
    ASSERT_EQ(tabs()->count(), 4);
    EXPECT_EQ(tabs()->tabText(0), QStringLiteral("Network connection"));
    EXPECT_EQ(tabs()->tabText(1), QStringLiteral("Process Interface"));
    EXPECT_EQ(tabs()->tabText(2), QStringLiteral("EtherNet/IP"));
    EXPECT_EQ(tabs()->tabText(3), QStringLiteral("Output format"));
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ardel"));
    EXPECT_EQ(window->size(), QSize(770, 560));
    EXPECT_EQ(state(), QStringLiteral("OFFLINE"));
    EXPECT_TRUE(action("actionConnect")->isEnabled());
    EXPECT_FALSE(action("actionDisconnect")->isEnabled());
    EXPECT_EQ(action("actionMenuConnect")->text(), QStringLiteral("connect"));
    EXPECT_TRUE(action("actionEnglisch")->isChecked());
    EXPECT_FALSE(action("actionGerman")->isChecked());

    EXPECT_FALSE(action("actionHelp")->isEnabled());
    EXPECT_FALSE(action("actionVantor_Help")->isEnabled());
    for (int i = 0; i < 4; ++i) {
        QWidget* page = tabs()->widget(i);
        // The output-format tab names its help button differently, so index 3 is looked up under
        // its own name.
        auto* help = page->findChild<QPushButton*>(i == 3 ? QStringLiteral("pushButtonHelp")
                                                          : QStringLiteral("pushButton_help"));
        ASSERT_NE(help, nullptr) << i;
        EXPECT_FALSE(help->isEnabled()) << i;
    }
}

TEST_F(MainWidgetTest, A3DSensorGoesOnlineAndAnAppliedChangeSurvivesAReboot)
{
    ConfiguratorSim sensor(address, "3d");
    Open(sensor);

    action("actionConnect")->trigger();
    ASSERT_TRUE(window->connectedToSensor()) << BoxTexts().join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(state(), QStringLiteral("ONLINE"));
    // The second field shows the sensor type shortened, followed by its firmware version in
    // brackets.
    EXPECT_EQ(sensorFields(), (QStringList{QString::fromStdString(address), "VQS510 [Ver.4070]"}));
    // A successful connect moves to the process-interface tab, and the last assertion shows it
    // stores the address.
    EXPECT_EQ(tabs()->currentIndex(), 1);
    EXPECT_FALSE(action("actionConnect")->isEnabled());
    EXPECT_TRUE(action("actionDisconnect")->isEnabled());
    EXPECT_EQ(action("actionMenuConnect")->text(), QStringLiteral("Disconnect"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(StoredAddresses(), QStringList{QString::fromStdString(address)});

    KLPXSettingsWidget* tab = klpxTab();
    ASSERT_TRUE(tab->isEnabled());
    EXPECT_EQ(tab->lineEditTcpPort->text(), QStringLiteral("50010"));
    tab->lineEditTcpPort->setText(QStringLiteral("50123"));
    tab->comboBox_2->setCurrentIndex(2);
    Q_EMIT tab->pushButton_3->pressed();
    // Apply writes to the sensor at once, and the status bar then asks for a reboot.
    EXPECT_EQ(sensor.methods->State().tcpPort, 50123);
    EXPECT_EQ(sensor.methods->State().protocolVersion, 3);
    EXPECT_EQ(label("messageLabel"), QStringLiteral("<b> Please reboot the sensor to apply the changes! </b>"));

    // Reboot calls the sensor reset once and drops the connection. The window returns to the first
    // tab with the process tab disabled.
    Q_EMIT tab->rebootPushButton->pressed();
    EXPECT_FALSE(window->connectedToSensor());
    EXPECT_EQ(state(), QStringLiteral("OFFLINE"));
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_FALSE(tab->isEnabled());
    EXPECT_EQ(sensor.sim.CallCount("QRVXMLSensorReset"), 1);

    Q_EMIT ipTab()->pushButtonConnect->pressed();
    ASSERT_TRUE(window->connectedToSensor());
    // After reconnecting, the tab reads back the written values, so the edits outlived the reset.
    EXPECT_EQ(tab->lineEditTcpPort->text(), QStringLiteral("50123"));
    EXPECT_EQ(tab->comboBox_2->currentIndex(), 2);

    // The toggle entry disconnects and logs off without showing any box.
    action("actionMenuConnect")->trigger();
    EXPECT_FALSE(window->connectedToSensor());
    EXPECT_TRUE(sensor.methods->LoggedOn().empty());
    EXPECT_TRUE(dialogs.Messages().empty()) << BoxTexts().join(QStringLiteral("; ")).toStdString();
}

TEST_F(MainWidgetTest, SigintEndsTheProgramAsClosingTheWindowDoes)
{
    ConfiguratorSim sensor(address, "3d");
    Open(sensor);
    action("actionConnect")->trigger();
    ASSERT_TRUE(window->connectedToSensor()) << BoxTexts().join(QStringLiteral("; ")).toStdString();
    // Sent once the program's loop runs, as Ctrl+C would.
    QTimer::singleShot(0, [] { ::kill(::getpid(), SIGINT); });
    // The run helper returns 0 on the signal, just as on a close. The window is hidden and the
    // sensor logged off.
    EXPECT_EQ(pisetup::runUntilClosedOrSignalled(*window), 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(sensor.methods->LoggedOn().empty()) << "logged off as on closing the window";
    window.reset();
    // Destroying the window leaves the stored address in place.
    EXPECT_EQ(StoredAddresses(), QStringList{QString::fromStdString(address)});
}

TEST_F(MainWidgetTest, ATabsRebootMessageGoesWithTheConnection)
{
    struct Case {
        const char* name;
        std::function<void(ConfiguratorSim&)> end;
        bool reconnect;
    };
    // Three ways a connection can end. Only the lost sensor cannot be reconnected, because its
    // simulator is stopped.
    const Case cases[] = {
        {"reboot", [this](ConfiguratorSim&) { Q_EMIT klpxTab()->rebootPushButton->pressed(); }, true},
        {"disconnect", [this](ConfiguratorSim&) { action("actionDisconnect")->trigger(); }, true},
        {"lost sensor",
         [this](ConfiguratorSim& sensor) {
             sensor.sim.Stop();
             ASSERT_TRUE(WaitFor([&] { return !dialogs.Messages().empty(); }, 10000));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfiguratorSim sensor(address, "3d");
        Open(sensor);
        action("actionConnect")->trigger();
        ASSERT_TRUE(window->connectedToSensor());
        Q_EMIT klpxTab()->pushButton_3->pressed();
        // Apply puts up the reboot message. Each way of ending the connection must clear it, and a
        // reconnect must not bring it back.
        ASSERT_EQ(ShownText(label("messageLabel")), QStringLiteral("Please reboot the sensor to apply the changes!"));

        c.end(sensor);
        EXPECT_EQ(tabs()->currentIndex(), 0);
        EXPECT_EQ(ShownText(label("messageLabel")), QString());
        if (c.reconnect) {
            Q_EMIT ipTab()->pushButtonConnect->pressed();
            ASSERT_TRUE(window->connectedToSensor());
            EXPECT_EQ(ShownText(label("messageLabel")), QString());
        }
        // Each case opens its own window, so the window is destroyed and the recorded boxes
        // cleared before the next case.
        window.reset();
        dialogs.Clear();
    }
}

TEST_F(MainWidgetTest, A2DSensorConnectsWithoutTheActivationBox)
{
    ConfiguratorSim sensor(address, "2d");
    Open(sensor);
    action("actionConnect")->trigger();
    ASSERT_TRUE(window->connectedToSensor()) << BoxTexts().join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(sensorFields().value(1), QStringLiteral("VPT710 [Ver.1050]"));
    EXPECT_TRUE(klpxTab()->isEnabled());
    // A 2D sensor enables the tab but leaves the activation box disabled.
    EXPECT_FALSE(klpxTab()->checkBoxKLPX->isEnabled());
}

TEST_F(MainWidgetTest, RefusedSensorTypesAreToldAndDisconnected)
{
    const struct {
        const char* type;
        const char* shown;
    } cases[] = {{"VQS520KL", "VQS520"}, {"VQS51", "VQS51"}, {"VQS5", "VQS5"}};
    for (const auto& c : cases) {
        dialogs.Clear();
        ConfiguratorSim sensor(address, "3d", c.type);
        Open(sensor);
        action("actionConnect")->trigger();
        EXPECT_FALSE(window->connectedToSensor()) << c.type;
        ASSERT_EQ(BoxCaptions(), QStringList{"Invalid Sensor Type"}) << c.type;
        EXPECT_EQ(BoxTexts().value(0), QStringLiteral("The sensor type ( %1 ) does not support the process interface!")
                                           .arg(QString::fromLatin1(c.shown)));
        EXPECT_EQ(dialogs.Messages()[0].icon, platform::BoxIcon::Error);
        EXPECT_EQ(state(), QStringLiteral("OFFLINE"));
        EXPECT_EQ(tabs()->currentIndex(), 0);
        EXPECT_TRUE(action("actionConnect")->isEnabled());
        EXPECT_FALSE(klpxTab()->isEnabled());
        EXPECT_TRUE(sensor.methods->LoggedOn().empty()) << c.type;
        // The refusal comes before the settings are read, and the window does not stay logged on.
        EXPECT_EQ(sensor.sim.CallCount("QRVXMLgetKLPXSettings"), 0) << c.type;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        window.reset();
    }
}

TEST_F(MainWidgetTest, ALostSensorShowsTheErrorStateBeforeItsBox)
{
    ConfiguratorSim sensor(address, "3d");
    Open(sensor);
    action("actionConnect")->trigger();
    ASSERT_TRUE(window->connectedToSensor());

    QString stateWhileBoxShown;
    QStringList fieldsWhileBoxShown;
    int tabWhileBoxShown = -1;
    // Runs when the box is requested, capturing what the window showed at that moment.
    dialogs.SetOnMessage([&](const platform::MessageBoxRequest&) {
        stateWhileBoxShown = state();
        fieldsWhileBoxShown = sensorFields();
        tabWhileBoxShown = tabs()->currentIndex();
    });
    sensor.sim.Stop();
    ASSERT_TRUE(WaitFor([&] { return !dialogs.Messages().empty(); }, 10000));
    EXPECT_EQ(BoxCaptions(), QStringList{"Connection Error"});
    EXPECT_EQ(BoxTexts(), QStringList{"[300] Connection to the device lost."});
    EXPECT_EQ(stateWhileBoxShown, QStringLiteral("ERROR"));
    EXPECT_EQ(tabWhileBoxShown, 0);
    EXPECT_EQ(fieldsWhileBoxShown.value(1), QStringLiteral("")) << "emptied by the disconnect before the fault";
    EXPECT_EQ(state(), QStringLiteral("ERROR"));
    EXPECT_EQ(sensorFields(), (QStringList{"", ""}));
    EXPECT_FALSE(window->connectedToSensor());
    EXPECT_TRUE(action("actionConnect")->isEnabled());
    EXPECT_TRUE(ipTab()->pushButtonConnect->isEnabled());
}

TEST_F(MainWidgetTest, NothingAnsweringGivesTheConnectionErrorBox)
{
    ConfiguratorSim sensor(address, "3d");
    Open(sensor);
    const int port = sensor.Port();
    // Stopping the simulator before connecting leaves nothing answering on its port, so the
    // attempt fails.
    sensor.sim.Stop();
    ipTab()->lineEditXmlRpcPort->setText(QString::number(port));

    QString stateWhileBoxShown;
    QStringList fieldsWhileBoxShown;
    dialogs.SetOnMessage([&](const platform::MessageBoxRequest&) { stateWhileBoxShown = state(); });
    action("actionConnect")->trigger();
    EXPECT_EQ(BoxTexts(), QStringList{"[100] Connection to the device could not be established"});
    EXPECT_EQ(stateWhileBoxShown, QStringLiteral("ERROR"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(StoredAddresses() == QStringList{QString::fromStdString(address)}) << "a failed attempt stores nothing";
}

TEST_F(MainWidgetTest, TheLanguageSwitchChangesEveryTextAndBack)
{
    ConfiguratorSim sensor(address, "3d");
    Open(sensor);
    action("actionConnect")->trigger();
    ASSERT_TRUE(window->connectedToSensor());

    action("actionGerman")->trigger();
    ASSERT_TRUE(WaitFor([&] { return tabs()->tabText(0) == QStringLiteral("Netzwerkverbindung"); }));
    EXPECT_EQ(window->currentLanguage(), QLocale::German);
    EXPECT_TRUE(action("actionGerman")->isChecked());
    EXPECT_FALSE(action("actionEnglisch")->isChecked());
    EXPECT_EQ(tabs()->tabText(1), QStringLiteral("Prozessschnittstelle"));
    EXPECT_EQ(tabs()->tabText(3), QStringLiteral("Ausgabeformat"));
    EXPECT_EQ(state(), QStringLiteral("VERBUNDEN"));
    EXPECT_EQ(action("actionMenuConnect")->text(), QStringLiteral("verbinden")) << "the form's text, even online";
    EXPECT_EQ(action("actionConnect")->text(), QStringLiteral("Verbinden"));
    EXPECT_EQ(action("actionExit")->text(), QStringLiteral("Beenden"));
    EXPECT_EQ(window->findChild<QMenu*>(QStringLiteral("menuSettings"))->title(), QStringLiteral("&Einstellungen"));
    EXPECT_EQ(window->findChild<QMenu*>(QStringLiteral("menuLanguage"))->title(), QStringLiteral("Sprache"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ardel tofra sensor - Process interface settings software - "
                                                    "Version 1.0.24056 velbor electronic gmbh"));
    EXPECT_EQ(ipTab()->pushButtonConnect->text(), QStringLiteral("Verbinden"));
    EXPECT_EQ(klpxTab()->pushButton_3->text(), QStringLiteral("Übernehmen"));
    EXPECT_EQ(klpxTab()->groupBox->title(), QStringLiteral("Einstellungen"));

    // Still online: the toggle entry disconnects whatever it says.
    action("actionMenuConnect")->trigger();
    EXPECT_FALSE(window->connectedToSensor());
    // The disconnected state now reads in German, and the toggle entry offers to connect again.
    EXPECT_EQ(state(), QStringLiteral("GETRENNT"));
    EXPECT_EQ(action("actionMenuConnect")->text(), QStringLiteral("Verbinden"));

    action("actionEnglisch")->trigger();
    ASSERT_TRUE(WaitFor([&] { return tabs()->tabText(0) == QStringLiteral("Network connection"); }));
    EXPECT_EQ(window->currentLanguage(), QLocale::English);
    EXPECT_EQ(state(), QStringLiteral("OFFLINE"));
    EXPECT_EQ(action("actionExit")->text(), QStringLiteral("Exit"));
    EXPECT_EQ(ipTab()->pushButtonConnect->text(), QStringLiteral("Connect"));
    EXPECT_EQ(klpxTab()->pushButton_3->text(), QStringLiteral("Apply"));
}

TEST_F(MainWidgetTest, TheSystemLocaleChoosesTheCataloguesAtStart)
{
    // Only German for Germany loads the program's German texts. The framework's own catalogue
    // follows the language alone, so Austrian German gets German buttons with English program
    // texts.
    const struct {
        QLocale locale;
        const char* firstTab;
        bool germanChecked;
        const char* qtButton; // the framework's own German catalogue
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "Netzwerkverbindung", true, "&Ja"},
        {QLocale(QLocale::German, QLocale::Austria), "Network connection", false, "&Ja"},
        {QLocale(QLocale::French, QLocale::France), "Network connection", false, "&Yes"},
    };
    for (const auto& c : cases) {
        OpenWithoutSensor(c.locale);
        ASSERT_TRUE(WaitFor([&] {
            // Posted events are flushed each round because the catalogue switch may arrive as a
            // posted language change.
            QCoreApplication::sendPostedEvents();
            return tabs()->tabText(0) == QString::fromUtf8(c.firstTab);
        })) << c.locale.name().toStdString();
        EXPECT_EQ(action("actionGerman")->isChecked(), c.germanChecked);
        EXPECT_EQ(action("actionEnglisch")->isChecked(), !c.germanChecked);
        EXPECT_EQ(window->currentLanguage(), c.locale.language());
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8(c.qtButton))
            << c.locale.name().toStdString();
        window.reset();
    }
}

TEST_F(MainWidgetTest, ClosingWhileOnlineLogsOffFirst)
{
    ConfiguratorSim sensor(address, "3d");
    Open(sensor);
    action("actionConnect")->trigger();
    ASSERT_TRUE(window->connectedToSensor());
    ASSERT_FALSE(sensor.methods->LoggedOn().empty());
    // Exit logs off through a single disconnect call and hides the window, with no box.
    action("actionExit")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->connectedToSensor());
    EXPECT_TRUE(sensor.methods->LoggedOn().empty());
    EXPECT_EQ(sensor.sim.CallCount("QRVXMLDisconnectSD"), 1);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(MainWidgetTest, ExitWithTheAboutDialogOpenLeavesNoWindowAndEndsTheProgram)
{
    OpenWithoutSensor();
    action("actionAbout")->trigger();
    QWidget* about = nullptr;
    // The about dialog is its own top-level window, found by object name.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("AboutDialog"))
            about = top;
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(about->isVisible());
    action("actionExit")->trigger();
    EXPECT_FALSE(window->isVisible());
    // With no window visible the event loop ends: nothing is left to close.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
}

TEST_F(MainWidgetTest, AMistypedAddressIsRefusedInsteadOfReachingAnotherSensor)
{
    for (const QLocale& locale : {English, QLocale(QLocale::German, QLocale::Germany)}) {
        dialogs.Clear();
        OpenWithoutSensor(locale);
        QLineEdit* edit = ipTab()->ipComboBox->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // The last part of the address is above 255, so the address must be refused before any
        // connect attempt.
        QTest::keyClicks(edit, QStringLiteral("127.0.0.650"));
        action("actionConnect")->trigger();
        const QString expected = locale.language() == QLocale::German
            ? QStringLiteral("Die Adresse 127.0.0.650 ist ungültig: jeder Teil liegt zwischen 0 und 255.")
            : QStringLiteral("The address 127.0.0.650 is not valid: each part is 0 to 255.");
        EXPECT_EQ(BoxTexts(), QStringList{expected});
        EXPECT_FALSE(window->connectedToSensor());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(ipTab()->ip(), QStringLiteral("127.0.0.650")) << "left as typed, to be put right";
        window.reset();
    }
}

// The reboot instructions of both tabs fit their field whole in both
// languages (the German ones of old were cut), measured in the field's bold
// font; the field's tool tip tells them too.
TEST_F(MainWidgetTest, TheRebootInstructionsShowWholeInTheStatusBar)
{
    for (const QLocale& locale : {English, QLocale(QLocale::German, QLocale::Germany)}) {
        OpenWithoutSensor(locale);
        auto* field = window->findChild<QLabel*>(QStringLiteral("messageLabel"));
        for (const auto& [context, text] :
             {std::pair{"KLPXSettingsWidget", "Please reboot the sensor to apply the changes!"},
              std::pair{"EthIPParameterWidget", "Please reboot the sensor to apply these changes."}}) {
            // Each message is taken from the current catalogue under its own tab's context.
            const QString message = QCoreApplication::translate(context, text);
            window->statusMessage(message);
            QCoreApplication::processEvents();
            QFont bold = field->font();
            bold.setBold(true);
            // The field shows the message bold with a blank on each side, so the width is measured
            // in a bold copy of its font with the same padding.
            EXPECT_LE(QFontMetrics(bold).horizontalAdvance(QStringLiteral(" ") + message + QStringLiteral(" ")),
                      field->contentsRect().width())
                << message.toStdString();
            EXPECT_EQ(field->toolTip(), message);
        }
        window.reset();
    }
}

TEST_F(MainWidgetTest, TheAboutEntryShowsOneDialog)
{
    OpenWithoutSensor();
    action("actionAbout")->trigger();
    // A second trigger must not open a second visible dialog.
    action("actionAbout")->trigger();
    int visibleAbouts = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("AboutDialog") && top->isVisible())
            ++visibleAbouts;
    EXPECT_EQ(visibleAbouts, 1);
}
