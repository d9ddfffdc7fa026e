// The "Output format" tab inside the configurator's main window, against the
// simulated 3D sensor: what the user chooses reaches the sensor, and what the
// sensor holds is shown.

#include "ConfiguratorSim.h"
#include "FormatEditorProbe.h"
#include "FormatExampleDocument.h"
#include "LoopbackAddress.h"
#include "MainWidget.h"
#include "PisetupWindowFixture.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace pisetuptest;

namespace {
// The UTF-8 byte order mark. The sensor's definitions carry it, and every write by the editor is
// expected to keep it in front.
const std::string Bom = "\xEF\xBB\xBF";
} // namespace

// Open must run first: it builds the main window on the simulated sensor, finds its one format
// editor and wraps that editor's controls for the tests.
class FormatTabInMainWindow : public WindowTest {
protected:
    void Open(const ConfiguratorSim& sensor)
    {
        window = OpenWindowOn(sensor);
        editor = window->findChild<FormatStringWidgetSimple*>();
        ASSERT_NE(editor, nullptr);
        controls = std::make_unique<FormatEditorControls>(*editor);
    }
    // Looks up a menu action by object name; the result is null when no action has that name.
    QAction* action(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    QTabWidget* tabs() { return window->findChild<QTabWidget*>(QStringLiteral("tabWidget")); }

    // Each simulated sensor listens on this loopback address.
    std::string address = testsupport::TestLoopbackAddress().toStdString();
    std::unique_ptr<MainWidget> window;
    FormatStringWidgetSimple* editor = nullptr;
    std::unique_ptr<FormatEditorControls> controls;
};

// The editor is the tab at index 3. Until a sensor connects, it is disabled and shows the template
// with all seven boxes checked.
TEST_F(FormatTabInMainWindow, IsTheFourthTabAndWaitsDisabledForASensor)
{
    ConfiguratorSim sensor(address, "3d");
    Open(sensor);
    EXPECT_EQ(tabs()->widget(3), editor);
    EXPECT_EQ(tabs()->tabText(3), QStringLiteral("Output format"));
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_EQ(controls->checkedStates(), QList<bool>(7, true));
}

TEST_F(FormatTabInMainWindow, ChosenValuesAndPicturesReachTheSensorWithTheByteOrderMark)
{
    ConfiguratorSim sensor(address, "3d");
    sensor.methods->UpdateState([](sensorsim::ProcessInterfaceState& s) {
        s.formatDefinition = Bom + R"(<KLPXFormatString><format><procval/></format></KLPXFormatString>)";
    });
    Open(sensor);
    action("actionConnect")->trigger();
    // On failure, the texts of any message boxes shown are printed.
    ASSERT_TRUE(window->connectedToSensor()) << BoxTexts().join("; ").toStdString();
    tabs()->setCurrentIndex(3);
    ASSERT_TRUE(editor->isEnabled());
    EXPECT_EQ(controls->checkedStates(), QList<bool>({true, false, false, false, false, false, false}));
    // Connecting only reads; the stored text, including its mark, stays byte for byte the same.
    EXPECT_EQ(sensor.methods->State().formatDefinition,
              Bom + R"(<KLPXFormatString><format><procval/></format></KLPXFormatString>)")
        << "connecting changes nothing at the sensor";
    // Apply writes it encoded for the TCP/IP interface.
    controls->apply->click();
    // With the sensor's interface left at its default, Apply writes the mark plus a full document
    // with ASCII attributes for procval.
    EXPECT_EQ(sensor.methods->State().formatDefinition,
              Bom + R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<KLPXFormatString>
    <format>
        <procval width="10" fill="0" precision="3" displayformat="fixed" decimalseparator=","/>
    </format>
</KLPXFormatString>
)");

    // All boxes checked, start "star", stop "stop", separator ";" and intensity index 1 (BMP) must
    // give ExampleDocument exactly.
    controls->setAllChecked(true);
    TypeInto(controls->startString, "star");
    TypeInto(controls->stopString, "stop");
    TypeInto(controls->delimiter, ";");
    controls->intensity->setCurrentIndex(1);
    controls->apply->click();
    EXPECT_EQ(sensor.methods->State().formatDefinition, Bom + ExampleDocument);
    EXPECT_TRUE(dialogs.Messages().empty()) << BoxTexts().join("; ").toStdString();

    // What the sensor now holds comes back on the next connection.
    action("actionDisconnect")->trigger();
    EXPECT_FALSE(editor->isEnabled());
    // The reconnect reads back what was written, restoring boxes, picture choice and texts.
    action("actionConnect")->trigger();
    ASSERT_TRUE(window->connectedToSensor());
    EXPECT_EQ(controls->checkedStates(), QList<bool>(7, true));
    EXPECT_EQ(controls->intensity->currentIndex(), 1);
    EXPECT_EQ(controls->startString->text(), "star");
    EXPECT_EQ(sensor.methods->State().formatDefinition, Bom + ExampleDocument);
}

// The root is not the format root and is never closed, yet the elements before the document's end
// are still shown and no message box appears.
TEST_F(FormatTabInMainWindow, ADefinitionWithUnknownOrMissingElementsIsShownWithoutABox)
{
    ConfiguratorSim sensor(address, "3d");
    sensor.methods->UpdateState([](sensorsim::ProcessInterfaceState& s) {
        s.formatDefinition = Bom + R"(<other><x:roicnt/><roicnt/><widget kind="?"/><cartesian_z_image imageformat="")"
                                   R"(/><text type="stop">&amp;&lt;</text><roitop/>)";
    });
    Open(sensor);
    action("actionConnect")->trigger();
    ASSERT_TRUE(window->connectedToSensor());
    EXPECT_TRUE(editor->isEnabled());
    // Box 4 comes from roicnt. A lone roitop checks no coordinates box, and the unknown widget
    // element changes nothing.
    EXPECT_EQ(controls->checkedStates(), QList<bool>({false, false, false, false, true, false, false}));
    // An empty imageformat selects distance entry 5, as a missing one does.
    EXPECT_EQ(controls->distance->currentIndex(), 5);
    // The escaped stop text is shown unescaped.
    EXPECT_EQ(controls->stopString->text(), "&<");
    EXPECT_TRUE(dialogs.Messages().empty()) << BoxTexts().join("; ").toStdString();
}

// With interface 2 on the sensor, the intensity choice is disabled and the PNG picture is ignored.
// Apply writes only the ROI value, in binary, inside a roilist.
TEST_F(FormatTabInMainWindow, EtherNetIpSensorGetsBinaryValuesAndNoPictureChoice)
{
    ConfiguratorSim sensor(address, "3d");
    sensor.methods->UpdateState([](sensorsim::ProcessInterfaceState& s) {
        s.interfaceType = 2;
        s.formatDefinition = Bom + R"(<format><roiprocval/><text>PNG_GREY</text><grey_image imageformat="png"/></format>)";
    });
    Open(sensor);
    action("actionConnect")->trigger();
    ASSERT_TRUE(window->connectedToSensor());
    EXPECT_FALSE(controls->intensity->isEnabled());
    EXPECT_EQ(controls->intensity->currentIndex(), 0);
    tabs()->setCurrentIndex(3);
    controls->apply->click();
    EXPECT_EQ(sensor.methods->State().formatDefinition,
              Bom + R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<KLPXFormatString>
    <format>
        <roilist>
            <roiprocval binary="unsigned" size="4" scale="1"/>
        </roilist>
    </format>
</KLPXFormatString>
)");
}

// A refused type leaves the window unconnected and the tab disabled. The simulation records no
// call to the format setter, so nothing reached the sensor.
TEST_F(FormatTabInMainWindow, ARefusedSensorTypeLeavesTheTabDisabled)
{
    ConfiguratorSim sensor(address, "3d", "VQS520KL");
    Open(sensor);
    action("actionConnect")->trigger();
    EXPECT_FALSE(window->connectedToSensor());
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_EQ(sensor.sim.CallCount("QRVXMLsetKLPXFormatString"), 0);
}

// The menu's language actions are used by their object names as they stand. The typed start string
// and the box states must survive both switches.
TEST_F(FormatTabInMainWindow, TheLanguageMenuTranslatesTheTabAndKeepsItsTexts)
{
    ConfiguratorSim sensor(address, "3d");
    Open(sensor);
    action("actionConnect")->trigger();
    ASSERT_TRUE(window->connectedToSensor());
    TypeInto(controls->startString, "go");
    const QList<bool> boxes = controls->checkedStates();

    action("actionGerman")->trigger();
    ASSERT_TRUE(testsupport::WaitFor([&] { return controls->apply->text() == QStringLiteral("Anwenden"); }));
    EXPECT_EQ(editor->findChild<QGroupBox*>(QStringLiteral("groupBox_ObjDetails"))->title(),
              QStringLiteral("Objektdetails"));
    EXPECT_EQ(controls->cancel->text(), QStringLiteral("Abbruch"));
    EXPECT_EQ(controls->overallProcVal->text(), QStringLiteral("Gesamtprozesswert"));
    EXPECT_EQ(controls->startString->text(), QStringLiteral("go"));
    EXPECT_EQ(controls->checkedStates(), boxes);

    action("actionEnglisch")->trigger();
    ASSERT_TRUE(testsupport::WaitFor([&] { return controls->apply->text() == QStringLiteral("Apply"); }));
    EXPECT_EQ(controls->intensity->itemText(0), QStringLiteral("Deactivated"));
}
