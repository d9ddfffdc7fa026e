/*
 * Runs the worker thread that carries out sensor commands one at a time for the main window. run
 * waits at a gate, reads the code in Owner->PendingCommand, locks the user interface, and calls
 * Perform while holding Owner->WorkerStores. It then lets the error service turn sensor states
 * into 0, clears the slot and posts the code and result back to the window. Perform sends each
 * code to one sensor call or to a chain of reads, and every chain stops at its first error. Values
 * that are read reach the shared data and the pages only through Publish, which runs them through
 * the GUI hand-over.
 */
#include "cCommThread.h"

#include "CommandCodes.h"
#include "GuiHandOver.h"
#include "VqsResultCodes.h"
#include "cImageTransmission.h"
#include "cMisc.h"
#include "f2DView.h"
#include "fAdminConfig.h"
#include "fBookmark.h"
#include "fIOConfig.h"
#include "fIOMonitor.h"
#include "fImgDefinition.h"
#include "fMain.h"
#include "fSensorConfig.h"
#include "flashup.h"
#include "velbordetect.h"
#include "vqs510comm.h"

#include <QFile>
#include <QGuiApplication>

#include <cstring>

namespace {

// Output numbers of the switch-point commands: the analog output is output 1
// in analog mode and has its own records.
enum SwitchOutput { kOut1 = 1, kOut2 = 2, kAnalog = 3 };

// A refusal from a sensor that answers, after which it can be read back; a
// lost or unanswered call has ended the connection.
bool SensorAnswered(int result)
{
    // True for every result but the two that end the connection, 0 included; callers use it to
    // decide whether a read-back after a refusal can reach the sensor.
    return result != vqs::kNotConnected && result != vqs::kCallTimedOut;
}

// Folds any nonzero sensor value to 1, so a flag read as 2 is stored as 1.
std::uint8_t Switch(int value)
{
    return value != 0 ? 1 : 0;
}

// The buffer size is passed along as the bound, so a buffer the sensor filled without a terminator
// is still read only within its size.
QString BufferText(const char* buffer, int size)
{
    return FieldToString(buffer, size);
}

// Blank-padded text is trimmed first, so " 8080 " gives 8080; empty or unparsable text such as
// "80a" gives port 0.
int PortOf(const QString& text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok ? port : 0;
}

} // namespace

// The owner is kept, not copied: run and Perform read its slot, pages and data on every command,
// so it must outlive the thread.
cCommThread::cCommThread(VizMain* owner) : Owner(owner) {}

cCommThread::~cCommThread()
{
    // The thread is joined before any member it reads goes away.
    Stop();
}

void cCommThread::Park()
{
    std::lock_guard<std::mutex> lock(m_parkMutex);
    // Clearing this makes a command already past its checks finish without clearing the slot or
    // posting a completion, because run posts only while it still holds 1.
    bPostCompletion = 0;
    // No wake is needed: a parked thread waits at its waiting point anyway,
    // and passes it only for the next ThreadCall.
    m_parked = true;
}

void cCommThread::Resume()
{
    std::lock_guard<std::mutex> lock(m_parkMutex);
    m_parked = false;
    // The gate is resumed so the thread looks at the slot once more, which lets a code written
    // while parked be taken now.
    m_gate.Resume();
}

bool cCommThread::IsParked() const
{
    // Read under the same mutex as Park and Resume, so run sees either the whole Park or none of
    // it.
    std::lock_guard<std::mutex> lock(m_parkMutex);
    return m_parked;
}

void cCommThread::Stop()
{
    // The flag is set before the gate is shut, so a thread let through by the shutdown still stops
    // at the check that follows the wait.
    m_stop = true;
    m_gate.Shutdown();
    // Joined only while running, so a thread never started, or a second Stop, returns at once.
    if (isRunning())
        wait();
}

