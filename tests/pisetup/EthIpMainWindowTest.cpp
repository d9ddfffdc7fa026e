// The EtherNet/IP tab inside the configurator's main window, as a user
// drives it, against the simulated 3D sensor.

#include "ConfiguratorSim.h"
#include "EthIPParameterWidget.h"
#include "EthIPTableModel.h"
#include "EthIpTableView.h"
#include "EthIpTestSupport.h"
#include "FileDialogDriver.h"
#include "IpSettings.h"
#include "KLPXSettingsWidget.h"
#include "LoopbackAddress.h"
#include "MainWidget.h"
#include "PisetupWindowFixture.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using pisetuptest::ConfiguratorSim;
using pisetuptest::Press;
using pisetuptest::RowsOf;
using pisetuptest::SegmentRows;
using State = sensorsim::ProcessInterfaceState;

// Each test gets its own fixture, so every test starts with a new simulated 3D sensor; within one
// test, windows can come and go while the sensor keeps its state, which the second test relies on.
class EthIpMainWindowTest : public pisetuptest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The sensor is made before any window exists, so a test can seed its state with
        // UpdateState and the first connect reads that state.
        sensor = std::make_unique<ConfiguratorSim>(testsupport::TestLoopbackAddress().toStdString(), "3d");
    }
    // A new run of the configurator, connected to the sensor.
    void OpenAndConnect()
    {
        window = pisetuptest::OpenWindowOn(*sensor);
        window->findChild<QAction*>("actionConnect")->trigger();
        // On failure the message joins the texts of every box shown so far, so the report says
        // what the program told the user.
        ASSERT_TRUE(window->connectedToSensor()) << BoxTexts().join("; ").toStdString();
    }
    // These look the widgets up afresh on each call, so they follow the current window after
    // window has been replaced.
    EthIPParameterWidget* ethIp() { return window->findChild<EthIPParameterWidget*>(); }
    QTabWidget* tabs() { return window->findChild<QTabWidget*>("tabWidget"); }
    QString statusMessage() { return window->findChild<QLabel*>("messageLabel")->text(); }
    // Pairs come back as (length, offset), the reverse of the sensor's (offset, length) segments.
    SegmentRows Rows() { return RowsOf(*ethIp()->segmentModel()); }
    void Edit(int row, int column, int value)
    {
        auto* model = ethIp()->segmentModel();
        // Writes through the model with EditRole, as the table's editor would. Column 1 is the
        // offset and column 2 the length.
        model->setData(model->index(row, column), value, Qt::EditRole);
    }

    std::unique_ptr<ConfiguratorSim> sensor;
    std::unique_ptr<MainWidget> window;
};

TEST_F(EthIpMainWindowTest, SwitchedToEtherNetIpTheEditedSegmentsReachTheSensor)
{
    OpenAndConnect();
    EthIPParameterWidget* tab = ethIp();
    ASSERT_EQ(tabs()->widget(2), tab);
    EXPECT_FALSE(tab->isEnabled()); // the sensor speaks TCP/IP

    // Index 1 of the process-interface combo followed by its apply button (pushButton_3) sets
    // interfaceType 2 on the sensor, and that switch enables this tab.
    KLPXSettingsWidget* processInterface = window->findChild<KLPXSettingsWidget*>();
    processInterface->comboBox->setCurrentIndex(1);
    Press(processInterface->pushButton_3);
    EXPECT_EQ(sensor->methods->State().interfaceType, 2);
    ASSERT_TRUE(tab->isEnabled());

    tabs()->setCurrentIndex(2);
    // Segmentation on, the first row's length set to 100, then a created row that lands at index 0
    // is moved to offset 300. The expected {300, 10} below shows that the new row starts with
    // length 10.
    tab->checkBox_segmentation->click();
    Edit(0, 2, 100);
    Press(tab->pushButton_create);
    Edit(0, 1, 300);
    tab->checkBox_decodingControlByte->click();
    Press(tab->pushButton_ok);
    EXPECT_EQ(statusMessage(), "<b> Please reboot the sensor to apply these changes. </b>");
    State state = sensor->methods->State();
    EXPECT_TRUE(state.segmentationActive);
    // The sensor holds the rows in table order, so the created row comes first.
    EXPECT_EQ(state.segments, (std::vector<State::Segment>{{300, 10}, {0, 100}}));
    EXPECT_TRUE(state.decodingControlByte);
    // The lengths 10 + 100 plus one byte for the decoding control byte give 111.
    EXPECT_EQ(tab->lineEditAssemblySize->text(), "111");

    // Leaving the tab with an edit not applied: the question, then Apply.
    tab->spinBox_consumingAssemblyLength->setValue(77);
    // The answer is queued before the tab change because the question is asked inside
    // setCurrentIndex. BoxTexts is checked straight after that call.
    dialogs.QueueAnswer(platform::BoxAnswer::Apply);
    tabs()->setCurrentIndex(3);
    EXPECT_EQ(BoxTexts(), QStringList({"In the previous tab changes were made which have not yet been applied. "
                                       "Shall these settings be applied?"}));
    // Apply from the question writes the pending consuming assembly length to the sensor.
    EXPECT_EQ(sensor->methods->State().consumingAssemblySize, 77);

    // The process-interface tab switching back to TCP/IP disables this tab at once.
    tabs()->setCurrentIndex(1);
    processInterface->comboBox->setCurrentIndex(0);
    Press(processInterface->pushButton_3);
    EXPECT_FALSE(tab->isEnabled());
    // Disabling the tab leaves the segments already on the sensor untouched.
    EXPECT_EQ(sensor->methods->State().segments, (std::vector<State::Segment>{{300, 10}, {0, 100}}));

    // Its reboot button restarts the sensor through the manager.
    processInterface->comboBox->setCurrentIndex(1);
    Press(processInterface->pushButton_3);
    // The tab is enabled again so that its reboot button can be pressed.
    ASSERT_TRUE(tab->isEnabled());
    Press(tab->rebootPushButton);
    EXPECT_FALSE(window->connectedToSensor());
    // Exactly one reset reaches the sensor, and the window ends disconnected with the tab
    // disabled.
    EXPECT_EQ(sensor->sim.CallCount("QRVXMLSensorReset"), 1);
    EXPECT_FALSE(tab->isEnabled());
    // The single box is the earlier leave question: the reboot and the disconnect it causes add
    // none.
    EXPECT_EQ(dialogs.Messages().size(), 1u);
}

