/*
 * Drives one configurator window against a simulated sensor for one row of the sweep table and
 * judges each cell. The constructor seeds the sensor, snapshots its state, opens the window,
 * installs an application-wide paint watcher and makes each message box block in a nested event
 * loop like a real modal box. Run first runs a fault-free cell if none has run, because that cell
 * records the applied snapshot the fault cells compare against. It then calls Prepare to reconnect
 * from the stored snapshot, scripts the fault, performs the action through the widgets, and checks
 * calls, timings under a hang, limits asked, the connection, the boxes, the state label, the tabs,
 * the sensor's state and reconnection. Prepare resets the box and paint tracking that the message
 * handler, the paint watcher and the releaser thread share.
 */
#include "SweepRig.h"

#include "CallTimeline.h"
#include "EthIPParameterWidget.h"
#include "FormatExampleDocument.h"
#include "KLPXSettingsWidget.h"
#include "LoopbackAddress.h"
#include "MainWidget.h"
#include "PisetupWindowFixture.h"
#include "TestEnvironment.h"
#include "VxxDevice.h"
#include "createDevice.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <thread>

namespace pisweep {

using testsupport::WaitFor;

namespace {

// Indices of pages in the window's tabWidget, used by Prepare and DoAction to bring a page forward
// before touching its controls.
constexpr int ProcessInterfaceTab = 1;
constexpr int EthIpTab = 2;
constexpr int FormatTab = 3;
// The entry of the protocol variant list that chooses EtherNet/IP.
constexpr int EtherNetIpEntry = 1;
// How long the user reads a box before closing it: long enough for a
// heartbeat to come due while it is open.
constexpr int BoxReadMs = 1500;
// A heartbeat interval and some: when none came meanwhile, none is running.
constexpr int QuietMs = 1300;
// A wait may end a little before its limit on the clock this test reads.
constexpr long long WaitStartSlackMs = 50;

// Every timestamp compared in this file (hungAtMs, boxAtMs, paintAtMs, actionAtMs) comes from
// here, so differences between them are milliseconds on one clock.
long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// The request the windowing system would send when the window must paint.
const QEvent::Type PaintRequest = static_cast<QEvent::Type>(QEvent::User + 77);

// Notes when, once armed, the program first paints or takes the request to.
class PaintWatch : public QObject {
public:
    PaintWatch(std::atomic<bool>& armed, std::atomic<long long>& at) : armed(armed), at(at) {}

    // The posted PaintRequest is delivered only when the main thread next processes events, so its
    // arrival time marks when the window could paint again.
    bool event(QEvent* event) override
    {
        if (event->type() == PaintRequest) {
            note();
            return true;
        }
        return QObject::event(event);
    }

protected:
    // Installed on the application, so it sees Paint and UpdateRequest events for every object; it
    // passes them on unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)
            note();
        return QObject::eventFilter(watched, event);
    }

private:
    // Records only the first time and only while armed. The releaser thread arms it once the call
    // hangs, so paints before the hang never count.
    void note()
    {
        if (armed && at < 0)
            at = NowMs();
    }

private:
    std::atomic<bool>& armed;
    std::atomic<long long>& at;
};

template <typename T>
T* Child(MainWidget& window, const char* name)
{
    return window.findChild<T*>(QString::fromLatin1(name));
}

std::string Text(const QString& text)
{
    return text.toStdString();
}

// The settings a second client reads: interface (0 TCP/IP, 2 EtherNet/IP),
// TCP/IP port and consuming assembly size.
struct HeldAtSensor {
    // -1 marks a setting not read back; format is filled only for the 3D family.
    int interfaceType = -1;
    int tcpPort = -1;
    int consumingAssemblySize = -1;
    std::string format;
};

// 3D reads fields 4, 6 and 8 of the settings array and the binary format from field 2 of the
// format reply. 2D maps a first config value of 1 to interface 0 and every other value to 2, e.g.
// 3 reads as EtherNet/IP.
HeldAtSensor ReadBack(const ConfiguratorSim& sensor)
{
    HeldAtSensor held;
    if (sensor.methods->Family() == "3d") {
        XmlRpc::XmlRpcValue settings = sensor.Ask("QRVXMLgetKLPXSettings");
        held.tcpPort = static_cast<int>(settings[4]);
        held.interfaceType = static_cast<int>(settings[6]);
        held.consumingAssemblySize = static_cast<int>(settings[8]);
        XmlRpc::XmlRpcValue format = sensor.Ask("QRVXMLgetKLPXFormatString");
        const auto& bytes = static_cast<const XmlRpc::XmlRpcValue::BinaryData&>(format[2]);
        held.format.assign(bytes.begin(), bytes.end());
        return held;
    }
    held.interfaceType = static_cast<int>(sensor.Ask("xmlGetKlpxConfig")[1]) == 1 ? 0 : 2;
    held.tcpPort = static_cast<int>(sensor.Ask("xmlGetKlpxTcpConfig")[1]);
    held.consumingAssemblySize = static_cast<int>(sensor.Ask("xmlGetKlpxEthIPConfig")[2]);
    return held;
}

// rfind from position 0 can only match at the start, so this is a prefix test; an empty list never
// matches.
bool StartsWithOneOf(const std::string& text, const std::vector<std::string>& starts)
{
    return std::any_of(starts.begin(), starts.end(),
                       [&](const std::string& start) { return text.rfind(start, 0) == 0; });
}

} // namespace