void cCommThread::run()
{
    while (!m_stop) {
        // The waiting point. Every code but 0 reaches the slot through
        // ThreadCall, which resumes the thread after writing it, so waiting
        // here for the resume takes each command as soon as a look at the
        // slot every millisecond would, without waking the program for
        // nothing in between. A resume that came while the thread was busy
        // lets it pass at once, and of two codes written before it looks,
        // it finds the second.
        if (!m_gate.Wait())
            break;
        // A Park between here and the set to 1 below still wins, because Park clears this flag as
        // well.
        bPostCompletion = 0;
        // The code is read atomically; the window may write the slot at any time.
        const int code = Owner->PendingCommand.load();
        QThread::msleep(1);
        // A Park that came after the look keeps the thread waiting as well.
        if (code == 0 || m_stop || IsParked())
            continue;

        // The user interface is locked before the command starts, so no page can start a second
        // command or change the data it reads.
        platform::GuiHandOver::Run([this] { Owner->LockUserInterface(); });
        // From here on a completion is posted unless Park clears this flag during the command.
        bPostCompletion = 1;
        if (Owner->LogFile->IsVerbose())
            Owner->LogFile->Write(0, QStringLiteral("COMM-Thread calls: ") + CommandName(code));
        // Only set here; nothing in this loop clears it.
        Owner->bCommandRunning = true;

        int result = 0;
        {
            // WorkerStores is held for the whole of Perform, so other users of those stores wait
            // until the command's sensor calls are done.
            const std::lock_guard<std::mutex> stores(Owner->WorkerStores);
            result = Perform(code);
        }

        bool sensorState = false;
        // The error service decides on the GUI thread whether the result is a sensor state; such a
        // code is posted as 0, so the window treats it as a success.
        platform::GuiHandOver::Run([&] { sensorState = Owner->Error.CheckCriticalState(result); });
        if (sensorState)
            result = 0;

        if (bPostCompletion == 1) {
            // The slot is cleared before the completion goes out: the window
            // may issue the same code again as soon as it has the completion,
            // and clearing after the post could wipe out that new command.
            int expected = code;
            // The slot is cleared only if it still holds this command: when the window wrote
            // MSG_SET_TRIGGER while MSG_GET_TRIGGER ran, the exchange fails and the new code stays
            // for the next pass.
            Owner->PendingCommand.compare_exchange_strong(expected, 0);
            // The window gets the command code and its result, after any sensor state has been
            // changed to 0.
            platform::PostWmUser(Owner, code, result);
            bPostCompletion = 0;
        }
    }
    // Set only once the loop is left, by a stop or by a gate shut down.
    bLoopEnded = 1;
}

