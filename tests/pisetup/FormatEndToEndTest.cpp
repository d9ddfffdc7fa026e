// The output format editor against the simulated 3D sensor, wired to a real
// connection manager the way the main window wires them.

#include "ConfiguratorSim.h"
#include "FormatDocumentReader.h"
#include "FormatEditorProbe.h"
#include "FormatExampleDocument.h"
#include "LoopbackAddress.h"
#include "VXXDeviceConnectionManager.h"

#include <gtest/gtest.h>

using pisetuptest::ConfiguratorSim;
using pisetuptest::FormatEditorControls;
using pisetuptest::MainWindowStandIn;
using pisetuptest::TypeInto;

namespace {

// The UTF-8 byte-order mark; definitions at the sensor begin with it, and what the editor writes
// does too.
const std::string Bom = "\xEF\xBB\xBF";

// The editor's connections to the manager, in the main window's order.
void Wire(VXXDeviceConnectionManager& manager, FormatStringWidgetSimple& editor)
{
    using M = VXXDeviceConnectionManager;
    using E = FormatStringWidgetSimple;
    // Manager to editor carries the connection state and each definition read; editor to manager
    // carries a request to read the definition again and a definition to write.
    QObject::connect(&manager, &M::disconnected, &editor, &E::disconnected);
    QObject::connect(&manager, qOverload<QString&>(&M::updateKLPXFormatDefinition), &editor,
                     &E::klpxFormatDefinitionChange);
    QObject::connect(&manager, &M::connectionFault, &editor, &E::connectionFault);
    QObject::connect(&manager, &M::connected, &editor, &E::connected);
    QObject::connect(&editor, &E::updateKLPXFormatDefinition, &manager,
                     qOverload<>(&M::updateKLPXFormatDefinition));
    QObject::connect(&editor, &E::setKLPXFormat, &manager, &M::setKLPXFormat);
    // Settings read or written reach the editor too, which is how an interface switch makes it
    // re-encode the definition.
    QObject::connect(&manager, qOverload<KLPXSettings&>(&M::updateKLPXSettings), &editor, &E::klpxSettingsChange);
}

// Members are built in declaration order: the sensor and the manager exist before the editor, the
// window parents the editor, and controls comes last because it looks up the editor's children.
// The sensor's definition and interface type are set before the editor is wired, so the first read
// on Connect sees them.
struct EditorOnSensor {
    explicit EditorOnSensor(const std::string& definition, int interfaceType = 0)
    {
        sensor.methods->UpdateState([&](sensorsim::ProcessInterfaceState& s) {
            s.formatDefinition = definition;
            s.interfaceType = interfaceType;
        });
        Wire(manager, editor);
    }
    // Connects to the simulated sensor's loopback address and port; the editor reacts through the
    // wiring.
    void Connect() { manager.connect(sensor.address, sensor.Port()); }
    std::string SensorDefinition() const { return sensor.methods->State().formatDefinition; }
    // Keeps only calls whose name contains FormatString, in the order the sensor logged them.
    std::vector<std::string> FormatCalls() const
    {
        std::vector<std::string> calls;
        for (const std::string& call : sensor.Calls())
            if (call.find("FormatString") != std::string::npos)
                calls.push_back(call);
        return calls;
    }

    ConfiguratorSim sensor{testsupport::TestLoopbackAddress().toStdString(), "3d"};
    MainWindowStandIn window;
    VXXDeviceConnectionManager manager;
    FormatStringWidgetSimple editor{&window};
    FormatEditorControls controls{editor};
};

// A definition written elsewhere: another root, width 20, a PNG distance picture, and the stop
// text after the picture.
const std::string ForeignDefinition = Bom
    + R"(<?xml version="1.0" encoding="UTF-8"?><KLPXFormatDefinition><format>)"
      R"(<text type="start">S</text><procvalmax width="20"/><text type="delim">/</text>)"
      R"(<text>PNG_DIST</text><cartesian_z_image imageformat="png"/><text type="stop">Z</text>)"
      R"(</format></KLPXFormatDefinition>)";

} // namespace

