// The output format editor on its own: its controls driven by object name,
// its signals answered the way the connection manager answers them.

#include "FormatEditorProbe.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

using pisetuptest::FormatEditorControls;
using pisetuptest::MainWindowStandIn;
using pisetuptest::TypeInto;

namespace {

// Builds a settings record that sets only the interface number and the active flag, with every
// other field left at its default. Across these tests, 0 and 1 give ASCII values with pictures,
// and 2 gives binary values with no picture choice.
KLPXSettings Record(int interfaceType, bool active)
{
    KLPXSettings settings;
    settings.interfaceType = interfaceType;
    settings.active = active;
    return settings;
}

// The editor on a stand-in main window, with what it emits recorded. When
// `sensorDefinition` is set, a read request is answered with it, as the
// connection manager does; a written text is echoed back likewise.
struct EditorFixture {
    // A read request is answered only when sensorDefinition holds a value. Leaving it empty is how
    // a failed read is played, as in AFailedReadWritesNothing. Each write is recorded and then fed
    // straight back as the new definition, so the controls end up showing exactly what was
    // written.
    EditorFixture()
    {
        QObject::connect(&editor, &FormatStringWidgetSimple::updateKLPXFormatDefinition, [this] {
            ++readRequests;
            if (sensorDefinition) {
                // The slot gets a local copy, so sensorDefinition itself is never handed over and
                // stays the same for later read requests.
                QString text = *sensorDefinition;
                editor.klpxFormatDefinitionChange(text);
            }
        });
        // The lambda takes a non-const QString reference to match the signal's parameter; the
        // recorded copy is stored before the text is echoed back.
        QObject::connect(&editor, &FormatStringWidgetSimple::setKLPXFormat, [this](QString& text) {
            written << text;
            editor.klpxFormatDefinitionChange(text);
        });
    }
    // "VQS510KL" is one of the types the enabling cases accept; "4070" is passed through as the
    // second argument.
    void Connect(const QString& type = "VQS510KL") { editor.connected(type, "4070"); }
    void Deliver(KLPXSettings settings) { editor.klpxSettingsChange(settings); }

    // Members are built in declaration order. The window must exist before the editor that takes
    // it as parent, and the editor before the controls built from it.
    MainWindowStandIn window;
    FormatStringWidgetSimple editor{&window};
    FormatEditorControls controls{editor};
    // Empty means read requests get no answer.
    std::optional<QString> sensorDefinition;
    int readRequests = 0;
    QStringList written;
};

// checkedStates() yields seven entries. By the tests below, they are: overall value, min, max,
// index 3, ROI count, ROI value and the four ROI coordinates.
const QList<bool> AllChecked(7, true);
const QList<bool> NoneChecked(7, false);

// Start "go", one overall process value, separator ":", a PNG intensity picture and a JPG distance
// picture. The editor shows these pictures as intensity index 2 and distance index 3.
const QString WithPictures = R"(<KLPXFormatString><format><text type="start">go</text><procval/>)"
                             R"(<text type="delim">:</text><text>PNG_GREY</text><grey_image imageformat="png"/>)"
                             R"(<text>JPG_DIST</text><cartesian_z_image imageformat="jpg"/></format></KLPXFormatString>)";

} // namespace

// Before any connection, the editor is disabled and shows its template. All boxes are checked,
// both picture choices are "Deactivated", the texts are empty, and no read has been asked for. The
// single "X" mask limits the separator to one character.
TEST(FormatEditor, StartsDisabledShowingTheTemplate)
{
    EditorFixture f;
    EXPECT_FALSE(f.editor.isEnabled());
    EXPECT_EQ(f.controls.checkedStates(), AllChecked);
    EXPECT_EQ(f.controls.intensity->currentText(), "Deactivated");
    EXPECT_EQ(f.controls.distance->currentText(), "Deactivated");
    EXPECT_EQ(f.controls.intensity->count(), 6);
    EXPECT_EQ(f.controls.distance->itemText(5), "RAW format float32 (BIN)");
    EXPECT_EQ(f.controls.startString->text(), "");
    EXPECT_EQ(f.controls.stopString->text(), "");
    EXPECT_EQ(f.controls.delimiter->text(), "");
    EXPECT_EQ(f.controls.startString->maxLength(), 96);
    EXPECT_EQ(f.controls.delimiter->inputMask(), "X");
    EXPECT_FALSE(f.controls.help->isEnabled());
    EXPECT_EQ(f.readRequests, 0);
}