// Returns the first error of a chain or the result of its last step, so the values published
// before an error stay in the data.
int cCommThread::Perform(int code)
{
    cData& data = Owner->Data;
    VizAdminConfig& products = *Owner->cfAdminConfig;
    VizImgDefinition& imgDefinition = *Owner->cfImgDefinition;
    // The names go to the sensor as Latin-1, so characters outside it do not arrive as typed.
    const QByteArray selectedName = products.SelectedName.toLatin1();
    const QByteArray newName = products.NewName.toLatin1();
    // The transfer path is put in the local file-name encoding, not in Latin-1 like the names.
    const QByteArray transferFile = QFile::encodeName(products.TransferFile);
    // The page counts slots from 1 and the sensor calls are given one less: page slot 1 is sent as
    // 0.
    const int slot = products.SelectedSlot - 1;

    switch (code) {
    case MSG_CONNECT:
        return Connect();
    case MSG_GET_CONNECT_DATA:
        return GetConnectData();
    case MSG_GETCONFIGLIST: {
        int v = 0;
        const int result = GetExternalProductSwitching(&v);
        if (cError::IsError(result))
            return result;
        Publish([&] { data.SetExtParamSwitching(Switch(v)); });
        return result;
    }
    case MSG_ACTIVATECONFIG:
        // With bActivateOnly clear, edit mode 2 is set first and a refusal ends the command before
        // SetProduct runs.
        if (!products.bActivateOnly) {
            // A sensor that takes no edit mode is given no product to edit:
            // the activation stops, and its result is told.
            int mode = 2;
            const int editMode = SetEditMode(&mode);
            if (cError::IsError(editMode))
                return editMode;
        }
        return SetProduct(slot, selectedName.constData());
    case MSG_RENAMECONFIG:
        return RenamePrduct(slot, selectedName.constData(), newName.constData());
    case MSG_DUPLICATECONFIG:
        // The copy's target slot is passed as the page holds it, without the one subtracted from
        // the source slot.
        return CopyProduct(slot, selectedName.constData(), products.CopyTargetSlot, newName.constData());
    case MSG_DELETECONFIG:
        return DeleteProduct(slot, selectedName.constData());
    case MSG_UPLOADCONFIG:
        return UploadProduct(selectedName.constData(), slot, transferFile.constData());
    case MSG_DOWNLOADCONFIG:
        return DownloadProduct(selectedName.constData(), slot, transferFile.constData());
    case MSG_GETCOMMONINFO: {
        // Zeroed, so any field the reads do not fill stays empty when the identity is loaded.
        T_SensorIdentity identity{};
        int result = ReadNameAndLocation(identity);
        if (cError::IsError(result))
            return result;
        result = GetSoftwareVersion(&identity.SoftwareVersion);
        if (cError::IsError(result))
            return result;
        Publish([&] { data.LoadIdentity(identity); });
        return result;
    }
    case MSG_SETCOMMONINFO: {
        // The sensor's identity takes what the sensor took, one field at a
        // time; after a refusal it is read back, in case the sensor took part.
        const T_SensorIdentity assigned = data.IdentityToAssign;
        T_SensorIdentity identity{};
        // The current identity is the base of any read-back, so fields other than name and
        // location keep their present values.
        data.GetIdentity(&identity);
        int result = SetSensorName(assigned.Name);
        // Only a result of exactly 0 stores the name; a nonzero code that is not an error still
        // moves on to the location but stores nothing.
        if (result == 0)
            Publish([&] { std::memcpy(data.Identity.Name, assigned.Name, sizeof assigned.Name); });
        if (!cError::IsError(result)) {
            result = SetSensorLocation(assigned.Location);
            if (result == 0)
                Publish([&] { std::memcpy(data.Identity.Location, assigned.Location, sizeof assigned.Location); });
        }
        if (cError::IsError(result) && SensorAnswered(result))
            ShowSensorIdentity(identity);
        return result;
    }
    case MSG_GETNETWORKPARAM:
    case MSG_GET_NETWORK_IP: {
        T_NetworkParams network{};
        const int result = GetNetworkParams(&network);
        // A read for the address alone is always published with DHCP off.
        if (code == MSG_GET_NETWORK_IP)
            network.DHCP = 0;
        // Unlike the other reads, any nonzero result, a warning too, leaves the network block
        // unchanged.
        if (result == 0)
            Publish([&] { data.LoadNetworkBlock(network); });
        return result;
    }
    case MSG_SETNETWORKPARAM: {
        T_NetworkParams network{};
        data.GetNetworkBlock(&network);
        return SetNetworkParams(network);
    }
    case MSG_SET_LASERMODE:
        // The stored flags go to the sensor as 0 or 1 only.
        return SetLaser(data.bLaserMode != 0 ? 1 : 0);
    case MSG_SET_EXTPARAMSWITCHING:
        return SetExternalProductSwitching(data.bExtParamSwitching != 0 ? 1 : 0);
    case MSG_SET_TRIGGERDEBOUNCE:
        return SetTriggerDebounce(data.bDebTrigger != 0 ? 1 : 0);
    case MSG_GETGLOBALSETTINGS:
        return GetGlobalSettings();
    case MSG_GET_PROGRAM: {
        int v = 0;
        int result = GetProgram(&v);
        if (cError::IsError(result))
            return result;
        // The label names the program that was read, not the one the last
        // picture told: the header shows it only when its word changes.
        Publish([&] {
            // Only the low byte of the value is kept; the label is updated in the same hand-over
            // as the data.
            data.SetProgramMode(static_cast<std::uint8_t>(v & 0xff));
            Owner->ShowProgramMode(data.ProgramMode);
        });
        result = GetUnit(&v);
        if (cError::IsError(result))
            return result;
        Publish([&] { data.SetUnit(static_cast<std::uint8_t>(v & 0xff)); });
        // The command's result is that of the region read that follows program and unit.
        return RegionsStep();
    }
    case MSG_GET_FRONTENDPARAM: {
        // The exposure times are published in the sensor's order; only the monitor read swaps
        // them.
        int result = ReadFrontend(false);
        if (cError::IsError(result))
            return result;
        T_Filters filters{};
        result = GetAvailableFilters(&filters);
        if (cError::IsError(result))
            return result;
        Publish([&] { data.LoadFilters(filters); });
        return result;
    }
    case MSG_SET_FRONTENDPARAM: {
        T_FrontendData frontend{};
        data.GetFrontendRecord(&frontend);
        return SetFrontendData(&frontend);
    }
    case MSG_RESET_FRONTEND: {
        // A refused reset is told, and the trigger the factory setting
        // goes with is left as the sensor holds it.
        const int reset = ResetFrontend();
        if (cError::IsError(reset))
            return reset;
        // Trigger 3 is sent only after the reset is accepted, and the data takes it only if the
        // sensor takes it as well.
        const int result = SetTrigger(3);
        if (cError::IsError(result))
            return result;
        Publish([&] { data.SetTriggerMode(3); });
        return result;
    }
    case MSG_GET_TRIGGER: {
        int v = 0;
        const int result = GetTrigger(&v);
        if (cError::IsError(result))
            return result;
        Publish([&] { data.SetTriggerMode(static_cast<std::uint8_t>(v & 0xff)); });
        return result;
    }
    case MSG_SET_TRIGGER:
        // The trigger mode goes to the sensor as a signed byte value.
        return SetTrigger(static_cast<std::int8_t>(data.TriggerMode));
    case MSG_SET_MEDIAN:
        return SetMedianFilterStatus(data.Filters.Median);
    case MSG_SET_MEAN:
        return SetMeanFilterStatus(data.Filters.Mean);
    case MSG_SET_AVERAGE_DETERMINATION:
        return SetAverageDetermination(data.AveragingCount);
    case MSG_AUTOEXPOSURE:
        return CalculateExposureTime();
    case MSG_GET_IMGPARAMS: {
        // The regions are read first; an error at any later step leaves the regions and any
        // reference value read so far in place.
        int result = RegionsStep();
        if (cError::IsError(result))
            return result;
        double d = 0;
        int flag = 0;
        result = GetReferencePlane(&d, &flag);
        if (cError::IsError(result))
            return result;
        Publish([&] { data.SetReferencePlaneValue(static_cast<float>(d), static_cast<std::uint8_t>(flag)); });
        result = GetReferenceObject(&d);
        if (cError::IsError(result))
            return result;
        Publish([&] { data.SetReferenceObjectValue(static_cast<float>(d)); });
        result = GetSegmentOffset(&d);
        if (cError::IsError(result))
            return result;
        // The offset is scaled by 1000 before it becomes the object height: 0.025 is stored as 25.
        Publish([&] { data.SetObjectHeight(static_cast<float>(d * 1000), 0, 0); });
        return result;
    }
    case MSG_SET_REFERENCE_OBJECT:
        return SetReferenceObject(static_cast<double>(imgDefinition.ObjectValueToSet));
    case MSG_SET_REFERENCE_PLANE:
        return SetReferencePlane(static_cast<double>(imgDefinition.PlaneValueToSet));
    case MSG_TEACH_REFERENCE_OBJECT: {
        double d = 0;
        // The object is taught on the region selected in the 2D view.
        const int result = TeachReferenceObject(&d, Owner->cf2DView->SelectedROI);
        if (cError::IsError(result))
            return result;
        Publish([&] { data.SetReferenceObjectValue(static_cast<float>(d)); });
        return result;
    }
    case MSG_TEACH_REFERENCE_PLANE: {
        double d = 0;
        const int result = TeachReferencePlane(&d);
        if (cError::IsError(result))
            return result;
        Publish([&] { data.SetReferencePlaneValue(static_cast<float>(d), 1); });
        return result;
    }
    // The segmented view is switched on for any result from a sensor that answered, a refusal
    // included.
    case MSG_SET_SEGMENTS: {
        const int result = SetSegmentOffset(static_cast<double>(data.ObjectHeight.Height));
        // The segmented view is asked of the read that follows on this
        // connection; one that ended here leaves the next connection's
        // task its own view.
        if (SensorAnswered(result))
            Publish([&] { imgDefinition.bShowSegmentation = 1; });
        return result;
    }
    case MSG_GET_ROIS:
        return RegionsStep();
    case MSG_START_UPDATE: {
        const T_Bookmark& bookmark = Owner->cfBookmark->CurrentConnection;
        const QByteArray ip = bookmark.IPAddress.toLatin1();
        // The update goes to the address and port of the current bookmark, with port 0 when its
        // port text is not a number.
        return flashup_update(ip.constData(), PortOf(bookmark.XMLRPCPort));
    }
    case MSG_GET_IOCONFIGS:
        return GetIOConfigs();
    case MSG_SET_ANALOG_SWITCHPOINT:
        return SetAnalogSwitchPoint();
    case MSG_SET_OUT1_SWITCHPOINT:
        return SetOutSwitchPoints(kOut1);
    case MSG_SET_OUT2_SWITCHPOINT:
        return SetOutSwitchPoints(kOut2);
    case MSG_GET_ANALOG_SWITCHPOINT:
        return GetSwitchPoints(kAnalog);
    case MSG_GET_OUT1_SWITCHPOINT:
        return GetSwitchPoints(kOut1);
    case MSG_GET_OUT2_SWITCHPOINT:
        return GetSwitchPoints(kOut2);
    case MSG_SET_IOCONFIG_CONTROLMODE: {
        // The two logic settings are narrowed to signed bytes and passed as two ints.
        int modes[2] = {static_cast<std::int8_t>(data.MultiROILogic1), static_cast<std::int8_t>(data.MultiROILogic2)};
        return SetIOConfigControlMode(modes, 2);
    }
    case MSG_SET_DELAY:
        return SetDelayTime(data.SwitchDelay, data.BackSwitchDelay);
    case MSG_GETMONITORDATA:
        return GetMonitorData();
    // A picture source the sensor refuses is told: the button would
    // otherwise claim the test picture, or the sensor's own, wrongly.
    case MSG_IMAGEMODE_FILE:
        return SetImageSource(0);
    case MSG_IMAGEMODE_SENSOR:
        return SetImageSource(1);
    default:
        // An unknown code does nothing and returns 0, so the window still receives a completion
        // for it.
        return 0;
    }
}