TEST(FormatEditorOnSensor, ConnectShowsTheSensorsDefinitionAndApplyWritesItEncodedForTheInterface)
{
    EditorOnSensor f(ForeignDefinition);
    f.Connect();
    ASSERT_TRUE(f.manager.isConnected());
    EXPECT_TRUE(f.editor.isEnabled());
    // Connecting reads the definition twice and writes nothing.
    EXPECT_EQ(f.FormatCalls(), (std::vector<std::string>{"QRVXMLgetKLPXFormatString", "QRVXMLgetKLPXFormatString"}));
    EXPECT_EQ(f.SensorDefinition(), ForeignDefinition) << "connecting changes nothing at the sensor";
    // Apply writes the editor's own form of the same selection: KLPXFormatString root, standalone
    // declaration, width 10 with the ASCII attributes, and the stop text moved before the picture.
    f.controls.apply->click();

    const std::string expected = Bom
        + R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<KLPXFormatString>
    <format>
        <text type="start">S</text>
        <procvalmax width="10" fill="0" precision="3" displayformat="fixed" decimalseparator=","/>
        <text type="delim">/</text>
        <text type="stop">Z</text>
        <text>PNG_DIST</text>
        <cartesian_z_image imageformat="png"/>
    </format>
</KLPXFormatString>
)";
    EXPECT_EQ(f.SensorDefinition(), expected);
    EXPECT_EQ(f.controls.startString->text(), "S");
    EXPECT_EQ(f.controls.stopString->text(), "Z");
    EXPECT_EQ(f.controls.delimiter->text(), "/");
    // Only procvalmax, the third box, is checked; distance index 2 is the PNG picture.
    EXPECT_EQ(f.controls.checkedStates(), QList<bool>({false, false, true, false, false, false, false}));
    EXPECT_EQ(f.controls.distance->currentIndex(), 2);
    EXPECT_EQ(f.controls.intensity->currentIndex(), 0);
}

TEST(FormatEditorOnSensor, ChosenValuesAndPicturesReachTheSensorAndComeBackOnCancel)
{
    // An empty definition: nothing is checked, yet the editor is enabled.
    EditorOnSensor f("");
    f.Connect();
    ASSERT_TRUE(f.editor.isEnabled());
    EXPECT_EQ(f.controls.checkedStates(), QList<bool>(7, false));

    f.controls.setAllChecked(true);
    TypeInto(f.controls.startString, "star");
    TypeInto(f.controls.stopString, "stop");
    TypeInto(f.controls.delimiter, ";");
    f.controls.intensity->setCurrentIndex(1);
    f.controls.apply->click();
    // All seven boxes, the three typed texts and intensity 1 write exactly the example document
    // behind the mark.
    EXPECT_EQ(f.SensorDefinition(), Bom + pisetuptest::ExampleDocument);

    // Another client changes the sensor's definition; Cancel shows it.
    f.controls.overallProcVal->click();
    f.sensor.methods->UpdateState([](sensorsim::ProcessInterfaceState& s) {
        s.formatDefinition = Bom + R"(<r><format><roicnt/><grey_image/></format></r>)";
    });
    f.controls.cancel->click();
    // Only roicnt, the fifth box, is checked; a grey_image without imageformat shows as float.
    EXPECT_EQ(f.controls.checkedStates(), QList<bool>({false, false, false, false, true, false, false}));
    EXPECT_EQ(f.controls.intensity->currentText(), "RAW format float32 (BIN)");
    EXPECT_EQ(f.controls.startString->text(), "");
}