TEST(FormatEditor, HelpButtonReachesTheMainWindow)
{
    EditorFixture f;
    // The button's pressed signal is invoked by name. The test passes only if the button is wired
    // through to the main window's help slot.
    QMetaObject::invokeMethod(f.controls.help, "pressed");
    EXPECT_EQ(f.window.helpRequests, 1);
}

// enabledAfterConnect depends on the sensor type alone; picturesSelectable depends on the
// interface number in the record.
struct EnablingCase {
    const char* name;
    QString type;
    bool enabledAfterConnect;
    int interfaceType;
    bool active;
    bool picturesSelectable;
};

// Makes gtest print the case name in failure messages instead of the raw struct bytes.
void PrintTo(const EnablingCase& c, std::ostream* out)
{
    *out << c.name;
}

class FormatEditorEnabling : public ::testing::TestWithParam<EnablingCase> {};

// One sequence per case: connect, receive a record, disconnect, then reconnect and receive a
// connection fault.
TEST_P(FormatEditorEnabling, FollowsTheSensorTypeThenTheSettingsRecord)
{
    const EnablingCase& c = GetParam();
    EditorFixture f;
    f.sensorDefinition = WithPictures;
    f.Connect(c.type);
    EXPECT_EQ(f.editor.isEnabled(), c.enabledAfterConnect);

    f.Deliver(Record(c.interfaceType, c.active));
    // A type that connected refused stays refused: the 2D family's format
    // write succeeds without any call, so an enabled editor's Apply would
    // report a success that never happened.
    EXPECT_EQ(f.editor.isEnabled(), c.active && c.enabledAfterConnect);
    EXPECT_EQ(f.controls.intensity->isEnabledTo(&f.editor), c.picturesSelectable);
    EXPECT_EQ(f.controls.distance->isEnabledTo(&f.editor), c.picturesSelectable);
    // With pictures selectable, WithPictures shows as PNG (2) and JPG (3). Interface 2 drops both
    // choices back to index 0.
    EXPECT_EQ(f.controls.intensity->currentIndex(), c.picturesSelectable ? 2 : 0);
    EXPECT_EQ(f.controls.distance->currentIndex(), c.picturesSelectable ? 3 : 0);

    // A disconnection and a connection fault each leave the editor disabled, even when the type
    // was accepted.
    f.editor.disconnected();
    EXPECT_FALSE(f.editor.isEnabled());
    f.Connect(c.type);
    f.editor.connectionFault("[700] Error while reading the process interface format definition");
    EXPECT_FALSE(f.editor.isEnabled());
}

// "VQS510" and "VQS510KL" are accepted. "VQS520KL", "VPT7xx", the lower-case "vqs510kl" and the
// five-character "VQS51" are refused. A refused type stays disabled even after an active record.
INSTANTIATE_TEST_SUITE_P(
    SensorTypesAndInterfaces, FormatEditorEnabling,
    ::testing::Values(EnablingCase{"TcpActive", "VQS510KL", true, 0, true, true},
                      EnablingCase{"EtherNetIpActive", "VQS510KL", true, 2, true, false},
                      EnablingCase{"TcpInactive", "VQS510KL", true, 0, false, true},
                      EnablingCase{"EtherNetIpInactive", "VQS510", true, 2, false, false},
                      EnablingCase{"OtherInterfaceNumberIsAscii", "VQS510KL", true, 1, true, true},
                      EnablingCase{"OtherThreeDTypeThenActiveRecord", "VQS520KL", false, 0, true, true},
                      EnablingCase{"TwoDimensionalSensorActiveRecord", "VPT7xx", false, 0, true, true},
                      EnablingCase{"TypeInLowerCase", "vqs510kl", false, 0, false, true},
                      EnablingCase{"TypeShorterThanSix", "VQS51", false, 0, false, true},
                      EnablingCase{"TwoDimensionalSensor", "VPT7xx", false, 2, false, false}),
    [](const ::testing::TestParamInfo<EnablingCase>& info) { return std::string(info.param.name); });

