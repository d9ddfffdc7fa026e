// The EtherNet/IP tab wired to a real connection manager, as the main window
// wires it, against the simulated 3D sensor.

#include "ConfiguratorSim.h"
#include "EthIPParameterWidget.h"
#include "EthIPTableModel.h"
#include "EthIpTableView.h"
#include "EthIpTestSupport.h"
#include "FileDialogDriver.h"
#include "LoopbackAddress.h"
#include "TestEnvironment.h"
#include "VXXDeviceConnectionManager.h"

#include <gtest/gtest.h>

using pisetuptest::ConfiguratorSim;
using pisetuptest::Press;
using pisetuptest::RowsOf;
using pisetuptest::ScopedDialogs;
using pisetuptest::SegmentRows;
using State = sensorsim::ProcessInterfaceState;

namespace {

// One run of the configurator: a manager and the tab, connected to the sensor.
struct Session {
    // Members are built in declaration order before this body runs, so the scripted dialogs, the
    // manager, the tab and keepLatest all exist before any wiring. Sensor news flows from manager
    // to tab through the first five connections; the tab's edits and its reload request flow back
    // through the next two. manager.connect comes last, so the first record sent already reaches
    // the tab.
    explicit Session(ConfiguratorSim& sensor)
    {
        using M = VXXDeviceConnectionManager;
        using W = EthIPParameterWidget;
        QObject::connect(&manager, &M::connected, &tab, &W::connected);
        // qOverload picks the signal that carries the record. The parameterless overload used
        // further down is the one the tab's reload request triggers.
        QObject::connect(&manager, qOverload<KLPXSettings&>(&M::updateKLPXSettings), &tab, &W::klpxSettingsChange);
        QObject::connect(&manager, &M::disconnected, &tab, &W::disconnected);
        QObject::connect(&manager, &M::connectionFault, &tab, &W::connectionFault);
        QObject::connect(&manager, &M::invalidParameter, &tab, &W::invalidParameter);
        QObject::connect(&tab, &W::klpxSettingsChanged, &manager, &M::setKLPXSettings);
        QObject::connect(&tab, &W::updateKLPXSettings, &manager, qOverload<>(&M::updateKLPXSettings));
        // Reboot follows pressed rather than clicked, so Press's mouse press alone restarts the
        // sensor.
        QObject::connect(tab.rebootPushButton, &QPushButton::pressed, &manager, &M::rebootSensor);
        // Every fault message is collected so a test can check that none arrived.
        QObject::connect(&manager, &M::connectionFault, [this](QString message) { faults << message; });
        tab.show();
        // The test asserts isConnected straight after construction, so the connection is up when
        // this call returns.
        manager.connect(sensor.address, sensor.Port());
    }
    ~Session()
    {
        // This is skipped when a test has already disconnected the manager.
        if (manager.isConnected())
            manager.disconnect();
    }
    // What the process-interface tab does to switch the interface kind.
    void SwitchInterface(int interfaceType)
    {
        // Starting from the last record the manager published, only interfaceType changes; every
        // other field goes back as the sensor last reported it.
        KLPXSettings record = latest;
        record.interfaceType = interfaceType;
        manager.setKLPXSettings(record);
    }
    SegmentRows Rows() const { return RowsOf(*tab.segmentModel()); }
    void Edit(int row, int column, int value)
    {
        tab.segmentModel()->setData(tab.segmentModel()->index(row, column), value, Qt::EditRole);
    }

    // Declared first, so the scripted dialog service is installed before the manager and tab exist
    // and removed only after both are destroyed.
    ScopedDialogs dialogs;
    VXXDeviceConnectionManager manager;
    EthIPParameterWidget tab;
    KLPXSettings latest;
    QStringList faults;
    // Being initialised before the constructor body, this is connected before manager.connect, so
    // it already catches the record sent on connect.
    QMetaObject::Connection keepLatest = QObject::connect(
        &manager, qOverload<KLPXSettings&>(&VXXDeviceConnectionManager::updateKLPXSettings),
        [this](KLPXSettings& settings) { latest = settings; });
};

} // namespace

