// The configurator's language switch while online, as a user meets it: it
// changes texts and nothing else. What the user entered on every tab, and
// what the tabs show of the sensor, is still there afterwards and is what an
// Apply writes; losing the sensor with edits pending asks nothing; the status
// bar and the boxes of a refused write show their whole texts in both
// languages.

#include "ConfiguratorSim.h"
#include "EthIPParameterWidget.h"
#include "EthIpTestSupport.h"
#include "FormatEditorProbe.h"
#include "IpSettings.h"
#include "KLPXSettingsWidget.h"
#include "LoopbackAddress.h"
#include "MainWidget.h"
#include "PisetupWindowFixture.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace pisetuptest;
using testsupport::WaitFor;

namespace {

// What the four tabs and the connection entry show.
struct Shown {
    // Texts are kept as shown and combo boxes by index. The order of the fields is the order of
    // the brace list built in Now.
    QString xmlRpcPort;
    QString address;
    int protocolIndex;
    int interfaceIndex;
    QString tcpPort;
    QString assemblyTotal;
    QString startString;
    QString stopString;
    QString delimiter;
    int intensityFormat;
    int distanceFormat;

    bool operator==(const Shown& o) const
    {
        return xmlRpcPort == o.xmlRpcPort && address == o.address && protocolIndex == o.protocolIndex
            && interfaceIndex == o.interfaceIndex && tcpPort == o.tcpPort && assemblyTotal == o.assemblyTotal
            && startString == o.startString && stopString == o.stopString && delimiter == o.delimiter
            && intensityFormat == o.intensityFormat && distanceFormat == o.distanceFormat;
    }
};

// gtest finds this function through the argument type and uses it to print a Shown when an
// equality check fails.
void PrintTo(const Shown& s, std::ostream* out)
{
    *out << "{port " << s.xmlRpcPort.toStdString() << ", address " << s.address.toStdString() << ", version "
         << s.protocolIndex << ", interface " << s.interfaceIndex << ", tcp " << s.tcpPort.toStdString()
         << ", total " << s.assemblyTotal.toStdString() << ", start " << s.startString.toStdString() << ", stop "
         << s.stopString.toStdString() << ", delimiter " << s.delimiter.toStdString() << ", pictures "
         << s.intensityFormat << "/" << s.distanceFormat << "}";
}

// Measures the text unwrapped in the label's own font. A label narrower than that advance cuts the
// text.
bool ShowsWholeText(const QLabel* label)
{
    return label->width() >= label->fontMetrics().horizontalAdvance(label->text());
}

// A box's text, wrapped as the box lays it out, lies whole inside its label.
::testing::AssertionResult BoxShowsWholeText(const QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return ::testing::AssertionFailure() << "no text label";
    const QRect area = label->contentsRect();
    // Wraps the text inside the label's content width, using its alignment plus word wrap. A
    // result wider or taller than the area means lines are cut off.
    const QRect needed = label->fontMetrics().boundingRect(area, int(label->alignment()) | Qt::TextWordWrap,
                                                          label->text());
    if (needed.width() > area.width() || needed.height() > area.height())
        return ::testing::AssertionFailure() << label->text().toStdString() << ": " << needed.width() << " x "
                                             << needed.height() << " in " << area.width() << " x " << area.height();
    return ::testing::AssertionSuccess();
}

// The state picture lies whole inside the status bar, clear of the size grip
// and of the state text, which shows whole too.
::testing::AssertionResult StatePictureFits(QMainWindow& window)
{
    QStatusBar* bar = window.statusBar();
    auto* picture = bar->findChild<QLabel*>(QStringLiteral("statePixmapLabel"));
    auto* state = bar->findChild<QLabel*>(QStringLiteral("stateLabel"));
    // Both rects are mapped into bar coordinates so they can be tested against the bar, the size
    // grip and each other.
    const QRect pictureInBar(picture->mapTo(bar, QPoint()), picture->size());
    const QRect stateInBar(state->mapTo(bar, QPoint()), state->size());
    // A label's indent applies to text only.
    const int needed = picture->pixmap().width() + 2 * picture->margin();
    const int stateText = QFontMetrics(state->font()).horizontalAdvance(state->text());
    if (picture->width() < needed)
        return ::testing::AssertionFailure() << "picture field " << picture->width() << " for " << needed;
    if (!bar->rect().contains(pictureInBar))
        return ::testing::AssertionFailure() << "picture field ends at " << pictureInBar.right() << " of "
                                             << bar->rect().right();
    auto* grip = bar->findChild<QSizeGrip*>();
    // A hidden grip takes no room, so only a visible grip that overlaps the picture fails the
    // check.
    if (grip && grip->isVisible() && grip->geometry().intersects(pictureInBar))
        return ::testing::AssertionFailure() << "under the size grip";
    if (state->width() < stateText)
        return ::testing::AssertionFailure() << "state field " << state->width() << " for " << stateText;
    if (stateInBar.intersects(pictureInBar))
        return ::testing::AssertionFailure() << "state text over the picture";
    return ::testing::AssertionSuccess();
}

} // namespace