// The first record of a connection reads once and only shows the result. Apply then writes it with
// ASCII attributes. A later record with interface 2 rewrites the same definition on its own.
TEST(FormatEditor, SettingsRecordReadsShowsAndWritesBackTheDefinitionForItsInterface)
{
    EditorFixture f;
    f.Connect();
    f.sensorDefinition = WithPictures;
    f.Deliver(Record(0, true));
    EXPECT_EQ(f.readRequests, 1);
    EXPECT_TRUE(f.written.isEmpty()) << "the first record of a connection only shows the definition";
    f.controls.apply->click();
    ASSERT_EQ(f.written.size(), 1);
    EXPECT_TRUE(f.written[0].contains(R"(<procval width="10" fill="0" precision="3" displayformat="fixed" )"
                                      R"(decimalseparator=","/>)"));
    EXPECT_TRUE(f.written[0].contains(R"(<grey_image imageformat="png"/>)"));
    EXPECT_TRUE(f.written[0].contains(R"(<cartesian_z_image imageformat="jpg"/>)"));
    EXPECT_EQ(f.controls.startString->text(), "go");
    EXPECT_EQ(f.controls.delimiter->text(), ":");
    // Only the first box is checked, since the definition holds only procval.
    EXPECT_EQ(f.controls.checkedStates(), QList<bool>({true, false, false, false, false, false, false}));

    // A switch to EtherNet/IP: the same definition goes back binary and without pictures.
    f.Deliver(Record(2, true));
    // The second record wrote by itself, without Apply, because its interface number differs.
    ASSERT_EQ(f.written.size(), 2);
    // Binary encoding uses unsigned, size 4, scale 1. Both picture elements and their marker texts
    // are dropped, and the intensity choice falls back to index 0.
    EXPECT_TRUE(f.written[1].contains(R"(<procval binary="unsigned" size="4" scale="1"/>)"));
    EXPECT_FALSE(f.written[1].contains("image"));
    EXPECT_FALSE(f.written[1].contains("PNG_GREY"));
    EXPECT_EQ(f.controls.intensity->currentIndex(), 0);
}

// No answer to the read means nothing is shown and nothing is written, so every box keeps the
// template's checked state.
TEST(FormatEditor, AFailedReadWritesNothing)
{
    EditorFixture f;
    f.Connect();
    f.Deliver(Record(0, true));
    EXPECT_EQ(f.readRequests, 1);
    EXPECT_TRUE(f.written.isEmpty());
    EXPECT_EQ(f.controls.checkedStates(), AllChecked);
}

TEST(FormatEditor, ApplyBuildsTheDocumentFromTheControls)
{
    EditorFixture f;
    f.Connect();
    f.Deliver(Record(0, true));
    // Unchecks min, max and ROI value, which leaves boxes 0, 3, 4 and 6.
    f.controls.overallMinProcVal->click();
    f.controls.overallMaxProcVal->click();
    f.controls.roiProcVal->click();
    // The start string holds XML special characters, which must come out escaped as
    // &lt;S&amp;&gt;.
    TypeInto(f.controls.startString, "<S&>");
    TypeInto(f.controls.stopString, "E");
    TypeInto(f.controls.delimiter, "#");
    // Index 4 writes CSV with the marker "CSV_GREY"; distance index 1 writes BMP with "BMP_DIST".
    f.controls.intensity->setCurrentIndex(4);
    f.controls.distance->setCurrentIndex(1);
    f.controls.apply->click();

    ASSERT_EQ(f.written.size(), 1);
    const QString ascii10 = R"(width="10" fill="0" precision="3" displayformat="fixed" decimalseparator=",")";
    const QString ascii3 = R"(width="3" fill="0" precision="3" displayformat="fixed" decimalseparator=",")";
    // Each element is indented four spaces per level, and each value shown outside the ROI list is
    // followed by the separator. The four coordinates follow one another with no separator between
    // them, and a single separator closes the list. Each picture element is preceded by its marker
    // text.
    const QStringList lines{
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>)",
        "<KLPXFormatString>",
        "    <format>",
        R"(        <text type="start">&lt;S&amp;&gt;</text>)",
        "        <procval " + ascii10 + "/>",
        R"(        <text type="delim">#</text>)",
        "        <config_id " + ascii3 + "/>",
        R"(        <text type="delim">#</text>)",
        "        <roicnt " + ascii3 + "/>",
        R"(        <text type="delim">#</text>)",
        "        <roilist>",
        R"(            <roileft width="2" fill="0"/>)",
        R"(            <roiright width="2" fill="0"/>)",
        R"(            <roitop width="2" fill="0"/>)",
        R"(            <roibottom width="2" fill="0"/>)",
        R"(            <text type="delim">#</text>)",
        "        </roilist>",
        R"(        <text type="stop">E</text>)",
        "        <text>CSV_GREY</text>",
        R"(        <grey_image imageformat="csv"/>)",
        "        <text>BMP_DIST</text>",
        R"(        <cartesian_z_image imageformat="bmp"/>)",
        "    </format>",
        "</KLPXFormatString>",
    };
    // The comparison is exact, including the final newline after the root's closing tag.
    EXPECT_EQ(f.written[0], lines.join('\n') + '\n');
    // The echo of the write shows exactly what was written.
    EXPECT_EQ(f.controls.startString->text(), "<S&>");
    EXPECT_EQ(f.controls.checkedStates(), QList<bool>({true, false, false, true, true, false, true}));
    EXPECT_EQ(f.controls.intensity->currentIndex(), 4);
    EXPECT_EQ(f.controls.distance->currentIndex(), 1);
}