TEST_F(EthIpMainWindowTest, SegmentsSavedInOneSessionAreLoadedAndAppliedInTheNext)
{
    const QString path = testsupport::FreshFolder("window-segments") + "/line4.vxx";
    // The sensor is seeded before connecting, so the first window reads three segments and the
    // status control byte.
    sensor->methods->UpdateState([](State& s) {
        s.interfaceType = 2;
        s.segmentationActive = true;
        s.segments = {{0, 40}, {40, 8}, {200, 100}};
        s.statusControlByte = true;
    });
    OpenAndConnect();
    tabs()->setCurrentIndex(2);
    EXPECT_EQ(Rows(), SegmentRows({{40, 0}, {8, 40}, {100, 200}}));
    // 40 + 8 + 100 plus one byte for the status control byte gives 149.
    EXPECT_EQ(ethIp()->lineEditAssemblySize->text(), "149");
    pisetuptest::FileDialogDriver files;
    files.QueueName(path);
    Press(ethIp()->pushButton_store);
    // While connected, this action disconnects, as the next assertion checks.
    window->findChild<QAction*>("actionMenuConnect")->trigger();
    ASSERT_FALSE(window->connectedToSensor());
    // Destroying the first window ends that session, but the sensor keeps its state for the next
    // one.
    window.reset();

    // The sensor's segments are replaced between sessions, so the load below visibly changes the
    // table.
    sensor->methods->UpdateState([](State& s) { s.segments = {{0, 447}}; });
    OpenAndConnect();
    tabs()->setCurrentIndex(2);
    EXPECT_EQ(Rows(), SegmentRows({{447, 0}}));
    files.QueueName(path);
    // Loading fills only the table; the sensor is written only when OK is pressed.
    Press(ethIp()->pushButton_load);
    EXPECT_EQ(Rows(), SegmentRows({{40, 0}, {8, 40}, {100, 200}}));
    Press(ethIp()->pushButton_ok);
    EXPECT_EQ(sensor->methods->State().segments, (std::vector<State::Segment>{{0, 40}, {40, 8}, {200, 100}}));
    // The status control byte the sensor already held stays set through the load and Apply.
    EXPECT_TRUE(sensor->methods->State().statusControlByte);
    EXPECT_TRUE(dialogs.Messages().empty()) << BoxTexts().join("; ").toStdString();
}

// The segment file dialog is a child of the tab: when the connection drops
// while it is open, it is closed as cancelled before the tab is disabled,
// so the program stays usable and Connect reachable.
TEST_F(EthIpMainWindowTest, ASegmentFileDialogOpenWhenTheSensorIsLostIsClosedAsCancelled)
{
    sensor->methods->UpdateState([](State& s) {
        s.interfaceType = 2;
        // Interface 2 with segmentation on, so the tab is enabled and its load button is usable.
        s.segmentationActive = true;
    });
    OpenAndConnect();
    tabs()->setCurrentIndex(2);
    ASSERT_TRUE(ethIp()->pushButton_load->isEnabled());
    // The rows are kept to show below that the cancelled dialog loaded nothing.
    const SegmentRows before = Rows();

    bool dialogSeen = false;
    bool stillOpenLater = false;
    // This zero-delay timer fires inside Press, once the file dialog runs its own event loop. It
    // records whether the dialog is visible, then stops the simulator to drop the connection.
    QTimer::singleShot(0, [&] {
        // The QPointer turns null if the dialog is deleted, so the later check never touches a
        // freed dialog.
        const QPointer<QFileDialog> dialog = ethIp()->findChild<QFileDialog*>();
        dialogSeen = dialog && dialog->isVisible();
        sensor->sim.Stop();
        // Only a fault in this test's handling would leave it open this long.
        QTimer::singleShot(60000, ethIp(), [&, dialog] {
            if (dialog && dialog->isVisible()) {
                stillOpenLater = true;
                dialog->reject();
            }
        });
    });
    // This returns only after the dialog has closed, so the checks below see the state after the
    // connection loss.
    Press(ethIp()->pushButton_load);

    EXPECT_TRUE(dialogSeen);
    EXPECT_FALSE(stillOpenLater);
    EXPECT_EQ(BoxTexts(), QStringList{"[300] Connection to the device lost."});
    EXPECT_FALSE(ethIp()->isEnabled());
    EXPECT_EQ(Rows(), before) << "nothing was loaded";
    // Connect on the IP settings tab is reachable again, and the window is back on tab 0.
    EXPECT_TRUE(window->findChild<IpSettings*>()->pushButtonConnect->isEnabled());
    EXPECT_EQ(tabs()->currentIndex(), 0);
}
