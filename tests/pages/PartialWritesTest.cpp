// A command of two writes whose second the sensor refuses after it took the
// first: the page shows what the sensor holds then, not what it held before
// nor what was asked.

#include "PageFixture.h"
#include "PageTestKit.h"

#include "fAdminConfig.h"
#include "fIOConfig.h"
#include "fSensorConfig.h"

#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The result the simulated sensor is scripted to give for the refused write. Each test looks for
// its text in the single message box.
constexpr int kRefused = -5007;

// Control looks up a named child of the main window and fails the expectation when it is missing.
// OneBoxTelling is true only for exactly one message that carries the code's text.
class PartialWrites : public PageFixture {
protected:
    template <typename W>
    W* Control(const char* name) const
    {
        return pagetest::Control<W>(main.get(), name);
    }
    void TypeInto(const char* name, const QString& text) { Type(Control<QLineEdit>(name), text); }
    QString TextOf(const char* name) const
    {
        // The same lookup serves edits and monitor labels: a QLineEdit gives its text, and
        // anything else is read as a QLabel.
        if (auto* edit = qobject_cast<QLineEdit*>(pagetest::Control<QWidget>(main.get(), name)))
            return edit->text();
        return Control<QLabel>(name)->text();
    }
    bool OneBoxTelling(int code) const
    {
        return dialogs.Messages().size() == 1 && dialogs.Messages().front().text.contains(CodeText(code));
    }
};

TEST_F(PartialWrites, TheOutputsPageAndMonitorShowTheSwitchPointsTheSensorHolds)
{
    StartSensor();
    StartWindow();
    ASSERT_NO_FATAL_FAILURE(OpenTask(main->ctrlBtnTaskIOConfig, 8));
    // Rows run in order on one sensor, and each relies on what the earlier rows left. Row 1
    // refuses output 1's point 2: point 1 takes 1300 and point 2 keeps its earlier 1800. Row 3
    // refuses point 1, so both points stay at row 1's 1300 and 1800, and its typed 1950 is not
    // written.
    const struct {
        int output;
        const char* refused;
        const char* typed1;
        const char* typed2;
        double held1;
        double held2;
    } cases[] = {
        {1, "SetDigitalSwitchPoint2Out1", "1300", "1900", 1300, 1800},
        {2, "SetDigitalSwitchPoint2Out2", "1100", "1700", 1100, 1600},
        {1, "SetDigitalSwitchPoint1Out1", "1400", "1950", 1300, 1800},
    };
    for (const auto& c : cases) {
        const std::string out = std::to_string(c.output);
        const auto name = [&](const char* pattern) { return QString::fromLatin1(pattern).arg(c.output).toLatin1(); };
        // Selects the reference tab that holds the output's fields: tab 0 for output 1, tab 2 for
        // output 2.
        main->cfIOConfig->ctrlPagReference->setCurrentIndex(c.output == 1 ? 0 : 2);
        TypeInto(name("ctrlEditOut%1Switch1").constData(), QString::fromLatin1(c.typed1));
        TypeInto(name("ctrlEditOut%1Switch2").constData(), QString::fromLatin1(c.typed2));
        // Boxes from the previous row are cleared so that OneBoxTelling judges only this click.
        dialogs.Clear();
        sim->ScriptResult(sensorsim::VqsMethod(c.refused), kRefused);
        QTest::mouseClick(Control<QPushButton>(name("ctrlBtnOut%1_Set").constData()), Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(8) && testsupport::WaitFor([&] { return !dialogs.Messages().empty(); }))
            << c.refused;
        EXPECT_TRUE(OneBoxTelling(kRefused)) << c.refused;
        // The sensor's own state is asserted first, so that a simulator which took the wrong
        // values stops the row before the page is judged against it.
        const sensorsim::SimSwitchPoints sensor = c.output == 1 ? sim->State().Live().out1 : sim->State().Live().out2;
        ASSERT_EQ(sensor.point1, c.held1) << c.refused;
        ASSERT_EQ(sensor.point2, c.held2) << c.refused;
        const T_SwitchPoints& data = c.output == 1 ? main->Data.Out1Points : main->Data.Out2Points;
        EXPECT_EQ(data.Point1, c.held1) << c.refused;
        EXPECT_EQ(data.Point2, c.held2) << c.refused;
        // Edits show two decimals, for example "1300.00", while the monitor labels use
        // QString::number's shortest form, "1300".
        EXPECT_EQ(TextOf(name("ctrlEditOut%1Switch1").constData()), QString::number(c.held1, 'f', 2)) << c.refused;
        EXPECT_EQ(TextOf(name("ctrlEditOut%1Switch2").constData()), QString::number(c.held2, 'f', 2)) << c.refused;
        EXPECT_EQ(TextOf(name("ctrlLabOut%1SP1").constData()), QString::number(c.held1)) << c.refused << " monitor";
        EXPECT_EQ(TextOf(name("ctrlLabOut%1SP2").constData()), QString::number(c.held2)) << c.refused << " monitor";
    }
}

// ctrlLblMain3 opens the parameter overview (view 3) from the connected live view, and the common
// tab holds the name and location edits.
TEST_F(PartialWrites, TheSensorPageAndTreeShowTheNameAndLocationTheSensorHolds)
{
    StartSensor();
    StartWindow();
    ASSERT_NO_FATAL_FAILURE(ConnectLive());
    QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton);
    ASSERT_TRUE(WaitIdle(3)) << "parameter overview";
    VizSensorConfig& page = *main->cfSensorConfig;
    page.ctrlPageCtrl->setCurrentWidget(page.ctrlTabCommon);
    // The second row follows the first: the sensor holds its first row's name.
    const struct {
        const char* refused;
        const char* typedName;
        const char* name;
        const char* location;
    } cases[] = {
        {"SetSensorLocation", "Neuname", "Neuname", "Line 1"},
        {"SetSensorName", "Drittname", "Neuname", "Line 1"},
    };
    for (const auto& c : cases) {
        Type(page.ctrlEditSensorName, QString::fromLatin1(c.typedName));
        Type(page.ctrlEditSensorLoc, QStringLiteral("Hall 9"));
        dialogs.Clear();
        // The call log is cleared so the SetNetworkParams count below covers only this Assign
        // click.
        sim->ClearCallLog();
        sim->ScriptResult(sensorsim::VqsMethod(c.refused), kRefused);
        QTest::mouseClick(page.ctrlBtnAssign, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitFor([&] { return !dialogs.Messages().empty() && Idle(3); }, kPatienceMs))
            << c.refused;
        EXPECT_TRUE(OneBoxTelling(kRefused)) << c.refused;
        ASSERT_EQ(sim->State().name, c.name) << c.refused;
        ASSERT_EQ(sim->State().location, c.location) << c.refused;
        EXPECT_EQ(Calls("SetNetworkParams"), 0) << c.refused << ": nothing follows a refusal";
        EXPECT_EQ(main->Data.GetName(), QString::fromLatin1(c.name)) << c.refused;
        EXPECT_EQ(main->Data.GetLocation(), QString::fromLatin1(c.location)) << c.refused;
        EXPECT_EQ(page.ctrlEditSensorName->text(), QString::fromLatin1(c.name)) << c.refused;
        EXPECT_EQ(page.ctrlEditSensorLoc->text(), QString::fromLatin1(c.location)) << c.refused;
        const QTreeWidgetItem* root = main->cfAdminConfig->ctrlTreeConfigs->topLevelItem(0);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->text(0), QStringLiteral("%1 [%2]").arg(c.name, c.location)) << c.refused;
    }
}

} // namespace