// Only the 3D Apply of QRVXMLsetKLPXSettings is judged against kCallLimitSeconds; Run judges every
// other row against kShortCallLimitSeconds.
bool WaitsTheRealLimit(const Row& row)
{
    return std::string(row.family) == "3d" && row.action == Action::PiApply
        && std::string(row.method) == "QRVXMLsetKLPXSettings";
}

// Interface 2 is seeded only for EthIpApply rows, and the 3D format gets the example document.
// before and beforeJson are taken after this seeding and before the window opens; Prepare restores
// before, and CheckSensor compares against beforeJson.
SweepRig::SweepRig(const Row& row, platform::ScriptedDialogService& dialogs) : row(row), dialogs(dialogs)
{
    pisetup::ForgetCalls();
    sensor = std::make_unique<ConfiguratorSim>(testsupport::TestLoopbackAddress().toStdString(), row.family);
    sensor->methods->UpdateState([&](sensorsim::ProcessInterfaceState& s) {
        // The EtherNet/IP tab is open to edits only while the sensor works with it.
        s.interfaceType = row.action == Action::EthIpApply ? 2 : 0;
        if (std::string(row.family) == "3d")
            s.formatDefinition = "\xEF\xBB\xBF" + std::string(pisetuptest::ExampleDocument);
    });
    before = sensor->methods->State();
    beforeJson = before.ToJson();
    window = pisetuptest::OpenWindowOn(*sensor);
    paintWatch = new PaintWatch(watchingPaint, paintAtMs);
    QCoreApplication::instance()->installEventFilter(paintWatch);
    // A box stays open while the user reads it, and the window goes on
    // meanwhile as under a real modal box.
    dialogs.SetOnMessage([this](const platform::MessageBoxRequest&) {
        const int depth = ++boxDepth;
        deepestBox = std::max(deepestBox.load(), depth);
        if (boxAtMs < 0)
            boxAtMs = NowMs();
        boxShown = true;
        QEventLoop reading;
        QTimer::singleShot(BoxReadMs, &reading, &QEventLoop::quit);
        reading.exec();
        --boxDepth;
    });
}

// The handler goes first so no box runs into a half-destroyed rig, and the hang is released so a
// blocked call can return. The window closes while the watch and the sensor still exist.
SweepRig::~SweepRig()
{
    dialogs.SetOnMessage(nullptr);
    sensor->sim.ReleaseHang();
    window.reset();
    delete paintWatch;
    sensor.reset();
}

const char* SweepRig::HeartbeatMethod() const
{
    return std::string(row.family) == "3d" ? "QRVXMLHeartbeat" : "xmlHeartbeat";
}

// Every check here judges the connection by this label's text, e.g. "ONLINE".
QString SweepRig::StateShown() const
{
    return Child<QLabel>(*window, "stateLabel")->text();
}