class LanguageSwitchTest : public WindowTest {
protected:
    // Each test gets a new simulated 3D sensor on loopback, a window opened on it but not
    // connected, and the format tab's controls looked up once.
    void SetUp() override
    {
        WindowTest::SetUp();
        sensor = std::make_unique<ConfiguratorSim>(testsupport::TestLoopbackAddress().toStdString(), "3d");
        window = OpenWindowOn(*sensor);
        format = std::make_unique<FormatEditorControls>(*window->findChild<FormatStringWidgetSimple*>());
    }
    void Connect()
    {
        action("actionConnect")->trigger();
        // Expects the connect to have completed by the time trigger returns; otherwise the texts
        // of any boxes are printed.
        ASSERT_TRUE(window->connectedToSensor()) << BoxTexts().join("; ").toStdString();
    }
    void SwitchTo(const char* languageAction, const char* firstTabText)
    {
        action(languageAction)->trigger();
        // The switch is confirmed by the first tab's text, polled because the retranslation may
        // arrive after trigger returns.
        ASSERT_TRUE(WaitFor([&] { return tabs()->tabText(0) == QLatin1String(firstTabText); }));
    }
    Shown Now()
    {
        return {ipTab()->lineEditXmlRpcPort->text(), ipTab()->ip(),      klpxTab()->comboBox_2->currentIndex(),
                klpxTab()->comboBox->currentIndex(),  klpxTab()->lineEditTcpPort->text(),
                ethIpTab()->lineEditAssemblySize->text(), format->startString->text(), format->stopString->text(),
                format->delimiter->text(),            format->intensity->currentIndex(),
                format->distance->currentIndex()};
    }