TEST(FormatEditorOnSensor, EtherNetIpWritesBinaryValuesAndDropsThePictures)
{
    EditorOnSensor f(ForeignDefinition, 2);
    f.Connect();
    EXPECT_EQ(f.SensorDefinition(), ForeignDefinition);
    f.controls.apply->click();
    const std::string written = f.SensorDefinition();
    // rfind from position 0 tests that the written text starts with the mark.
    EXPECT_EQ(written.rfind(Bom, 0), 0u);
    EXPECT_NE(written.find(R"(<procvalmax binary="unsigned" size="4" scale="1"/>)"), std::string::npos);
    // No text contains image: both picture elements and the PNG marker text are gone, and the
    // distance box is disabled at index 0.
    EXPECT_EQ(written.find("image"), std::string::npos);
    EXPECT_EQ(written.find("PNG_DIST"), std::string::npos);
    EXPECT_FALSE(f.controls.distance->isEnabled());
    EXPECT_EQ(f.controls.distance->currentIndex(), 0);
    EXPECT_TRUE(f.editor.isEnabled());
}

TEST(FormatEditorOnSensor, ADefinitionWithUnknownOrMissingElementsIsShown)
{
    // Unknown elements, an unclosed one and an unknown imageformat; the mark alone; nothing; and
    // text that is no XML. Each connects and enables the editor.
    const QList<std::string> definitions{
        Bom + R"(<sensor><gadget a="1"/><roicnt/><roiright/><grey_image imageformat="tiff"/><unclosed>)",
        Bom,
        "",
        Bom + "garbage \x01 & <",
    };
    for (const std::string& definition : definitions) {
        EditorOnSensor f(definition);
        f.Connect();
        ASSERT_TRUE(f.manager.isConnected());
        EXPECT_TRUE(f.editor.isEnabled());
        // Only the first definition holds values: roicnt checks its box and tiff shows as
        // intensity index 5, while the lone roiright leaves roiId unchecked.
        const bool hasValues = definition.find("roicnt") != std::string::npos;
        EXPECT_EQ(f.controls.amountOfRois->isChecked(), hasValues);
        EXPECT_FALSE(f.controls.roiId->isChecked());
        EXPECT_EQ(f.controls.intensity->currentIndex(), hasValues ? 5 : 0);
        EXPECT_EQ(f.SensorDefinition(), definition) << "shown, not written back";
        // Disconnecting disables the editor; each definition gets a fresh fixture.
        f.manager.disconnect();
        EXPECT_FALSE(f.editor.isEnabled());
    }
}

TEST(FormatEditorOnSensor, AFailedReadDisablesTheEditorAndWritesNothing)
{
    EditorOnSensor f(ForeignDefinition);
    // Scripts status 1 as the sensor's answer to the get call.
    f.sensor.methods->ScriptStatus("QRVXMLgetKLPXFormatString", 1);
    f.Connect();
    EXPECT_FALSE(f.editor.isEnabled());
    EXPECT_EQ(f.SensorDefinition(), ForeignDefinition);
    for (const std::string& call : f.FormatCalls())
        EXPECT_NE(call, "QRVXMLsetKLPXFormatString");
}

namespace {
// What the editor cannot show: a TAB separator and "." decimals, with CR LF
// line ends.
const std::string TabSeparatedDefinition = Bom
    + "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n<KLPXFormatString>\r\n    <format>\r\n"
      "        <procval width=\"10\" fill=\"0\" precision=\"3\" displayformat=\"fixed\" decimalseparator=\".\"/>\r\n"
      "        <text type=\"delim\">\t</text>\r\n"
      "        <roicnt width=\"3\" fill=\"0\" precision=\"3\" displayformat=\"fixed\" decimalseparator=\".\"/>\r\n"
      "        <text type=\"delim\">\t</text>\r\n    </format>\r\n</KLPXFormatString>\r\n";
} // namespace

