// The table of the sweep: every user action of the main window that calls
// the sensor, the calls it makes and the state fields it writes. A new
// control or call gets its row here; the README's table of methods per part
// of the program is checked against this one.

#include "SweepFixture.h"

#include "../pages/PageTestKit.h"

#include "FirmwareImage.h"
#include "fAdminConfig.h"
#include "fFrontendConf.h"
#include "fIOConfig.h"
#include "fImgDefinition.h"
#include "fProg.h"
#include "fSensorConfig.h"
#include "f2DView.h"
#include "UpDownButtons.h"
#include "flashup.h"

#include <QComboBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

using sweep::Fault;

namespace {

// An item picked from a list: the program hears the user's choice.
void Pick(QComboBox* combo, int index)
{
    // A fatal assertion here returns only from Pick; the caller's lambda goes on, and the sweep
    // sees the failure through HasFatalFailure. setCurrentIndex alone does not emit activated, the
    // signal a user's choice gives, so it is emitted by hand.
    ASSERT_TRUE(combo->isEnabled()) << "the list to pick from is disabled";
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace

using sweep::SweepAction;

// Entries are aggregates in the field order row, name, methods, writes, reach, prepare, act. reach
// brings the window to the action's place once per navigation (in Reach), prepare runs right
// before every act, and act is the user's gesture. The vector is rebuilt at each call, and the
// lambdas look widgets up only when they run. After the list, a loop sets the remaining fields by
// action name.
std::vector<SweepAction> SweepFixture::Actions()
{
    // RunRow checks each of these against the set the dry run records, so their order here is not
    // checked; each one also becomes one cell per fault.
    const std::vector<std::string> connectChain = {
        "Connect", "GetActiveProduct", "GetSensorType", "GetTrigger", "GetSoftwareVersion", "GetSensorName",
        "GetSensorLocation", "GetRanges", "GetSWVersion", "GetNetworkParams", "GetLaser",
        "GetExternalProductSwitching", "GetTriggerDebounce", "SetEditMode", "GetFrontendData",
        "GetAverageDetermination", "GetRegionsOfInterest", "GetConfigureOutput", "GetDigitalSwitchPointsOut1",
        "GetDigitalSwitchPointsOut2", "GetAnalogSwitchPoints"};
    const std::vector<std::string> parting = {"StopLiveImageServer", "SetEditMode", "Disconnect"};
    auto overview = [this] { OpenOverview(); };
    // A value typed into a field of the image definition as the user does:
    // its tab brought to the front, the field clicked, the text typed. The
    // field is looked up when the action runs, in the window of that moment.
    auto typeIn = [this](QLineEdit* VizImgDefinition::*field, QString text) {
        // The pointer to member is applied to cfImgDefinition only when the closure runs, so the
        // page of the current window is the one typed into.
        return [this, field, text] {
            QLineEdit* edit = main->cfImgDefinition->*field;
            ShowTabOf(edit);
            QTest::mouseClick(edit, Qt::LeftButton);
            Type(edit, text);
        };
    };
    // A product chosen in the tree: slot 3 holds one the sweep may change.
    auto chooseSlot = [this](int number) {
        return [this, number] {
            VizAdminConfig& page = *main->cfAdminConfig;
            // The click lands at the centre of the node's rectangle on the viewport, where the
            // tree takes mouse input.
            QTreeWidgetItem* node = pagetest::ProductNode(page, number);
            ASSERT_NE(node, nullptr) << "slot " << number;
            QTest::mouseClick(page.ctrlTreeConfigs->viewport(), Qt::LeftButton, {},
                              page.ctrlTreeConfigs->visualItemRect(node).center());
        };
    };
    // The sweep's products: the two the sensor starts with and one to change.
    auto seededOverview = [this] {
        // Index 2 gets the name "Crates" only when it is free, and every slot from index 3 on is
        // emptied, so each navigation starts from the same products whatever earlier cells
        // created.
        sim->UpdateState([](sensorsim::SimState& s) {
            if (s.products[2].IsFree())
                s.products[2].name = "Crates";
            for (std::size_t i = 3; i < s.products.size(); ++i)
                s.products[i] = sensorsim::SimProduct{};
        });
        OpenOverview();
    };
    auto sensorTab = [this](const char* tab) {
        return [this, tab] {
            OpenOverview();
            VizSensorConfig& page = *main->cfSensorConfig;
            // The tab is found by object name and its index through indexOf, so the click works
            // whatever the tab order; WaitIdle(3) waits for the parameter overview's view to
            // settle again.
            QWidget* widget = page.findChild<QWidget*>(QLatin1String(tab));
            ASSERT_NE(widget, nullptr) << tab;
            QTabBar* bar = page.ctrlPageCtrl->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page.ctrlPageCtrl->indexOf(widget)).center());
            ASSERT_TRUE(WaitIdle(3)) << tab;
        };
    };
    auto task = [this](int view) {
        return [this, view] {
            // View 5 takes the front end button, 6 the image definition, 8 the outputs; any other
            // number, 4 here, takes the program button, which OpenTask does not click for view 4.
            QPushButton* button = view == 5 ? main->ctrlBtnTaskFrontendConf
                : view == 6                 ? main->ctrlBtnTaskImgDefinition
                : view == 8                 ? main->ctrlBtnTaskIOConfig
                                            : main->ctrlBtnTaskProgram;
            OpenTask(button, view);
        };
    };
    auto named = [this](const char* name) {
        return [this, name] {
            // Looked up by object name across the whole main window when the action runs.
            auto* button = main->findChild<QAbstractButton*>(QLatin1String(name));
            ASSERT_NE(button, nullptr) << name;
            Click(button);
        };
    };
    // The other of two buttons: the one not checked now.
    auto toggle = [this](const char* on, const char* off) {
        return [this, on, off] {
            auto* first = main->findChild<QAbstractButton*>(QLatin1String(on));
            auto* second = main->findChild<QAbstractButton*>(QLatin1String(off));
            ASSERT_TRUE(first && second) << on;
            // Clicking the unchecked one always changes the setting, whichever side the sensor's
            // record left checked: with ctrlBtnBordered checked, ctrlBtnOpen is clicked.
            Click(first->isChecked() ? second : first);
        };
    };
    auto firmware = [this] {
        const QString path = QDir(products).filePath(QStringLiteral("firmware.bin"));
        // The image is written fresh into the products folder each run, then the answers the
        // update meets are queued in order: Yes, the file chosen, and another Yes.
        ASSERT_TRUE(testsupport::WriteFileBytes(path, sensorsim::MakeFirmwareImage(8)));
        dialogs.QueueAnswer(platform::BoxAnswer::Yes);
        dialogs.QueueFile(path);
        dialogs.QueueAnswer(platform::BoxAnswer::Yes);
        main->mSensorUpdate->trigger();
    };
    // The reads each task makes when it is entered; they are the methods of the rows whose act
    // opens tasks 5, 6 and 8.
    const std::vector<std::string> entering5 = {"GetFrontendData", "GetAvailableFilters", "GetAverageDetermination"};
    const std::vector<std::string> entering6 = {"GetRegionsOfInterest", "GetReferencePlane", "GetReferenceObject",
                                                "GetSegmentOffset"};
    const std::vector<std::string> entering8 = {"GetConfigureOutput", "GetIOConfigControlMode",
                                                "GetDigitalSwitchPointsOut1", "GetDigitalSwitchPointsOut2",
                                                "GetAnalogSwitchPoints"};