// Gives every cell the same start: disconnected, sensor restored to before, then connected on the
// process-interface tab unless the action is Connect itself. A connect that fails or shows a box
// ends preparation with one failure. The second Clear and the resets leave the cell only its own
// boxes and timings.
bool SweepRig::Prepare(std::vector<std::string>& failures)
{
    if (StateShown() == QStringLiteral("ONLINE"))
        Child<QAction>(*window, "actionDisconnect")->trigger();
    sensor->methods->UpdateState([&](sensorsim::ProcessInterfaceState& s) { s = before; });
    dialogs.Clear();
    if (row.action != Action::Connect) {
        Child<QAction>(*window, "actionConnect")->trigger();
        if (!window->connectedToSensor() || !dialogs.Messages().empty()) {
            failures.push_back("could not connect before the action");
            return false;
        }
        window->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(ProcessInterfaceTab);
    }
    dialogs.Clear();
    boxDepth = 0;
    deepestBox = 0;
    boxShown = false;
    boxAtMs = -1;
    paintAtMs = -1;
    watchingPaint = false;
    return true;
}

// fault matters only for Heartbeat, which the user cannot trigger. It waits up to 20 s for the
// next heartbeat call or a box, and under a refusal or hang waits up to 20 s more for the box.
void SweepRig::DoAction(Fault fault)
{
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    auto* klpx = window->findChild<KLPXSettingsWidget*>();
    switch (row.action) {
    case Action::Connect:
        Child<QAction>(*window, "actionConnect")->trigger();
        break;
    case Action::Heartbeat: {
        const int heartbeats = sensor->sim.CallCount(HeartbeatMethod());
        WaitFor([&] { return sensor->sim.CallCount(HeartbeatMethod()) > heartbeats || boxShown; }, 20000);
        if (fault == Fault::Refused || fault == Fault::Hung)
            WaitFor([&] { return boxShown.load(); }, 20000);
        break;
    }
    case Action::PiReset:
        klpx->pushButton_cancel->click();
        break;
    case Action::PiApply:
        klpx->lineEditTcpPort->setText(QStringLiteral("50077"));
        klpx->pushButton_3->click();
        break;
    case Action::PiSwitch:
        klpx->comboBox->setCurrentIndex(EtherNetIpEntry);
        klpx->pushButton_3->click();
        break;
    case Action::EthIpApply:
        tabs->setCurrentIndex(EthIpTab);
        Child<QSpinBox>(*window, "spinBox_consumingAssemblyLength")->setValue(64);
        Child<QPushButton>(*window, "pushButton_ok")->click();
        break;
    case Action::FormatReset:
        tabs->setCurrentIndex(FormatTab);
        Child<QPushButton>(*window, "pushButtonCancel")->click();
        break;
    case Action::FormatApply:
        tabs->setCurrentIndex(FormatTab);
        Child<QCheckBox>(*window, "checkBoxAppIndex")->click();
        Child<QPushButton>(*window, "pushButtonApply")->click();
        break;
    case Action::Reboot:
        klpx->rebootPushButton->click();
        break;
    case Action::Disconnect:
        Child<QAction>(*window, "actionDisconnect")->trigger();
        break;
    }
}

// Returns each method called after the action started, once, in first-call order. A failed Prepare
// yields one parenthesised entry, which no list of method names equals.
std::vector<std::string> SweepRig::CallsOfTheAction()
{
    std::vector<std::string> failures;
    std::vector<std::string> methods;
    if (!Prepare(failures))
        return {"(" + failures.front() + ")"};
    const size_t start = sensor->Calls().size();
    DoAction(Fault::None);
    const std::vector<std::string> calls = sensor->Calls();
    for (size_t i = start; i < calls.size(); ++i)
        if (std::find(methods.begin(), methods.end(), calls[i]) == methods.end())
            methods.push_back(calls[i]);
    return methods;
}