TEST(EthIpWithSensor, EditedSegmentsAndControlBytesReachTheSensorAndComeBack)
{
    ConfiguratorSim sensor(testsupport::TestLoopbackAddress().toStdString(), "3d", "VQS510KL", "4062");
    Session session(sensor);
    ASSERT_TRUE(session.manager.isConnected());
    EXPECT_FALSE(session.tab.isEnabled()); // the sensor speaks TCP/IP

    session.SwitchInterface(2);
    ASSERT_TRUE(session.tab.isEnabled());
    EXPECT_EQ(sensor.methods->State().interfaceType, 2);

    auto& tab = session.tab;
    // Segmentation on, the first row's length set to 100, and a created row at index 0 moved to
    // offset 300 with length 3. Reply and status control bytes are turned on and the consuming
    // length is set to 64.
    tab.checkBox_segmentation->click();
    session.Edit(0, 2, 100);
    Press(tab.pushButton_create);
    session.Edit(0, 1, 300);
    session.Edit(0, 2, 3);
    tab.checkBox_answerContolByte->click();
    tab.checkBox_statusControlByte->click();
    tab.spinBox_consumingAssemblyLength->setValue(64);
    // 3 + 100 plus one byte for each of the two control bytes gives 105; the consuming length of
    // 64 is not counted.
    EXPECT_EQ(tab.lineEditAssemblySize->text(), "105");
    Press(tab.pushButton_ok);
    EXPECT_TRUE(session.faults.isEmpty());
    EXPECT_TRUE(session.dialogs.Texts().isEmpty());

    const State state = sensor.methods->State();
    EXPECT_TRUE(state.segmentationActive);
    EXPECT_EQ(state.segments, (std::vector<State::Segment>{{300, 3}, {0, 100}})); // (offset, length) on the sensor
    EXPECT_TRUE(state.replyControlByte);
    EXPECT_FALSE(state.decodingControlByte);
    EXPECT_TRUE(state.statusControlByte);
    EXPECT_EQ(state.consumingAssemblySize, 64);
    // Fields the tab does not edit are checked as well.
    EXPECT_FALSE(state.ethIpFlag);
    EXPECT_EQ(state.interfaceType, 2);
    EXPECT_EQ(state.tcpPort, 50010);

    // Edits not applied give way to what the sensor holds on Reset.
    session.Edit(1, 2, 50);
    tab.checkBox_statusControlByte->click();
    // The length edit and the unticked status control byte are dropped; the table and checkbox
    // show the sensor's values again.
    Press(tab.pushButton_cancel);
    EXPECT_EQ(session.Rows(), SegmentRows({{3, 300}, {100, 0}}));
    EXPECT_TRUE(tab.checkBox_statusControlByte->isChecked());
    EXPECT_EQ(tab.lineEditAssemblySize->text(), "105");

    // A fresh session reads back the same segments and control bytes.
    session.manager.disconnect();
    EXPECT_FALSE(tab.isEnabled());
    // A second Session on the same simulator, while the first stays alive but disconnected, reads
    // back what was applied.
    Session next(sensor);
    EXPECT_TRUE(next.tab.isEnabled());
    EXPECT_EQ(next.Rows(), SegmentRows({{3, 300}, {100, 0}}));
    EXPECT_TRUE(next.tab.checkBox_segmentation->isChecked());
    EXPECT_TRUE(next.tab.checkBox_answerContolByte->isChecked());
    EXPECT_FALSE(next.tab.checkBox_decodingControlByte->isChecked());
    EXPECT_TRUE(next.tab.checkBox_statusControlByte->isChecked());
    EXPECT_EQ(next.tab.spinBox_consumingAssemblyLength->value(), 64);
    next.tab.widgetChanged(&next.tab);
    EXPECT_TRUE(next.dialogs.Texts().isEmpty()); // what was read counts as applied
}

TEST(EthIpWithSensor, SavedSegmentsLoadInANewSessionAndApply)
{
    const QString path = testsupport::FreshFolder("sensor-segments") + "/plant.vxx";
    ConfiguratorSim sensor(testsupport::TestLoopbackAddress().toStdString(), "3d", "VQS510KL", "4062");
    // Three segments are seeded so the stored file has something to hold.
    sensor.methods->UpdateState([](State& s) {
        s.interfaceType = 2;
        s.segmentationActive = true;
        s.segments = {{0, 100}, {100, 50}, {300, 20}};
    });
    {
        Session first(sensor);
        ASSERT_TRUE(first.tab.isEnabled());
        EXPECT_EQ(first.Rows(), SegmentRows({{100, 0}, {50, 100}, {20, 300}}));
        pisetuptest::FileDialogDriver files;
        files.QueueName(path);
        Press(first.tab.pushButton_store);
    }
    sensor.methods->UpdateState([](State& s) { s.segments = {{0, 447}}; });

    Session second(sensor);
    EXPECT_EQ(second.Rows(), SegmentRows({{447, 0}}));
    pisetuptest::FileDialogDriver files;
    files.QueueName(path);
    Press(second.tab.pushButton_load);
    EXPECT_EQ(second.Rows(), SegmentRows({{100, 0}, {50, 100}, {20, 300}}));
    // 100 + 50 + 20 with no control bytes set gives 170.
    EXPECT_EQ(second.tab.lineEditAssemblySize->text(), "170");
    EXPECT_EQ(sensor.methods->State().segments, (std::vector<State::Segment>{{0, 447}})); // not applied yet
    Press(second.tab.pushButton_ok);
    EXPECT_EQ(sensor.methods->State().segments, (std::vector<State::Segment>{{0, 100}, {100, 50}, {300, 20}}));
    EXPECT_TRUE(second.dialogs.Texts().isEmpty());
}

TEST(EthIpWithSensor, SensorRefusingTheSegmentsShowsTheManagersMessage)
{
    const QString path = testsupport::FreshFolder("empty-segments") + "/none.vxx";
    ConfiguratorSim sensor(testsupport::TestLoopbackAddress().toStdString(), "3d", "VQS510KL", "4062");
    // Only the interface and segmentation are seeded, so the segments stay the simulator's own:
    // {0, 447}, as the last checks show.
    sensor.methods->UpdateState([](State& s) {
        s.interfaceType = 2;
        s.segmentationActive = true;
    });
    Session session(sensor);
    ASSERT_TRUE(session.tab.isEnabled());
    // Two rounds of select-and-delete, with a segmentation click between them, leave the table
    // empty.
    session.tab.segmentView()->selectRow(0);
    Press(session.tab.pushButton_delete);
    session.tab.checkBox_segmentation->click();
    session.tab.segmentView()->selectRow(0);
    Press(session.tab.pushButton_delete); // segmentation is off again and the table is empty
    ASSERT_EQ(session.tab.segmentModel()->rowCount(), 0);
    // The sensor refuses the empty table. The manager's invalidParameter message appears in one
    // box, the sensor keeps its segment and the connection stays up.
    Press(session.tab.pushButton_ok);

    // This goes through to the scripted service itself, whose records carry captions as well as
    // texts.
    const auto boxes = session.dialogs.dialogs.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Invalid parameter applied");
    EXPECT_EQ(boxes[0].text, "[401] Problems while applying the process interface settings: Error: 1");
    EXPECT_EQ(sensor.methods->State().segments, (std::vector<State::Segment>{{0, 447}}));
    EXPECT_TRUE(session.manager.isConnected());
}