    // Rows sharing a name, such as "live pictures" here and further down, are run together by
    // RunRow, which filters by row and keeps this order.
    std::vector<SweepAction> actions = {
        {"connect", "Connect button", connectChain, {}, {}, [this] { EXPECT_TRUE(Disconnect()); },
         [this] { QTest::mouseClick(main->ctrlBtnConnect, Qt::LeftButton); }},

        {"live pictures", "Parameter button", {"StopLiveImageServer"}, {}, {}, {},
         [this] { QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton); }},
        {"live pictures", "Monitor button", {"StartLiveImageServer"}, {}, overview, {},
         [this] { QTest::mouseClick(main->ctrlLblMain1, Qt::LeftButton); }},

        {"product page", "Parameter button", {"GetProductList", "SetEditMode"}, {}, {}, {},
         [this] { QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton); }},
        {"product page", "Activate", {"SetProduct"}, {"activeSlot"}, seededOverview, chooseSlot(3),
         [this] { Click(main->cfAdminConfig->ctrlBtnActivate); }},
        {"product page", "Edit", {"SetEditMode", "SetProduct"}, {"activeSlot"}, seededOverview, chooseSlot(3),
         [this] { Click(main->cfAdminConfig->ctrlBtnEdit); }},
        {"product page", "New", {"SetProduct"}, {"activeSlot", "products"}, seededOverview, {},
         [this] { Click(main->cfAdminConfig->ctrlBtnNew); }},
        {"product page", "Rename", {"RenamePrduct"}, {"products.*.name"}, seededOverview, chooseSlot(3),
         [this] {
             // The answer the AskText hook gives to the rename question; the hook clears it after
             // one use.
             nextName = QStringLiteral("Jars");
             Click(main->cfAdminConfig->ctrlBtnRename);
         }},
        {"product page", "Duplicate", {"CopyProduct"}, {"products"}, seededOverview, chooseSlot(3),
         [this] {
             nextName = QStringLiteral("Crates copy");
             Click(main->cfAdminConfig->ctrlBtnDuplicate);
         }},
        {"product page", "Delete", {"DeleteProduct"}, {"products.2"}, seededOverview, chooseSlot(3),
         [this] {
             // Yes is queued before the click so the delete question is answered from the queue
             // when its box opens.
             dialogs.QueueAnswer(platform::BoxAnswer::Yes);
             Click(main->cfAdminConfig->ctrlBtnDelete);
         }},
        {"product page", "Save to file", {"DownloadProduct"}, {}, seededOverview, chooseSlot(3),
         [this] {
             // The file dialog's answer, queued before the click that opens it.
             dialogs.QueueFile(productFile);
             Click(main->cfAdminConfig->ctrlBtnUpload);
         }},
        {"product page", "Load from file", {"UploadProduct"}, {"products"}, seededOverview,
         [this] {
             // In prepare, so each run has index 1's product file on disk whatever the previous
             // cell did to the folder.
             ASSERT_TRUE(testsupport::WriteFileBytes(productFile, sim->State().products[1].ToFile()));
         },
         [this] {
             dialogs.QueueFile(productFile);
             Click(main->cfAdminConfig->ctrlBtnDownload);
         }},

        {"sensor page", "Assign name and location", {"SetSensorName", "SetSensorLocation", "SetNetworkParams"},
         {"name", "location", "dhcp", "ip", "xmlRpcPort", "videoPort", "subnetMask", "gateway", "networkAssigned"},
         overview, [this] { Type(main->cfSensorConfig->ctrlEditSensorName, QStringLiteral("Sensor 2")); },
         [this] { Click(main->cfSensorConfig->ctrlBtnAssign); }},
        {"sensor page", "Network tab", {"GetNetworkParams"}, {}, overview, {},
         [this] {
             // The same tab click as sensorTab, but as the act itself, so the read of the network
             // tab is the call judged.
             VizSensorConfig& page = *main->cfSensorConfig;
             QTabBar* bar = page.ctrlPageCtrl->tabBar();
             QTest::mouseClick(bar, Qt::LeftButton, {},
                               bar->tabRect(page.ctrlPageCtrl->indexOf(page.ctrlTabNetwork)).center());
         }},
        {"sensor page", "Network write", {"SetNetworkParams"}, {"dhcp", "ip", "xmlRpcPort", "videoPort", "subnetMask",
                                                               "gateway", "networkAssigned"},
         sensorTab("ctrlTabNetwork"), {},
         [this] {
             // Ok for the first box the write shows, No for the second; they are consumed in this
             // order.
             dialogs.QueueAnswer(platform::BoxAnswer::Ok);
             dialogs.QueueAnswer(platform::BoxAnswer::No);
             Click(main->cfSensorConfig->ctrlBtnAssignNetworks);
         }},
        {"sensor page", "Product switching", {"SetExternalProductSwitching"}, {"externalProductSwitching"},
         sensorTab("ctrlTabGlobalSettings"), {}, toggle("ctrlBtnExtParamOn", "ctrlBtnExtParamOff")},
        {"sensor page", "Trigger debounce", {"SetTriggerDebounce"}, {"triggerDebounce"},
         sensorTab("ctrlTabGlobalSettings"), {}, toggle("ctrlBtnDebTriggerOn", "ctrlBtnDebTriggerOff")},

        {"program task", "Edit, the program task", {"GetProgram", "GetUnit", "GetRegionsOfInterest"}, {"activeSlot"},
         seededOverview, chooseSlot(3), [this] { Click(main->cfAdminConfig->ctrlBtnEdit); }},
        {"program task", "Next with another program and unit", {"SetProgram", "SetUnit"},
         {"products.*.program", "products.*.unit"}, task(4), {},
         [this] {
             // An index other than the current one is always picked, so Next sends a change:
             // program 3 if at 2, else 2; unit 0 if at 1, else 1.
             Pick(main->cfProg->ctrlCmbProgram, main->cfProg->ctrlCmbProgram->currentIndex() == 2 ? 3 : 2);
             Pick(main->cfProg->ctrlCmbUnits, main->cfProg->ctrlCmbUnits->currentIndex() == 1 ? 0 : 1);
             Click(main->ctrlBtnNavNext);
         }},

        {"front end task", "Front end task button", entering5, {}, task(4), {}, [this] { Click(main->ctrlBtnTaskFrontendConf); }},
        {"front end task", "Bordered or open", {"SetFrontendData"}, {"products.*.frontend"}, task(5), {},
         toggle("ctrlBtnBordered", "ctrlBtnOpen")},
        {"front end task", "Factory setting", {"ResetFrontend"}, {"products.*"}, task(5), {},
         [this] {
             dialogs.QueueAnswer(platform::BoxAnswer::Yes);
             Click(main->cfFrontendConf->ctrlBtnFactorySetting);
         }},
        {"front end task", "Trigger mode", {"SetTrigger"}, {"products.*.triggerMode"}, task(5), {},
         [this] {
             VizFrontendConf& page = *main->cfFrontendConf;
             // The trigger mode list sits on the third tab (index 2), brought to the front before
             // the pick; 1 becomes 2, anything else becomes 1.
             page.ctrlPageCtrl->setCurrentIndex(2);
             Pick(page.ctrlCmbTriggerMode, page.ctrlCmbTriggerMode->currentIndex() == 1 ? 2 : 1);
         }},
        {"front end task", "Median filter", {"SetMedianFilterStatus"}, {"products.*.filters"}, task(5),
         [this] { main->cfFrontendConf->ctrlPageCtrl->setCurrentIndex(1); }, named("ctrlBtnFilter_Median")},
        {"front end task", "Mean filter", {"SetMeanFilterStatus"}, {"products.*.filters"}, task(5),
         [this] { main->cfFrontendConf->ctrlPageCtrl->setCurrentIndex(1); }, named("ctrlBtnFilter_Mean")},
        {"front end task", "Averaging, Next", {"SetAverageDetermination"}, {"products.*.averaging"}, task(5), {},
         [this] {
             VizFrontendConf& page = *main->cfFrontendConf;
             page.ctrlPageCtrl->setCurrentIndex(1);
             // One step up on the averaging spin, then Next, with Yes queued for the box the click
             // meets.
             QTest::mouseClick(page.ctrlSpinAverageDeterm->UpButton(), Qt::LeftButton);
             dialogs.QueueAnswer(platform::BoxAnswer::Yes);
             Click(main->ctrlBtnNavNext);
         }},
        {"front end task", "Auto setting", {"CalculateExposureTime"}, {"products.*.frontend"}, task(5), {},
         [this] { Click(main->cfFrontendConf->ctrlBtnAutoSetting); }},
        {"live pictures", "Test trigger", {"TriggerImage"}, {"products.*.triggerMode"},
         [this, task] {
             // Unless the live product's trigger mode already is 1, list index 0 is picked, and
             // the reach waits up to 15 s for view 5 idle with mode 1 in the sensor's record.
             task(5)();
             VizFrontendConf& page = *main->cfFrontendConf;
             page.ctrlPageCtrl->setCurrentIndex(2);
             if (sim->State().Live().triggerMode != 1) {
                 Pick(page.ctrlCmbTriggerMode, 0);
                 ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(5) && sim->State().Live().triggerMode == 1; },
                                                  15000));
             }
         },
         {}, [this] { Click(main->cfFrontendConf->ctrlBtnTestTrigger); }},

        {"image definition task", "Image definition task button", entering6, {}, task(4), {},
         [this] { Click(main->ctrlBtnTaskImgDefinition); }},
        {"image definition task", "Set distance", {"SetReferenceObject"}, {"products.*.referenceObject"}, task(6),
         typeIn(&VizImgDefinition::ctrlEditRefDistance, QStringLiteral("1.9")),
         [this] { Click(main->cfImgDefinition->ctrlBtnSetRefDistance); }},
        {"image definition task", "Teach distance", {"TeachReferenceObject"}, {"products.*.referenceObject"}, task(6), {},
         [this] { Click(main->cfImgDefinition->ctrlBtnTeachRefDistance); }},
        {"image definition task", "Set background", {"SetReferencePlane"},
         {"products.*.referencePlane", "products.*.referencePlaneFlag"}, task(6),
         typeIn(&VizImgDefinition::ctrlEditBackground, QStringLiteral("1.9")),
         [this] { Click(main->cfImgDefinition->ctrlBtnSetBackground); }},
        {"image definition task", "Teach background", {"TeachReferencePlane"},
         {"products.*.referencePlane", "products.*.referencePlaneFlag"}, task(6), {},
         [this] { Click(main->cfImgDefinition->ctrlBtnTeachBackground); }},
        {"image definition task", "Set object height", {"SetSegmentOffset"}, {"products.*.segmentOffset"}, task(6),
         typeIn(&VizImgDefinition::ctrlEditObjectHeight, QStringLiteral("0.06")),
         [this] { Click(main->cfImgDefinition->ctrlBtnSetObjectHeight); }},
        {"image definition task", "Duplicate region", {"SetRegionsOfInterest"}, {"products.*.rois"}, task(6),
         [this] {
             const T_SensorROI r = sim->State().Live().rois.at(0);
             // Integer division rounds the region's middle down before scaling by 5: rows 20 and
             // 43 give x = 31 * 5 = 155.
             const QPoint centre((r.FirstRow + r.LastRow) / 2 * 5, (r.FirstColumn + r.LastColumn) / 2 * 5);
             QTest::mouseClick(main->cf2DView->ctrl2DMonitor, Qt::LeftButton, {}, centre);
         },
         [this] { Click(main->cfImgDefinition->ctrlBtnDuplROI); }},
        {"image definition task", "Test picture", {"SetImageSource"}, {"imageSource"}, task(6),
         [this] {
             // From the sensor's own pictures to the test picture.
             sim->UpdateState([](sensorsim::SimState& s) { s.imageSource = 1; });
             // With signals blocked, the unchecking reaches neither the program nor the sensor, so
             // the click in act is the one that calls SetImageSource.
             const QSignalBlocker quiet(main->ctrlBtnTestImage);
             main->ctrlBtnTestImage->setChecked(false);
         },
         [this] { Click(main->ctrlBtnTestImage); }},

        {"outputs task", "Outputs task button", entering8, {}, task(4), {}, [this] { Click(main->ctrlBtnTaskIOConfig); }},
        {"outputs task", "Output 1 function", {"SetConfigureOutput"}, {"products.*.output1Mode"}, task(8), {},
         toggle("ctrlBtnOut1_HNO", "ctrlBtnOut1_HNC")},
        {"outputs task", "Output 1 switch points", {"SetDigitalSwitchPoint1Out1", "SetDigitalSwitchPoint2Out1"},
         {"products.*.out1"}, task(8), {}, named("ctrlBtnOut1_Set")},
        {"outputs task", "Output 2 switch points", {"SetDigitalSwitchPoint1Out2", "SetDigitalSwitchPoint2Out2"},
         {"products.*.out2"}, task(8),
         [this] {
             // Output 2's set button lives on page index 2 of ctrlPagReference, shown before the
             // click.
             main->cfIOConfig->ctrlPagReference->setCurrentIndex(2);
         },
         named("ctrlBtnOut2_Set")},

        {"outputs task", "Analog switch points", {"SetAnalogSwitchPoints"}, {"products.*.analog"}, task(8), {},
         named("ctrlBtnAnalogSwitch_Set")},
        {"outputs task", "Output 1 region logic", {"SetIOConfigControlMode"}, {"products.*.controlModes"}, task(8),
         {},
         [this] {
             auto* combo = main->findChild<QComboBox*>(QStringLiteral("ctrlCmbMultiROI_1"));
             // The list must be visible, not only present: the seed below is what makes the
             // program show it.
             ASSERT_TRUE(combo && combo->isVisible()) << "the list of output 1's region logic";
             Pick(combo, combo->currentIndex() == 0 ? 1 : 0);
         }},

        {"firmware update", "Sensor update", {"flash.Update"}, {"firmwareUpdates", "softwareVersion", "swVersions"},
         overview, {}, firmware},

        {"disconnect", "Disconnect button", parting, {}, {}, {},
         [this] {
             // Ok is queued for the box the disconnect shows.
             dialogs.QueueAnswer(platform::BoxAnswer::Ok);
             QTest::mouseClick(main->ctrlBtnDisconnect, Qt::LeftButton);
         }},
        {"disconnect", "Disconnect from the menu", parting, {}, {}, {},
         [this] {
             dialogs.QueueAnswer(platform::BoxAnswer::Ok);
             // The menu action is triggered directly, not clicked.
             main->mConnect->trigger();
         }},
    };
    // Extra fields are matched by name string, so an action renamed in the list above loses them.
    for (SweepAction& action : actions) {
        // The volume tab's edits: a product of the volume program.
        if (action.name == "Set background" || action.name == "Teach background" || action.name == "Set object height")
            action.seed = [](sensorsim::SimState& s) { s.products[0].program = 0; };
        if (action.name == "Analog switch points")
            action.seed = [](sensorsim::SimState& s) { s.products[0].output1Mode = 4; };
        // The region logic is offered for a product of several regions whose
        // outputs follow one; output 1 switching again after the analog row.
        if (action.name == "Output 1 region logic")
            action.seed = [](sensorsim::SimState& s) {
                s.products[0].output1Mode = 0;
                s.products[0].rois = {{20, 15, 43, 34}, {5, 5, 15, 12}};
                s.products[0].controlModes = {1, 2};
            };

        if (action.name == "Front end task button")
            action.revisit = [this] {
                QTest::mouseClick(main->ctrlBtnTaskFrontendConf, Qt::LeftButton);
                ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(5) && main->bLiveImageMode; }, 15000))
                    << "front end task: view " << main->ViewState;
            };
        // A teach writes what the sensor measures in the picture of the
        // moment, which no two runs share.
        if (action.name == "Teach distance" || action.name == "Teach background")
            action.writesMeasured = true;
        if (action.name == "Outputs task button")
            action.revisit = [this] {
                QTest::mouseClick(main->ctrlBtnTaskIOConfig, Qt::LeftButton);
                ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(8) && main->bLiveImageMode; }, 15000))
                    << "outputs task: view " << main->ViewState;
            };
        if (action.name == "Network write")
            action.notices = {3639};
        if (action.name == "Product switching")
            action.notices = {3609};
        if (action.name == "Save to file" || action.name == "Load from file")
            action.transfer = true;
        // The update's own text tells its failures, with the code in brackets.
        if (action.row == "firmware update")
            action.reportText = [this](int) { return Text(3903); };
    }
    return actions;
}