    IpSettings* ipTab() { return window->findChild<IpSettings*>(); }
    KLPXSettingsWidget* klpxTab() { return window->findChild<KLPXSettingsWidget*>(); }
    EthIPParameterWidget* ethIpTab() { return window->findChild<EthIPParameterWidget*>(); }
    QTabWidget* tabs() { return window->findChild<QTabWidget*>(QStringLiteral("tabWidget")); }
    QAction* action(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    QLabel* label(const char* name) { return window->findChild<QLabel*>(QString::fromLatin1(name)); }

    std::unique_ptr<ConfiguratorSim> sensor;
    std::unique_ptr<MainWidget> window;
    std::unique_ptr<FormatEditorControls> format;
};

TEST_F(LanguageSwitchTest, EveryEntryOnEveryTabSurvivesAndIsWhatApplyWrites)
{
    // With segmentation on and one segment, the sensor's assembly total differs from 450, which
    // the assertion below relies on.
    sensor->methods->UpdateState([](sensorsim::ProcessInterfaceState& s) {
        s.segmentationActive = true;
        s.segments = {{0, 100}};
    });
    Connect();

    // Edits not yet applied on the format and process-interface tabs.
    tabs()->setCurrentIndex(3);
    TypeInto(format->startString, QStringLiteral("AB"));
    TypeInto(format->stopString, QStringLiteral("YZ"));
    TypeInto(format->delimiter, QStringLiteral("|"));
    format->intensity->setCurrentIndex(2);
    format->distance->setCurrentIndex(4);
    format->overallProcVal->click();
    tabs()->setCurrentIndex(1);
    klpxTab()->comboBox_2->setCurrentIndex(2);
    const Shown before = Now();
    ASSERT_NE(before.assemblyTotal, QStringLiteral("450")) << "the sensor's segments give another total";
    ASSERT_NE(before.xmlRpcPort, QStringLiteral("8080"));

    SwitchTo("actionGerman", "Netzwerkverbindung");
    // The whole snapshot must match after the switch: typed entries, combo indexes, and the
    // address and ports read from the sensor.
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(action("actionMenuConnect")->text(), QStringLiteral("verbinden")) << "the form's text, even online";
    EXPECT_EQ(format->apply->text(), QStringLiteral("Anwenden")) << "the texts did change";

    // Apply right after the switch writes what the user had entered (the
    // format first: a process-interface record read back refills it).
    format->apply->click();
    // The sensor's stored format document must contain each entered string and the names of the
    // two chosen picture formats.
    const std::string document = sensor->methods->State().formatDefinition;
    for (const char* entered : {"AB", "YZ", "|", "grey_image", "cartesian_z_image"})
        EXPECT_NE(document.find(entered), std::string::npos) << entered << " in " << document;
    Press(klpxTab()->pushButton_3);
    EXPECT_EQ(sensor->methods->State().protocolVersion, 3);
    EXPECT_EQ(sensor->methods->State().interfaceType, 0);

    // Nothing is pending now, so a switch and a change of tab ask nothing.
    SwitchTo("actionEnglisch", "Network connection");
    tabs()->setCurrentIndex(0);
    EXPECT_TRUE(dialogs.Messages().empty()) << BoxTexts().join("; ").toStdString();
    EXPECT_EQ(action("actionMenuConnect")->text(), QStringLiteral("connect"));
}

TEST_F(LanguageSwitchTest, ALostSensorWithUnappliedEditsAsksNothingAndIsToldOnce)
{
    Connect();
    TypeInto(klpxTab()->lineEditTcpPort, QStringLiteral("50123"));
    ASSERT_EQ(klpxTab()->lineEditTcpPort->text(), QStringLiteral("50123"));

    QStringList shownWhenTheFirstBoxCame;
    // Records the box texts at the moment the first box is requested. This shows that no
    // apply-or-discard question came before the loss message.
    dialogs.SetOnMessage([&](const platform::MessageBoxRequest&) {
        if (shownWhenTheFirstBoxCame.isEmpty())
            shownWhenTheFirstBoxCame = BoxTexts();
    });
    sensor->sim.Stop();
    // Stopping the simulator breaks the connection, and the wait is given the larger limit 10000
    // for the window to notice.
    ASSERT_TRUE(WaitFor([&] { return !dialogs.Messages().empty(); }, 10000));
    EXPECT_EQ(shownWhenTheFirstBoxCame, QStringList{"[300] Connection to the device lost."});
    EXPECT_EQ(BoxTexts(), QStringList{"[300] Connection to the device lost."});
    // After the loss, the window is back on the first tab.
    EXPECT_EQ(tabs()->currentIndex(), 0);
}

TEST_F(LanguageSwitchTest, TheStatusBarShowsItsWholeTextsInBothLanguages)
{
    Connect();
    QLabel* sensorField = label("sensorLabel");
    QLabel* stateField = label("stateLabel");
    ASSERT_EQ(sensorField->text(), QStringLiteral("VQS510 [Ver.4070]"));
    // Polled because the status bar widths settle only once layout has run.
    EXPECT_TRUE(WaitFor([&] { return ShowsWholeText(sensorField) && ShowsWholeText(stateField); }))
        << sensorField->width() << " for " << sensorField->text().toStdString();

    SwitchTo("actionGerman", "Netzwerkverbindung");
    ASSERT_EQ(stateField->text(), QStringLiteral("VERBUNDEN"));
    EXPECT_TRUE(WaitFor([&] { return ShowsWholeText(sensorField) && ShowsWholeText(stateField); }))
        << stateField->width() << " for " << stateField->text().toStdString();
    // The fields may grow for longer texts but must not shrink below their designed widths of 100
    // and 60.
    EXPECT_GE(label("addressLabel")->width(), 100) << "the designed widths stay the least";
    EXPECT_GE(stateField->width(), 60);
}

TEST_F(LanguageSwitchTest, TheStatePictureFitsInEveryStateAndBothLanguages)
{
    // English uses the fixture's window. The English pass stops its sensor, so German needs a new
    // sensor and window, switched to German before connecting.
    for (const bool inGerman : {false, true}) {
        SCOPED_TRACE(inGerman ? "German" : "English");
        if (inGerman) {
            // The window is destroyed before the sensor it talks to is replaced.
            window.reset();
            sensor = std::make_unique<ConfiguratorSim>(testsupport::TestLoopbackAddress().toStdString(), "3d");
            window = OpenWindowOn(*sensor);
            SwitchTo("actionGerman", "Netzwerkverbindung");
        }
        // The picture is checked in three states: offline at start, online after an Apply that
        // adds the reboot message, and the error state after the loss.
        EXPECT_TRUE(WaitFor([&] { return bool(StatePictureFits(*window)); })) << StatePictureFits(*window).message();
        Connect();
        window->findChild<KLPXSettingsWidget*>()->pushButton_3->pressed();
        EXPECT_TRUE(WaitFor([&] { return bool(StatePictureFits(*window)); })) << StatePictureFits(*window).message();
        sensor->sim.Stop();
        ASSERT_TRUE(WaitFor([&] { return !dialogs.Messages().empty(); }, 10000));
        ASSERT_EQ(label("stateLabel")->text(), QString::fromUtf8(inGerman ? "FEHLER" : "ERROR"));
        EXPECT_TRUE(WaitFor([&] { return bool(StatePictureFits(*window)); })) << StatePictureFits(*window).message();
        dialogs.Clear();
    }
}

// The box of a refused write, as it opens: its whole text in both languages,
// a refusal with the sensor's code and an answer that could not be read.
TEST_F(LanguageSwitchTest, TheBoxOfARefusedWriteShowsItsWholeTextInBothLanguages)
{
    // With no dialog service set, boxes open as real modal message boxes, which the timer below
    // looks for.
    platform::SetDialogService(nullptr);
    Connect();
    struct Case {
        const char* language;
        const char* firstTab;
        const char* endOfRefusal;
        const char* endOfUnreadable;
    };
    const Case cases[] = {
        {"actionEnglisch", "Network connection", "(the sensor refused the call with code -5007)",
         "(the sensor's answer could not be read)"},
        {"actionGerman", "Netzwerkverbindung", "(der Sensor hat den Aufruf mit dem Code -5007 abgelehnt)",
         "(die Antwort des Sensors war nicht lesbar)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SwitchTo(c.language, c.firstTab);
        for (const bool refusal : {true, false}) {
            // The next set call either returns the refusal code or answers with the wrong types;
            // each gives a different ending to the box text.
            if (refusal)
                sensor->sim.ScriptResult("QRVXMLsetKLPXSettings", -5007);
            else
                sensor->methods->ScriptWrongTypes("QRVXMLsetKLPXSettings");
            QString shown;
            ::testing::AssertionResult whole = ::testing::AssertionFailure() << "no box";
            // A zero timer fires inside the modal box's event loop. There it reads the text,
            // measures it and clicks Ok so that Press can return.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                shown = box->text();
                whole = BoxShowsWholeText(*box);
                box->button(QMessageBox::Ok)->click();
            });
            Press(klpxTab()->pushButton_3);
            // Both failures share the [401] prefix and differ only in their bracketed ending.
            EXPECT_TRUE(shown.startsWith(QStringLiteral("[401] "))) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(QString::fromUtf8(refusal ? c.endOfRefusal : c.endOfUnreadable)))
                << shown.toStdString();
            EXPECT_TRUE(whole);
        }
    }
}