// With every box unchecked and all texts empty, no child elements are produced and the format
// collapses to a self-closing element.
TEST(FormatEditor, NothingSelectedWritesAnEmptyFormat)
{
    EditorFixture f;
    f.Connect();
    f.Deliver(Record(0, true));
    f.controls.setAllChecked(false);
    TypeInto(f.controls.startString, "");
    TypeInto(f.controls.stopString, "");
    TypeInto(f.controls.delimiter, "");
    f.controls.apply->click();
    ASSERT_EQ(f.written.size(), 1);
    EXPECT_EQ(f.written[0], "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n<KLPXFormatString>\n"
                            "    <format/>\n</KLPXFormatString>\n");
}

// Without a record, there is no interface to choose attributes from, so each element is written
// bare.
TEST(FormatEditor, ApplyBeforeAnySettingsRecordWritesNoAttributes)
{
    EditorFixture f;
    f.Connect();
    f.controls.apply->click();
    ASSERT_EQ(f.written.size(), 1);
    EXPECT_TRUE(f.written[0].contains("        <procval/>\n"));
    EXPECT_TRUE(f.written[0].contains("        <config_id/>\n"));
    EXPECT_TRUE(f.written[0].contains("            <roibottom/>\n"));
}

// Documents are delivered directly, without a read request. Empty and malformed documents clear
// every box. Three of the four coordinates check nothing. "tiff" and a missing imageformat select
// entry 5, and unknown elements are skipped.
TEST(FormatEditor, ReadDocumentsAreShownWithoutMessages)
{
    struct Case {
        QString document;
        QList<bool> boxes;
        int intensity;
        int distance;
    };
    const QList<Case> cases{
        {"", NoneChecked, 0, 0},
        {"<<not xml", NoneChecked, 0, 0},
        {R"(<r><roileft/><roitop/><roiright/><grey_image imageformat="tiff"/></r>)", NoneChecked, 5, 0},
        {R"(<r><roiprocval/><roicnt/><cartesian_z_image/><unknown/></r>)",
         {false, false, false, false, true, true, false}, 0, 5},
    };
    EditorFixture f;
    f.Connect();
    // One editor serves all cases, so each document must fully replace the previous one's state;
    // case 3's intensity 5 returns to 0 in case 4.
    for (const Case& c : cases) {
        QString text = c.document;
        f.editor.klpxFormatDefinitionChange(text);
        EXPECT_EQ(f.controls.checkedStates(), c.boxes) << c.document.toStdString();
        EXPECT_EQ(f.controls.intensity->currentIndex(), c.intensity) << c.document.toStdString();
        EXPECT_EQ(f.controls.distance->currentIndex(), c.distance) << c.document.toStdString();
    }
    // Incomplete coordinates are not written back either.
    f.Deliver(Record(0, true));
    // A lone roileft checks no coordinates box, so Apply leaves the coordinates out while keeping
    // procval.
    QString partial = R"(<r><roileft/><procval/></r>)";
    f.editor.klpxFormatDefinitionChange(partial);
    f.controls.apply->click();
    ASSERT_FALSE(f.written.isEmpty());
    EXPECT_FALSE(f.written.last().contains("roileft"));
    EXPECT_TRUE(f.written.last().contains("procval"));
}