int cCommThread::Connect()
{
    // A new sensor: nothing that the pictures of the last one told stays.
    Publish([this] {
        Owner->Data.ResetPictureValues();
        Owner->SensorState.bNameUnread = false;
        Owner->SensorState.bRegionsUnread = false;
        if (cImageTransmission* pictures = Owner->ImageThread())
            pictures->ForgetHeader();
    });
    T_Bookmark& bookmark = Owner->cfBookmark->CurrentConnection;
    QString address = bookmark.IPAddress;
    // The address is looked up by MAC only for a DHCP bookmark that has a MAC; otherwise the
    // stored address is used as it is.
    if (bookmark.DHCP == QLatin1String("ON") && !bookmark.MACAddress.isEmpty()) {
        // Zeroed buffers keep the answer terminated when the lookup writes fewer bytes or none.
        char foundIp[256] = {};
        char foundMask[256] = {};
        const QByteArray mac = bookmark.MACAddress.toLatin1();
        const QByteArray ip = address.toLatin1();
        const QByteArray mask = bookmark.SubnetMask.toLatin1();
        VelborDetect_MAC2IP(mac.constData(), ip.constData(), mask.constData(), foundIp, foundMask);
        const QString found = BufferText(foundIp, sizeof foundIp);
        // An answer from the network is taken only when it is an address.
        if (!found.isEmpty() && found != address && IsDottedIPv4(found)) {
            address = found;
            Publish([&] {
                bookmark.IPAddress = found;
                Owner->cfBookmark->SaveBookmark(bookmark, false);
            });
        }
    }
    char version[256] = {};
    char type[256] = {};
    const QByteArray ip = address.toLatin1();
    const int result = ::Connect(Owner, ip.constData(), PortOf(bookmark.XMLRPCPort), version, type);
    // Sensor type and version are kept only for a result that counts as connected; after any other
    // result the last sensor's values stay.
    if (IsConnectedResult(result)) {
        ConnectSensorType = BufferText(type, sizeof type);
        ConnectVersion = BufferText(version, sizeof version);
    }
    // The busy cursor is restored whatever the result.
    platform::GuiHandOver::Run([this] {
        QGuiApplication::restoreOverrideCursor();
        Owner->unsetCursor();
    });
    return result;
}