TEST(FormatEditorOnSensor, OnlyAnAcceptedInterfaceSwitchRewritesTheDefinitionAndKeepsWhatTheEditorCannotShow)
{
    EditorOnSensor f(TabSeparatedDefinition);
    // Captures the settings the manager reports, so the test can change one field and send them
    // back like another tab's Apply.
    KLPXSettings settings;
    QObject::connect(&f.manager, qOverload<KLPXSettings&>(&VXXDeviceConnectionManager::updateKLPXSettings),
                     [&](KLPXSettings& s) { settings = s; });
    f.Connect();
    ASSERT_TRUE(f.manager.isConnected());
    EXPECT_EQ(f.SensorDefinition(), TabSeparatedDefinition);

    // Another tab's Apply without an interface change: the echo writes nothing.
    settings.tcpPort = 50123;
    // Only the port changes: the sensor takes it, and the definition with its CR LF line ends
    // stays byte for byte.
    f.manager.setKLPXSettings(settings);
    EXPECT_EQ(f.sensor.methods->State().tcpPort, 50123);
    EXPECT_EQ(f.SensorDefinition(), TabSeparatedDefinition) << "byte for byte";

    // TCP/IP -> EtherNet/IP: re-encoded binary, the TAB kept.
    settings.interfaceType = 2;
    // Interface 2 re-encodes the values in binary yet keeps the TAB separator the editor cannot
    // show.
    f.manager.setKLPXSettings(settings);
    const std::string binary = f.SensorDefinition();
    EXPECT_NE(binary.find(R"(<procval binary="unsigned" size="4" scale="1"/>)"), std::string::npos) << binary;
    EXPECT_NE(binary.find("<text type=\"delim\">\t</text>"), std::string::npos) << binary;

    // And back: ASCII again, with the TAB and the sensor's "." decimals.
    settings.interfaceType = 0;
    // Interface 0 again: ASCII attributes with the sensor's . decimal separator, not the editor's
    // , default, and the TAB still there.
    f.manager.setKLPXSettings(settings);
    const std::string ascii = f.SensorDefinition();
    EXPECT_NE(ascii.find(R"(<procval width="10" fill="0" precision="3" displayformat="fixed" decimalseparator="."/>)"),
              std::string::npos)
        << ascii;
    EXPECT_NE(ascii.find("<text type=\"delim\">\t</text>"), std::string::npos) << ascii;
    EXPECT_EQ(ascii.find("decimalseparator=\",\""), std::string::npos) << ascii;

    // A separator the user types replaces the TAB.
    TypeInto(f.controls.delimiter, ";");
    f.controls.apply->click();
    EXPECT_NE(f.SensorDefinition().find("<text type=\"delim\">;</text>"), std::string::npos);
}

// A stop string of CR LF, which the editor cannot show, comes through the
// re-encoding of an interface switch whole: read back, it is CR LF still.
TEST(FormatEditorOnSensor, ACarriageReturnLineFeedStopStringSurvivesAnInterfaceSwitch)
{
    // CR LF given as character references; each switch writes it as &#xd; followed by a raw LF,
    // which reads back as CR LF.
    const std::string definition = Bom
        + R"(<?xml version="1.0" encoding="UTF-8"?><KLPXFormatString><format>)"
          R"(<roicnt width="3"/><text type="stop">&#13;&#10;</text></format></KLPXFormatString>)";
    EditorOnSensor f(definition);
    KLPXSettings settings;
    QObject::connect(&f.manager, qOverload<KLPXSettings&>(&VXXDeviceConnectionManager::updateKLPXSettings),
                     [&](KLPXSettings& s) { settings = s; });
    f.Connect();
    ASSERT_TRUE(f.manager.isConnected());

    // Interface 2 and then 0, each switch a rewrite of the definition.
    for (int interfaceType : {2, 0}) {
        SCOPED_TRACE(interfaceType);
        settings.interfaceType = interfaceType;
        f.manager.setKLPXSettings(settings);
        const std::string written = f.SensorDefinition();
        EXPECT_NE(written.find("<text type=\"stop\">&#xd;\n</text>"), std::string::npos) << written;
        using namespace pisetup::format;
        EXPECT_EQ(readFormatSelection(FormatDocument::parse(QString::fromStdString(written)), false).stopString,
                  QStringLiteral("\r\n"));
    }
}