// On a rig's first faulted cell, the recursive fault-free run sets appliedJson and haveApplied for
// CheckSensor; only its first failure is carried over, as a prefixed entry.
CellResult SweepRig::Run(Fault fault)
{
    CellResult result;
    result.id = CellId(row, fault);
    std::vector<std::string>& failures = result.failures;
    if (!haveApplied && fault != Fault::None) {
        const CellResult untroubled = Run(Fault::None);
        if (!untroubled.failures.empty())
            failures.push_back("without a fault already: " + untroubled.failures.front());
    }
    if (!Prepare(failures))
        return result;
    const Expected expected = ExpectedAfter(row, fault);
    const int callsBefore = sensor->sim.CallCount(row.method);

    std::atomic<bool> actionDone{false};
    std::atomic<long long> hungAtMs{-1};
    std::thread releaser;
    const double limit = WaitsTheRealLimit(row) ? kCallLimitSeconds : kShortCallLimitSeconds;
    // Records the limits the program's waits ask for, only under a hang; reset once they are
    // checked.
    std::optional<pisetuptest::WaitLimitWatch> limits;
    if (fault == Fault::Hung)
        limits.emplace(limit);
    switch (fault) {
    case Fault::None: break;
    case Fault::Refused: sensor->sim.ScriptResult(row.method, 5); break;
    case Fault::Dropped: sensor->sim.ScriptDrop(row.method); break;
    case Fault::Hung:
        sensor->sim.ScriptHang(row.method);
        // Released once the user was told (or the action came back), or
        // when even a slow machine has let the limit pass: never before
        // the program gave up on its own.
        releaser = std::thread([&] {
            const long long giveUp = NowMs() + 30000;
            while (sensor->sim.HangingCalls() == 0 && NowMs() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            hungAtMs = NowMs();
            watchingPaint = true;
            QCoreApplication::postEvent(paintWatch, new QEvent(PaintRequest));
            const long long deadline = hungAtMs + static_cast<long long>(ToldWithinSeconds(limit) * 1000) + 500;
            while (!boxShown && !actionDone && NowMs() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            sensor->sim.ReleaseHang();
        });
        break;
    }

    const long long actionAtMs = NowMs();
    DoAction(fault);
    // DoAction returns only after any box's nested loop ends. The join keeps the referenced locals
    // alive for the thread, and the wait lets a released call finish before anything is judged.
    actionDone = true;
    if (releaser.joinable())
        releaser.join();
    WaitFor([&] { return sensor->sim.HangingCalls() == 0; }, 10000);
    // What waited for the event loop gets it now, at the time it comes.
    QCoreApplication::processEvents();

    if (sensor->sim.CallCount(row.method) == callsBefore)
        failures.push_back(std::string("the action never called ") + row.method);
    if (fault == Fault::Hung) {
        if (hungAtMs < 0) {
            failures.push_back("the call never reached the sensor's hang");
        } else {
            // told counts from the hang to the first box, and a cell with no box skips both timing
            // checks. E.g. with a 5 s limit, sinceAction must reach 2 × 5000 − 50 = 9950 ms.
            // Disconnect rows are exempt from that check.
            const long long told = boxAtMs - hungAtMs;
            if (boxAtMs >= 0 && told > ToldWithinSeconds(limit) * 1000)
                failures.push_back("told " + std::to_string(told) + " ms after the sensor went silent");
            // Told after both waits, not before: a shorter wait would give
            // up on a sensor that is only slow. Counted from the user's
            // action, which a loaded machine can only make longer.
            const long long sinceAction = boxAtMs - actionAtMs;
            if (boxAtMs >= 0 && row.action != Action::Disconnect && sinceAction < 2 * limit * 1000 - WaitStartSlackMs)
                failures.push_back("told " + std::to_string(sinceAction) + " ms after the action, before two waits of "
                                   + std::to_string(limit) + " s");
            // Fails when no paint or PaintRequest arrived at all, or when the first one came later
            // than PaintsWithinSeconds(limit) after the hang.
            if (paintAtMs < 0 || paintAtMs - hungAtMs > PaintsWithinSeconds(limit) * 1000)
                failures.push_back("the window did not paint within " + std::to_string(PaintsWithinSeconds(limit))
                                   + " s of the silence");
        }
        // Each wait asks for the call limit; only the log-off and the
        // family query have their own.
        for (double asked : limits->Asked())
            if (asked != kCallLimitSeconds && asked != pisetup::VxxDevice::LogOffTimeLimit
                && !(row.action == Action::Connect && asked == pisetup::ListMethodsTimeout))
                failures.push_back("a wait asked for a limit of " + std::to_string(asked) + " s");
        limits.reset();
    }

    CheckConnection(expected, failures);

    for (const auto& box : dialogs.Messages())
        result.boxes.push_back(Text(box.text));
    // An empty expected.box allows no box. Otherwise exactly one box must start with one of the
    // expected prefixes; the message names only the first prefix.
    if (expected.box.empty()) {
        for (const std::string& box : result.boxes)
            failures.push_back("a box nobody expected: " + box);
    } else if (result.boxes.size() != 1) {
        std::string all;
        for (const std::string& box : result.boxes)
            all += " | " + box;
        failures.push_back(std::to_string(result.boxes.size()) + " boxes instead of one:" + all);
    } else if (!StartsWithOneOf(result.boxes.front(), expected.box)) {
        failures.push_back("the box says \"" + result.boxes.front() + "\", not " + expected.box.front());
    }
    if (deepestBox > 1)
        failures.push_back("a box opened over another");
    if (StateShown() != QString::fromLatin1(expected.state))
        failures.push_back("shows " + Text(StateShown()) + " instead of " + expected.state);

    // Tabs are compared with the sensor only while online; CheckReconnect compares them again
    // after a fresh connect.
    if (StateShown() == QStringLiteral("ONLINE"))
        CheckTabs(failures);
    // The fault-free cell records what a successful action leaves on the sensor; only faulted
    // cells are judged against that and beforeJson.
    if (fault == Fault::None) {
        appliedJson = sensor->methods->State().ToJson();
        haveApplied = true;
    } else {
        CheckSensor(expected.sensor, failures);
    }
    CheckReconnect(failures);
    return result;
}

// BehindError and KeptSilent count only when the label shows the expected state. Online or
// BehindError needs a new heartbeat call within 10 s. Otherwise every RPC connection must close
// within 10 s, except for KeptSilent, and no call may arrive during QuietMs.
void SweepRig::CheckConnection(const Expected& expected, std::vector<std::string>& failures)
{
    // Judged by what the window shows: ONLINE has its heartbeat; ERROR and
    // OFFLINE have nothing going to the sensor and no connection left,
    // except where a failed write or reboot keeps both behind ERROR, or a
    // failed read keeps the connection without its heartbeat.
    const char* heartbeat = HeartbeatMethod();
    const bool online = StateShown() == QStringLiteral("ONLINE");
    const bool named = StateShown() == QString::fromLatin1(expected.state)
        && (expected.connection == Connection::BehindError || expected.connection == Connection::KeptSilent);
    if (online || (named && expected.connection == Connection::BehindError)) {
        const int heartbeats = sensor->sim.CallCount(heartbeat);
        if (!WaitFor([&] { return sensor->sim.CallCount(heartbeat) > heartbeats; }, 10000))
            failures.push_back("the heartbeat stopped behind " + Text(StateShown()));
        return;
    }
    if (!named && !WaitFor([&] { return sensor->sim.OpenRpcConnectionCount() == 0; }, 10000))
        failures.push_back("the sensor's connection stays open behind " + Text(StateShown()));
    const size_t calls = sensor->Calls().size();
    // The predicate never holds, so this waits the whole QuietMs.
    WaitFor([] { return false; }, QuietMs);
    const std::vector<std::string> after = sensor->Calls();
    for (size_t i = calls; i < after.size(); ++i)
        failures.push_back("called " + after[i] + " behind " + Text(StateShown()));
}

// Stored settings must match the read-back interface and port, and the assembly size only on
// EtherNet/IP. The port field and the EtherNet/IP spin box are compared only when they hold no
// unapplied edits, the spin box also only while enabled. For 3D, the configuration-index box must
// be checked exactly when the sensor's format contains "<config_id".
void SweepRig::CheckTabs(std::vector<std::string>& failures)
{
    const HeldAtSensor held = ReadBack(*sensor);
    auto* klpx = window->findChild<KLPXSettingsWidget*>();
    const KLPXSettings& shown = klpx->storedSettings();
    // On TCP/IP the EtherNet/IP part may be the defaults a 2D sensor is
    // given when it does not tell its own; its tab is closed to edits then.
    const bool ethIpShown = held.interfaceType == 2;
    if (shown.interfaceType != held.interfaceType || shown.tcpPort != held.tcpPort
        || (ethIpShown && shown.consumingAssemblySize != held.consumingAssemblySize))
        failures.push_back("the tabs hold interface " + std::to_string(shown.interfaceType) + " port "
                           + std::to_string(shown.tcpPort) + " assembly " + std::to_string(shown.consumingAssemblySize)
                           + ", the sensor " + std::to_string(held.interfaceType) + " port "
                           + std::to_string(held.tcpPort) + " assembly " + std::to_string(held.consumingAssemblySize));
    // A refused Apply leaves the user's edits in the controls, to be applied again.
    if (held.interfaceType == 0 && !klpx->hasUnappliedChanges()
        && klpx->lineEditTcpPort->text() != QString::number(held.tcpPort))
        failures.push_back("the port field shows " + Text(klpx->lineEditTcpPort->text()));
    auto* ethIp = window->findChild<EthIPParameterWidget*>();
    const int assembly = Child<QSpinBox>(*window, "spinBox_consumingAssemblyLength")->value();
    if (ethIp->isEnabled() && !ethIp->hasUnappliedChanges() && assembly != held.consumingAssemblySize)
        failures.push_back("the EtherNet/IP tab shows the assembly size " + std::to_string(assembly)
                           + ", the sensor holds " + std::to_string(held.consumingAssemblySize));
    if (std::string(row.family) == "3d") {
        const bool chosen = Child<QCheckBox>(*window, "checkBoxAppIndex")->isChecked();
        const bool atSensor = held.format.find("<config_id") != std::string::npos;
        if (chosen != atSensor)
            failures.push_back(std::string("the format tab ") + (chosen ? "chooses" : "leaves out")
                               + " the configuration index, the sensor's format does not");
    }
}

// Whole-state JSON is compared with both snapshots. PartlyApplied judges key by key, so one key as
// before and another as applied passes; each key matching neither snapshot adds its own failure.
void SweepRig::CheckSensor(SensorAfter after, std::vector<std::string>& failures)
{
    const QJsonObject now = sensor->methods->State().ToJson();
    const bool asBefore = now == beforeJson;
    const bool asApplied = now == appliedJson;
    switch (after) {
    case SensorAfter::AsBefore:
        if (!asBefore)
            failures.push_back(asApplied ? "the sensor took the refused write" : "the sensor holds a mix");
        break;
    case SensorAfter::AsApplied:
        if (!asApplied)
            failures.push_back(asBefore ? "the sensor did not take the write" : "the sensor holds a mix");
        break;
    case SensorAfter::Either:
        if (!asBefore && !asApplied)
            failures.push_back("the sensor holds part of the write");
        break;
    case SensorAfter::PartlyApplied:
        for (auto it = now.begin(); it != now.end(); ++it)
            if (it.value() != beforeJson.value(it.key()) && it.value() != appliedJson.value(it.key()))
                failures.push_back("the sensor holds a " + it.key().toStdString() + " nobody wrote");
        break;
    }
}

// Runs only when the cell did not end online. The connect must reach ONLINE without adding a box,
// leave both tabs enabled and show what the sensor holds.
void SweepRig::CheckReconnect(std::vector<std::string>& failures)
{
    if (StateShown() == QStringLiteral("ONLINE"))
        return;
    const size_t boxes = dialogs.Messages().size();
    Child<QAction>(*window, "actionConnect")->trigger();
    if (StateShown() != QStringLiteral("ONLINE") || dialogs.Messages().size() != boxes) {
        failures.push_back("connecting again fails");
        return;
    }
    // Nothing stays locked from the cell before.
    if (!window->findChild<KLPXSettingsWidget*>()->isEnabled())
        failures.push_back("the process-interface tab stays locked after connecting again");
    if (std::string(row.family) == "3d" && !Child<QPushButton>(*window, "pushButtonApply")->isEnabled())
        failures.push_back("the output format tab stays locked after connecting again");
    CheckTabs(failures);
}

} // namespace pisweep