int cCommThread::GetConnectData()
{
    cData& data = Owner->Data;
    int number = -1;
    char text[256] = {};
    // The reads run in a fixed order and the first error ends the chain; everything published
    // before it stays.
    int result = GetActiveProduct(&number, text);
    if (cError::IsError(result))
        return result;
    const QString activeName = BufferText(text, sizeof text);
    Publish([&] {
        Owner->SensorState.ActiveProductName = activeName;
        Owner->SensorState.ActiveProductNumber = number;
        // The product list marks the number the sensor reported as active.
        Owner->ConfigManager.SetActiveIndex(number);
    });

    // The buffer is cleared between reads so a shorter answer keeps no tail of the last one.
    std::memset(text, 0, sizeof text);
    result = GetSensorType(text);
    if (cError::IsError(result))
        return result;
    const QString sensorType = BufferText(text, sizeof text);
    Publish([&] { Owner->SensorState.SensorType = sensorType; });

    int v = 0;
    result = GetTrigger(&v);
    if (cError::IsError(result))
        return result;
    Publish([&] { data.SetTriggerMode(static_cast<std::uint8_t>(v & 0xff)); });

    T_SensorIdentity identity{};
    result = GetSoftwareVersion(&identity.SoftwareVersion);
    if (cError::IsError(result))
        return result;
    result = ReadNameAndLocation(identity);
    if (cError::IsError(result))
        return result;
    // The identity is loaded only once both the version and the name and location are read.
    Publish([&] { data.LoadIdentity(identity); });

    T_Ranges ranges{};
    result = GetRanges(&ranges);
    if (cError::IsError(result))
        return result;
    Publish([&] {
        data.LoadRanges(ranges);
        // The averaging range on the page is set again from the ranges just loaded.
        Owner->UIControl.SetAverageDeterminationRange();
    });

    T_SWVersion versions{};
    result = GetSWVersion(&versions);
    if (cError::IsError(result))
        return result;
    Publish([&] { data.LoadSWVersion(versions); });

    T_NetworkParams network{};
    result = GetNetworkParams(&network);
    if (cError::IsError(result))
        return result;
    Publish([&] { data.LoadNetworkBlock(network); });

    // The command's result is that of the global settings read that ends the chain.
    return GetGlobalSettings();
}