// Cancel discards edits by asking for a read; the answer is shown and nothing is written.
TEST(FormatEditor, CancelAsksForTheSensorsDefinition)
{
    EditorFixture f;
    f.Connect();
    f.sensorDefinition = WithPictures;
    f.controls.cancel->click();
    EXPECT_EQ(f.readRequests, 1);
    EXPECT_TRUE(f.written.isEmpty());
    EXPECT_EQ(f.controls.startString->text(), "go");
    EXPECT_EQ(f.controls.intensity->currentIndex(), 2);
}

TEST(FormatEditor, ALanguageSwitchChangesTheTextsAndKeepsEveryEntry)
{
    EditorFixture f;
    f.Connect();
    f.Deliver(Record(0, true));
    QString definition = WithPictures;
    f.editor.klpxFormatDefinitionChange(definition);
    const QList<bool> boxes = f.controls.checkedStates();
    const QStringList texts{f.controls.startString->text(), f.controls.stopString->text(),
                            f.controls.delimiter->text()};
    const QList<int> pictures{f.controls.intensity->currentIndex(), f.controls.distance->currentIndex()};
    // Without pictures in the document, the check that the language switch keeps them would prove
    // nothing.
    ASSERT_NE(pictures, (QList<int>{0, 0})) << "the document holds pictures";

    QTranslator german;
    ASSERT_TRUE(german.load(":/lang/i18n/piconf_de_DE.qm"));
    // installTranslator posts a LanguageChange event, so the texts change only once the event loop
    // runs; WaitFor polls until they do.
    QCoreApplication::installTranslator(&german);
    EXPECT_TRUE(testsupport::WaitFor([&] { return f.controls.apply->text() == "Anwenden"; }));
    EXPECT_EQ(f.editor.findChild<QGroupBox*>("groupBox")->title(), "Einstellungen");
    EXPECT_EQ(f.controls.roiId->text(), "Bildbereich-Position");
    EXPECT_EQ(f.controls.intensity->itemText(0), "Deaktiviert");
    EXPECT_EQ(f.controls.intensity->itemText(1), "Windows Bitmap (BMP)");
    EXPECT_EQ((QStringList{f.controls.startString->text(), f.controls.stopString->text(),
                           f.controls.delimiter->text()}),
              texts);
    EXPECT_EQ((QList<int>{f.controls.intensity->currentIndex(), f.controls.distance->currentIndex()}), pictures);
    EXPECT_EQ(f.controls.checkedStates(), boxes);

    f.controls.apply->click();
    ASSERT_EQ(f.written.size(), 1);
    // The start string typed before the switch is written unchanged, so the switch did not reset
    // the entry.
    EXPECT_TRUE(f.written[0].contains(QStringLiteral(R"(<text type="start">%1</text>)").arg(texts[0])));
    EXPECT_TRUE(f.written[0].contains(R"(<grey_image imageformat="png"/>)"));

    // The translator is application-wide, so it is removed and English is awaited before the test
    // ends.
    QCoreApplication::removeTranslator(&german);
    EXPECT_TRUE(testsupport::WaitFor([&] { return f.controls.apply->text() == "Apply"; }));
}

// Whether the click lands before or after the single character, or into an empty field, typing one
// character leaves only that character.
TEST(FormatEditor, TypingAfterAClickIntoTheSeparatorReplacesIt)
{
    const struct {
        const char* name;
        const char* before;
        double across; // where the click lands, as a share of the field's width
    } cases[] = {
        {"right half of a full field", ";", 0.9}, {"left half of a full field", ";", 0.1},
        {"right half of an empty field", "", 0.9}, {"left half of an empty field", "", 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        // The window is shown so the field has its laid-out size and receives the synthetic mouse
        // and key events.
        f.window.show();
        f.Connect();
        QLineEdit* field = f.controls.delimiter;
        field->setText(QString::fromLatin1(c.before));
        // y is the vertical middle. With one character, 0.9 places the cursor after it and 0.1
        // before it.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(int(field->width() * c.across), field->height() / 2));
        QTest::keyClicks(field, QStringLiteral("|"));
        EXPECT_EQ(field->text(), QStringLiteral("|"));
    }
}