int cCommThread::GetGlobalSettings()
{
    cData& data = Owner->Data;
    int v = 0;
    // Laser, external switching and trigger debounce are each stored as 0 or 1, and each is
    // published before the next is read.
    int result = GetLaser(&v);
    if (cError::IsError(result))
        return result;
    Publish([&] { data.SetLaserMode(Switch(v)); });
    result = GetExternalProductSwitching(&v);
    if (cError::IsError(result))
        return result;
    Publish([&] { data.SetExtParamSwitching(Switch(v)); });
    result = GetTriggerDebounce(&v);
    if (cError::IsError(result))
        return result;
    Publish([&] { data.SetDebTrigger(Switch(v)); });
    return result;
}

int cCommThread::RegionsStep()
{
    // Zeroed, so entries the sensor does not fill load as empty regions.
    T_SensorROI records[kSensorROIArraySize] = {};
    const int result = GetRegionsOfInterest(records, Owner->Data.MaxROICount());
    if (cError::IsError(result))
        return result;
    // The 2D view draws the table whenever it paints: it changes on the GUI thread.
    Publish([&] {
        Owner->ROI.LoadFromSensor(records);
        Owner->cfImgDefinition->UpdateROIButtons();
    });
    return result;
}

namespace {

// The four places that belong to one output: the config page's record, the monitor's record, the
// getter of the sensor's points and the cData loader.
struct SwitchRecords {
    T_SwitchPoints* page;
    T_SwitchPoints* monitor;
    int (*get)(T_SwitchPoints*);
    int (cData::*load)(T_SwitchPoints);
};

// Any number other than kOut2 or kAnalog gets the records of output 1.
SwitchRecords RecordsOf(VizMain* owner, int which)
{
    VizIOConfig& page = *owner->cfIOConfig;
    VizIOMonitor& monitor = *owner->cfIOMonitor;
    switch (which) {
    case kOut2:
        return {&page.PageOut2Points, &monitor.MonitorOut2Points, GetDigitalSwitchPointsOut2, &cData::LoadOut2Points};
    case kAnalog:
        return {&page.PageAnalogPoints, &monitor.MonitorAnalogPoints, GetAnalogSwitchPoints, &cData::LoadAnalogPoints};
    default:
        return {&page.PageOut1Points, &monitor.MonitorOut1Points, GetDigitalSwitchPointsOut1, &cData::LoadOut1Points};
    }
}

// The monitor shows output 1 or 2; the analog output is shown as output 1.
int MonitorOutputOf(int which)
{
    return which == kOut2 ? 2 : 1;
}

} // namespace

T_SwitchPoints cCommThread::MonitorPointsFor(int which, const T_SwitchPoints& pageRecord)
{
    // A page record whose Unit1 is nonzero is shown on the monitor as it is; with Unit1 0, the
    // monitor's own record is read again with both units set to 1.
    const SwitchRecords r = RecordsOf(Owner, which);
    if (pageRecord.Unit1 != 0)
        return pageRecord;
    T_SwitchPoints shown = *r.monitor;
    shown.Unit1 = 1;
    shown.Unit2 = 1;
    r.get(&shown);
    return shown;
}

int cCommThread::GetIOConfigs()
{
    cData& data = Owner->Data;
    // Regions, output modes and control modes come first, and the first error ends the command.
    int result = RegionsStep();
    if (cError::IsError(result))
        return result;
    result = ReadOutputModes();
    if (cError::IsError(result))
        return result;
    int modes[2] = {0, 0};
    result = GetIOConfigControlMode(modes, 2);
    if (cError::IsError(result))
        return result;
    Publish([&] {
        data.SetMultiROILogic1(static_cast<std::uint8_t>(modes[0]));
        data.SetMultiROILogic2(static_cast<std::uint8_t>(modes[1]));
        Owner->cfIOConfig->ControlModesRead();
    });
    // Each output is read into a copy of its page record, so the units set on the page go to the
    // getter; the page, the data and the monitor are then updated together.
    for (int which : {kOut1, kOut2, kAnalog}) {
        const SwitchRecords r = RecordsOf(Owner, which);
        T_SwitchPoints points = *r.page;
        result = r.get(&points);
        if (cError::IsError(result))
            return result;
        const T_SwitchPoints shown = MonitorPointsFor(which, points);
        Publish([&] {
            *r.page = points;
            (data.*r.load)(points);
            *r.monitor = shown;
        });
    }
    Publish([&] {
        VizIOMonitor& monitor = *Owner->cfIOMonitor;
        // Monitor output 1 shows the analog points when bAnalogOutput is set and the output 1
        // points otherwise.
        monitor.ShowSwitchPoints(1, data.bAnalogOutput ? monitor.MonitorAnalogPoints : monitor.MonitorOut1Points);
        monitor.ShowSwitchPoints(2, monitor.MonitorOut2Points);
        // The delays are set to 0 here rather than read from the sensor.
        data.SetDelays(0.0, 0.0);
    });
    return result;
}

int cCommThread::SetAnalogSwitchPoint()
{
    VizIOConfig& page = *Owner->cfIOConfig;
    VizIOMonitor& monitor = *Owner->cfIOMonitor;
    T_SwitchPoints current{};
    // The present points are read in the units of the page record, and the sensor is given them
    // together with the page's new values.
    current.Unit1 = page.PageAnalogPoints.Unit1;
    current.Unit2 = page.PageAnalogPoints.Unit2;
    int result = GetAnalogSwitchPoints(&current);
    if (cError::IsError(result))
        return result;
    result = SetAnalogSwitchPoints(current, page.PageAnalogPoints);
    if (cError::IsError(result))
        return result;
    // After the set, the monitor's points are read again with both units 1 and shown as output 1.
    T_SwitchPoints shown = monitor.MonitorAnalogPoints;
    shown.Unit1 = 1;
    shown.Unit2 = 1;
    GetAnalogSwitchPoints(&shown);
    Publish([&] {
        monitor.MonitorAnalogPoints = shown;
        monitor.ShowSwitchPoints(1, shown);
        Owner->Data.LoadAnalogPoints(page.PageAnalogPoints);
    });
    return result;
}

int cCommThread::SetOutSwitchPoints(int output)
{
    const SwitchRecords r = RecordsOf(Owner, output);
    // kOut2 selects the setters of output 2; any other number selects those of output 1.
    int (*setPoint1)(T_SwitchPoints) = output == kOut2 ? SetDigitalSwitchPoint1Out2 : SetDigitalSwitchPoint1Out1;
    int (*setPoint2)(T_SwitchPoints) = output == kOut2 ? SetDigitalSwitchPoint2Out2 : SetDigitalSwitchPoint2Out1;
    const T_SwitchPoints points = *r.page;
    int result = setPoint1(points);
    if (cError::IsError(result))
        return result;
    result = setPoint2(points);
    // Point 2 is sent only after point 1 is taken, so a refusal here leaves point 1 changed on the
    // sensor.
    if (cError::IsError(result)) {
        // The sensor took point 1: the page and the monitor show both points
        // as it holds them now.
        if (SensorAnswered(result))
            GetSwitchPoints(output);
        return result;
    }
    // The monitor's points are read again with both units 1, as the monitor shows them.
    T_SwitchPoints shown = *r.monitor;
    shown.Unit1 = 1;
    shown.Unit2 = 1;
    r.get(&shown);
    Publish([&] {
        (Owner->Data.*r.load)(points);
        *r.monitor = shown;
        Owner->cfIOMonitor->ShowSwitchPoints(output, shown);
    });
    return result;
}

int cCommThread::GetSwitchPoints(int which)
{
    // One output is read as in GetIOConfigs and then shown on the monitor, the analog output as
    // monitor output 1.
    const SwitchRecords r = RecordsOf(Owner, which);
    T_SwitchPoints points = *r.page;
    const int result = r.get(&points);
    if (cError::IsError(result))
        return result;
    const T_SwitchPoints shown = MonitorPointsFor(which, points);
    Publish([&] {
        *r.page = points;
        (Owner->Data.*r.load)(points);
        *r.monitor = shown;
        Owner->cfIOMonitor->ShowSwitchPoints(MonitorOutputOf(which), shown);
    });
    return result;
}

int cCommThread::GetMonitorData()
{
    cData& data = Owner->Data;
    int mode = 0;
    // A mode the sensor refuses leaves the monitor's reads to go on: the
    // refusal is the command's result when they succeed, so it is told. A
    // lost or unanswered call has ended the connection.
    const int editMode = SetEditMode(&mode);
    if (cError::IsError(editMode) && !SensorAnswered(editMode))
        return editMode;
    QThread::msleep(50);

    // The exposure times are swapped when dynamics is 1, as the monitor shows them.
    int result = ReadFrontend(true);
    if (cError::IsError(result))
        return result;
    result = RegionsStep();
    if (cError::IsError(result))
        return result;
    result = ReadOutputModes();
    if (cError::IsError(result))
        return result;

    for (int which : {kOut1, kOut2, kAnalog}) {
        const SwitchRecords r = RecordsOf(Owner, which);
        T_SwitchPoints points = *r.page;
        // The points are read with both units 1 and written over the page records, so the page
        // afterwards holds the monitor's units.
        points.Unit1 = 1;
        points.Unit2 = 1;
        result = r.get(&points);
        if (cError::IsError(result))
            return result;
        Publish([&] {
            *r.page = points;
            (data.*r.load)(points);
        });
    }

    int v = 0;
    result = GetTrigger(&v);
    if (cError::IsError(result))
        return result;
    Publish([&] { data.SetTriggerMode(static_cast<std::uint8_t>(v & 0xff)); });
    // A refused edit mode is returned once every read has succeeded; otherwise the trigger read's
    // result is.
    return cError::IsError(editMode) ? editMode : result;
}

// The identity comes by value: the read-back overwrites only name and location, and the fields
// read before the set stay as they were.
void cCommThread::ShowSensorIdentity(T_SensorIdentity identity)
{
    // A refusal may come after the name was taken: the sensor's data, the
    // page and the tree show what the sensor holds, not what was sent nor
    // what it held before.
    if (cError::IsError(ReadNameAndLocation(identity)))
        return;
    Publish([&] {
        Owner->Data.LoadIdentity(identity);
        // The common tab and the product tree are refreshed in the same hand-over as the data.
        Owner->cfSensorConfig->ShowCommonTab();
        Owner->cfAdminConfig->FillTree();
    });
}

int cCommThread::ReadNameAndLocation(T_SensorIdentity& identity)
{
    char text[256] = {};
    int result = GetSensorName(text);
    if (cError::IsError(result))
        return result;
    // The name goes into its fixed field with 31 passed as the limit, the location below with 63.
    CopyToField(identity.Name, sizeof identity.Name, BufferText(text, sizeof text), 31);
    std::memset(text, 0, sizeof text);
    result = GetSensorLocation(text);
    if (cError::IsError(result))
        return result;
    CopyToField(identity.Location, sizeof identity.Location, BufferText(text, sizeof text), 63);
    return result;
}

int cCommThread::ReadFrontend(bool swapOnHighDynamics)
{
    cData& data = Owner->Data;
    T_FrontendData frontend{};
    int result = GetFrontendData(&frontend);
    if (cError::IsError(result))
        return result;
    // With high dynamics the monitor shows the two exposure times the other way round.
    if (swapOnHighDynamics && frontend.Dynamics == 1)
        std::swap(frontend.ExposureTime1, frontend.ExposureTime2);
    Publish([&] { data.LoadFrontendRecord(frontend); });
    int v = 0;
    result = GetAverageDetermination(&v);
    if (cError::IsError(result))
        return result;
    // The averaging count is published only after the frontend record, so an error here leaves the
    // new frontend values in place.
    Publish([&] { data.SetAveragingCount(v); });
    return result;
}

int cCommThread::ReadOutputModes()
{
    cData& data = Owner->Data;
    int v = 0;
    // Outputs 1 and 2 are read one after the other, each published before the next is read.
    int result = GetConfigureOutput(1, &v);
    if (cError::IsError(result))
        return result;
    Publish([&] { data.SetOutput1Mode(static_cast<std::uint8_t>(v & 0xff)); });
    result = GetConfigureOutput(2, &v);
    if (cError::IsError(result))
        return result;
    Publish([&] { data.SetOutput2Mode(static_cast<std::uint8_t>(v & 0xff)); });
    return result;
}

void cCommThread::Publish(const std::function<void()>& store)
{
    // Every store of values read from the sensor goes through here, so the data and pages that the
    // GUI thread draws from change only on its own thread.
    platform::GuiHandOver::Run(store);
}
