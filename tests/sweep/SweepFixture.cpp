/*
 * Runs the fault sweep for one row of actions against one kind of fault. For each action, a dry
 * run records which sensor calls the action makes and which state fields it writes, and a snapshot
 * of control states is taken after reaching the action again. Then each listed call is refused,
 * hung or dropped in turn, and the window is judged against invariants I1 to I6 and the page
 * check. Reach stores the simulated sensor's start state once per action name and restores it at
 * each reconnect, so every navigation meets the same sensor. The fixture's ready/readyFor, parity,
 * startStates, writtenValues and baselines carry this between DryRun, Reach and RunCell.
 */
#include "SweepFixture.h"

#include "FlashupTuning.h"
#include "PageInvariant.h"
#include "fAdminConfig.h"
#include "fMonitorMode.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonValue>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace sweep {

const char* FaultName(Fault fault)
{
    switch (fault) {
    case Fault::Refused: return "refused";
    case Fault::Hung: return "hung";
    case Fault::Dropped: return "dropped";
    }
    // A value outside the three named faults gives an empty name.
    return "";
}

std::string CellId(const SweepAction& action, const std::string& method, Fault fault)
{
    // Row "disconnect", action "Disconnect button", method Disconnect and Refused give
    // "disconnect/Disconnect button/Disconnect/refused", the form the cell lists are written in.
    return action.row + "/" + action.name + "/" + method + "/" + FaultName(fault);
}

const CellCode* FindCode(const std::string& cell)
{
    // First match wins; nullptr when the cell is not listed.
    for (const CellCode& code : OtherCodeCells())
        if (code.cell == cell)
            return &code;
    return nullptr;
}

const CellNote* FindNote(const std::vector<CellNote>& notes, const std::string& cell)
{
    for (const CellNote& note : notes)
        if (note.cell == cell)
            return &note;
    return nullptr;
}

namespace {

// Object keys are joined with '.', and array items take their index: {"products":[{"name":"A"}]}
// gives "products.0.name" -> "A". Leaves are kept as their variant's text, and empty objects or
// arrays leave no entry.
void Flatten(const QJsonValue& value, const std::string& path, std::map<std::string, std::string>& out)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            Flatten(it.value(), path.empty() ? it.key().toStdString() : path + "." + it.key().toStdString(), out);
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i)
            Flatten(array.at(i), path + "." + std::to_string(i), out);
    } else {
        out[path] = value.toVariant().toString().toStdString();
    }
}

// Every dot splits, and empty steps are kept: "a..b" gives a, "", b, and an empty path gives one
// empty step.
std::vector<std::string> Steps(const std::string& path)
{
    std::vector<std::string> steps;
    std::size_t at = 0;
    while (at <= path.size()) {
        const auto dot = path.find('.', at);
        steps.push_back(path.substr(at, dot == std::string::npos ? std::string::npos : dot - at));
        if (dot == std::string::npos)
            break;
        at = dot + 1;
    }
    return steps;
}

} // namespace

std::map<std::string, std::string> FlatState(const QJsonObject& state)
{
    std::map<std::string, std::string> out;
    Flatten(state, std::string(), out);
    return out;
}

// A pattern matches a path it is a step-wise prefix of, with "*" standing for any one step. So
// "products.*.frontend" covers "products.1.frontend.gain" but not "products.1.front", and a
// pattern longer than the path never matches.
bool PathWritten(const std::string& path, const std::vector<std::string>& writes)
{
    const std::vector<std::string> steps = Steps(path);
    for (const std::string& pattern : writes) {
        const std::vector<std::string> wanted = Steps(pattern);
        if (wanted.size() > steps.size())
            continue;
        bool match = true;
        for (std::size_t i = 0; i < wanted.size() && match; ++i)
            match = wanted[i] == "*" || wanted[i] == steps[i];
        if (match)
            return true;
    }
    return false;
}

// Lists each changed field as "path old -> new; ". A field outside the writes patterns is listed
// whenever it changed. A written field is listed only when its new value is not the one the dry
// run wrote there. The loop runs over the fields after the cell, so a field present only before is
// not listed; temperature is never judged.
std::string UnaskedChanges(const std::map<std::string, std::string>& before,
                          const std::map<std::string, std::string>& after, const std::vector<std::string>& writes,
                          const std::map<std::string, std::string>& written, bool writesMeasured)
{
    std::string out;
    for (const auto& [path, value] : after) {
        const auto old = before.find(path);
        if (old != before.end() && old->second == value)
            continue;
        if (path == "temperature")
            continue;
        const std::string was = old == before.end() ? std::string("(new)") : old->second;
        if (!PathWritten(path, writes)) {
            out += path + " " + was + " -> " + value + "; ";
            continue;
        }
        // A written field holds its old value or the one written.
        if (writesMeasured)
            continue;
        const auto asked = written.find(path);
        if (asked == written.end() || asked->second != value)
            out += path + " " + was + " -> " + value + " (written: "
                + (asked == written.end() ? std::string("nothing") : asked->second) + "); ";
    }
    return out;
}

} // namespace sweep

using namespace sweep;

namespace {

// The longest the GUI thread left a 100 ms probe waiting.
class FreezeProbe {
public:
    // Each 100 ms tick records how late it came: a tick after 2600 ms records 2500. LongestDelayMs
    // also counts the time since the last tick, so a stall still going on when it is read is seen.
    FreezeProbe()
    {
        m_since.start();
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            m_longestMs = std::max(m_longestMs, m_since.restart() - 100);
        });
        m_tick.start(100);
    }
    qint64 LongestDelayMs() const { return std::max(m_longestMs, m_since.elapsed() - 100); }

private:
    QTimer m_tick;
    QElapsedTimer m_since;
    qint64 m_longestMs = 0;
};

// A box that tells, not one that asks.
bool IsReport(const platform::MessageBoxRequest& box)
{
    // Ok-only boxes without the question icon; this is the only test of what counts as a report.
    return box.buttons == platform::BoxButtons::Ok && box.icon != platform::BoxIcon::Question;
}

std::string SimMethod(const std::string& method)
{
    // Names with a dot, such as "flash.Update", are used as they are; others go through VqsMethod.
    return method.find('.') != std::string::npos ? method : sensorsim::VqsMethod(method);
}

// Holds pred for stableMs without a break, within timeoutMs.
bool HoldsFor(const std::function<bool()>& pred, int stableMs, int timeoutMs)
{
    // Any false reading restarts the stable span. With stableMs 400, a pred true from 0 ms returns
    // at about 400 ms, but a false at 200 ms starts the count again. Polling every 20 ms with
    // qWait keeps events running; false after timeoutMs.
    QElapsedTimer total;
    total.start();
    QElapsedTimer held;
    bool holding = false;
    while (total.elapsed() < timeoutMs) {
        if (pred()) {
            if (!holding) {
                held.start();
                holding = true;
            } else if (held.elapsed() >= stableMs) {
                return true;
            }
        } else {
            holding = false;
        }
        QTest::qWait(20);
    }
    return false;
}

} // namespace

void SweepFixture::SetUp()
{
    ConnectFixture::SetUp();
    // The call and transfer limits are set on the client library before any window exists; the
    // firmware update uses the call limit too.
    vqs::SetCallTimeoutMs(kCallLimitMs);
    vqs::SetTransferTimeoutMs(kTransferLimitMs);
    flashup::SetUpdateTimeoutMs(kCallLimitMs);
    products = testsupport::FreshFolder(QStringLiteral("products"));
    productFile = QDir(products).filePath(QStringLiteral("product.prd"));
}

void SweepFixture::TearDown()
{
    // A call still held at the sensor is let go before the base fixture tears the sensor down.
    if (sim)
        sim->ReleaseHang();
    vqs::SetTransferTimeoutMs(0);
    flashup::SetUpdateTimeoutMs(0);
    ConnectFixture::TearDown();
}

bool SweepFixture::WaitIdle(int view, int timeoutMs)
{
    return testsupport::WaitFor([this, view] { return Idle(view); }, timeoutMs);
}

int SweepFixture::Calls(const std::string& method) const { return sim->CallCount(SimMethod(method)); }

int SweepFixture::AllCalls() const { return static_cast<int>(sim->CallLog().size()); }

bool SweepFixture::IsNotice(const platform::MessageBoxRequest& box) const
{
    // notices is set from the action before every act; a box whose text equals one of its texts is
    // neither counted nor listed.
    for (int id : notices)
        if (box.text == Text(id))
            return true;
    return false;
}

std::string SweepFixture::Reports() const
{
    std::string all;
    for (const auto& box : dialogs.Messages())
        if (IsReport(box) && !IsNotice(box))
            all += "\"" + box.text.toStdString() + "\" ";
    return all;
}

int SweepFixture::ReportCount() const
{
    int count = 0;
    for (const auto& box : dialogs.Messages())
        count += IsReport(box) && !IsNotice(box) ? 1 : 0;
    return count;
}

void SweepFixture::ShowTabOf(QWidget* control)
{
    // Tab widgets are gathered from the control upward and clicked outermost first, because an
    // inner tab bar can only be reached once its outer page is shown.
    std::vector<QTabWidget*> tabs;
    for (QWidget* up = control->parentWidget(); up; up = up->parentWidget())
        if (auto* tab = qobject_cast<QTabWidget*>(up))
            tabs.insert(tabs.begin(), tab);
    for (QTabWidget* tab : tabs) {
        for (int i = 0; i < tab->count(); ++i) {
            if (tab->widget(i) != control && !tab->widget(i)->isAncestorOf(control))
                continue;
            if (tab->currentIndex() != i) {
                QTest::mouseClick(tab->tabBar(), Qt::LeftButton, {}, tab->tabBar()->tabRect(i).center());
                // A tab change may start a command, which is waited for up to 15 s.
                testsupport::WaitFor([this] { return !main->CommandUnderWay(); }, 15000);
            }
        }
    }
}

void SweepFixture::Click(QAbstractButton* button)
{
    ShowTabOf(button);
    // Fatal here returns only from Click; Reach and RunCell pick the failure up through
    // HasFatalFailure.
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString() << " is not shown";
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString() << " is disabled";
    QTest::mouseClick(button, Qt::LeftButton);
}

bool SweepFixture::Disconnect()
{
    // View 0 with no connection means the window has already parted.
    if (Idle(0) && !main->SensorInterface.Connected) {
        // Parted already; a session the window left open was judged by the cell.
        testsupport::WaitFor([this] { return sim->OpenSessionCount() == 0; }, 1000);
        return true;
    }
    // The click happens only while the button is enabled; otherwise the wait below still lets a
    // disconnect already under way end.
    if (main->ctrlBtnDisconnect->isEnabled()) {
        dialogs.QueueAnswer(platform::BoxAnswer::Ok);
        QTest::mouseClick(main->ctrlBtnDisconnect, Qt::LeftButton);
    }
    if (testsupport::WaitFor([this] { return Idle(0) && !main->SensorInterface.Connected; }, 5000))
        return true;
    // A window that cannot part from its sensor any more: the sensor ends
    // the connection, as a restarted one would.
    sim->DropConnections();
    return testsupport::WaitFor([this] { return Idle(0) && !main->SensorInterface.Connected; }, 5000);
}

void SweepFixture::FreshWindow()
{
    // A release is only sent when a call hangs, for the same reason given in Reconnect.
    if (sim->HangingCalls() > 0)
        sim->ReleaseHang();
    // Started as a service technician starts it: the debug panel's test
    // picture is one more control that calls the sensor.
    startArguments = {QStringLiteral("service")};
    StartWindow();
    // Every text question gets nextName once, then the question's initial text, and returns 1.
    main->cfAdminConfig->AskText = [this](const T_TextQuestion& question, QString* answer) {
        *answer = nextName.isEmpty() ? question.initialText : nextName;
        nextName.clear();
        return 1;
    };
    // The baselines are taken after one plain reconnect: the reset at a
    // disconnect puts the hidden I/O page's units to absolute where a fresh
    // window has them in percent, and the sweep judges what faults leave.
    ASSERT_NO_FATAL_FAILURE(Reconnect(false));
    ASSERT_TRUE(Disconnect());
}

void SweepFixture::Reconnect(bool mayReplace)
{
    // A release while nothing hangs would let the next scripted hang through.
    if (sim->HangingCalls() > 0)
        sim->ReleaseHang();
    // If the window cannot part even after the drop, it is replaced; readyFor names the action
    // whose navigation this happened in, and RunCell compares the number of replacements around
    // its second Reach.
    if (!Disconnect()) {
        // Only the program's end leads out of this window: the next cells get one of their own.
        ASSERT_TRUE(mayReplace) << "a fresh window does not part from its sensor";
        windowsReplaced.push_back(readyFor);
        ASSERT_NO_FATAL_FAILURE(FreshWindow());
    }
    // Boxes from the disconnect are not the next action's.
    dialogs.Clear();
    // Empty until the first Reach; afterwards it holds the start state of the action being
    // reached.
    if (!restoreState.isEmpty()) {
        // Each navigation meets the sensor as the action's first did.
        sim->UpdateState([this](sensorsim::SimState& s) {
            s.FromJson(restoreState);
            // The monitor's read at the connect fills the window with the
            // product that the task then does not edit.
            if (alternating)
                s.activeSlot = 1 - parity;
        });
    }
    // Pictures come by themselves: a cell may have left the sensor triggered.
    sim->UpdateState([](sensorsim::SimState& s) { s.Live().triggerMode = 3; });
    // Connects through the address page, as a user would, after the sensor's state is in place.
    ConnectByAddress(Page().ctrlBtnConnect);
    ASSERT_TRUE(WaitConnected()) << "reconnect: " << Reports();
    // Live pictures, and one drawn: the picture's tools are offered.
    const bool live = testsupport::WaitFor([this] {
        return main->bLiveImageMode && main->Data.bResultValid && main->ctrlBtnSaveImage->isEnabled();
    }, 15000);
    // The replacement reconnects with mayReplace false, so a second failure is fatal instead of
    // another new window.
    if (!live && mayReplace) {
        // A window that connects but shows no pictures any more.
        windowsReplaced.push_back(readyFor);
        ASSERT_NO_FATAL_FAILURE(FreshWindow());
        ASSERT_NO_FATAL_FAILURE(Reconnect(false));
        return;
    }
    ASSERT_TRUE(live) << "live pictures after the reconnect";
    dialogs.Clear();
}

void SweepFixture::OpenOverview()
{
    QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton);
    // View 3 is the one OpenOverview waits for.
    ASSERT_TRUE(WaitIdle(3)) << "parameter overview: view " << main->ViewState;
}

void SweepFixture::OpenTask(QPushButton* taskButton, int view)
{
    // In the rows that alternate, the product of this turn is the one edited.
    const int slot = alternating ? parity + 1 : 1;
    // The name is taken from the sensor's record at index slot - 1, so it matches what
    // SeedOtherProduct and the seed left.
    const QString name = QString::fromStdString(sim->State().products[static_cast<std::size_t>(slot - 1)].name);
    ASSERT_NO_FATAL_FAILURE(OpenProgramTask(slot, name));
    // View 4 is the program task itself, reached by OpenProgramTask.
    if (view == 4)
        return;
    QTest::mouseClick(taskButton, Qt::LeftButton);
    ASSERT_TRUE(testsupport::WaitFor([=] { return Idle(view) && main->bLiveImageMode; }, 15000))
        << "task view " << view << ": view " << main->ViewState;
}

bool SweepFixture::NotConnectedView() const
{
    // All three must hold: view 0, panel 1 showing Text(4203), and the connect button enabled.
    return main->ViewState == 0 && Panel(1) == Text(4203) && main->ctrlBtnConnect->isEnabled();
}

// Maps each widget whose name starts with "ctrl" to (enabled, checked). Checked is stored false
// for non-buttons, for hidden widgets in alternating rows and for the two debug toggles, so for
// those only the enabled state is compared.
SweepFixture::Snapshot SweepFixture::TakeSnapshot() const
{
    Snapshot snapshot;
    for (QWidget* widget : main->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        // The picture tools follow the last picture drawn, not the connection.
        if (!name.startsWith(QLatin1String("ctrl")) || name == QLatin1String("ctrlBtnSaveImage")
            || name == QLatin1String("ctrlBtnSaveData"))
            continue;
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        // Where the rows alternate between two products, a hidden page holds
        // the buttons of the product it showed last; it fills them anew when
        // entered.
        const bool judged = !alternating || widget->isVisible();
        // The debug panel's toggles: the log is the PC's own, and the test
        // picture is judged against the sensor by the page check.
        const bool debugToggle = name == QLatin1String("ctrlBtnTestImage") || name == QLatin1String("ctrlBtnLogOutputs");
        snapshot[name] = {widget->isEnabled(), button && button->isChecked() && judged && !debugToggle};
    }
    return snapshot;
}

// Only names present in both are compared, and each difference is told as what the control became:
// a control expected enabled and found disabled gives "name disabled; ".
std::string SweepFixture::SnapshotDifferences(const Snapshot& expected, const Snapshot& actual)
{
    std::string out;
    for (const auto& [name, state] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end())
            continue;
        if (found->second.first != state.first)
            out += name.toStdString() + (state.first ? " disabled; " : " enabled; ");
        if (found->second.second != state.second)
            out += name.toStdString() + (state.second ? " unchecked; " : " checked; ");
    }
    return out;
}

// All three grids go row by row into one list, with a missing item read as empty text, so
// comparing two lists compares every cell of all three grids.
QStringList SweepFixture::MonitorTable() const
{
    QStringList cells;
    for (QTableWidget* grid : {main->cfMonitorMode->ctrlGrdMonitorParams, main->cfMonitorMode->ctrlGrdMonitorEnhParams,
                               main->cfMonitorMode->ctrlGrdMonitorEnhParams2})
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int column = 0; column < grid->columnCount(); ++column)
                cells << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return cells;
}

std::string SweepFixture::ClickEveryControl()
{
    // What a click opens modally closes again, as a user who leaves it would.
    QTimer closer;
    // Every 20 ms the active modal widget is closed, so a click that opens a modal dialog returns
    // to the loop.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(20);
    const int before = AllCalls();
    const std::set<QString> excepted = {
        QStringLiteral("ctrlBtnConnect"), // the way back to the sensor
        QStringLiteral("ctrlBtnHelp"),    // starts the help program, which calls nothing
    };
    std::vector<QWidget*> clickable;
    for (QAbstractButton* button : main->findChildren<QAbstractButton*>())
        if (!button->objectName().isEmpty() && !excepted.count(button->objectName()))
            clickable.push_back(button);
    clickable.push_back(main->ctrlLblMain1);
    clickable.push_back(main->ctrlLblMain3);
    std::string clicked;
    for (QWidget* control : clickable) {
        // The view is checked before each control, so once a click leaves view 0 the rest are
        // skipped.
        if (!control->isVisible() || !control->isEnabled() || main->ViewState != 0)
            continue;
        // The address view and the scan dialog are ways to a connect.
        if (control->window() != main.get() || Page().isAncestorOf(control))
            continue;
        QTest::mouseClick(control, Qt::LeftButton);
        clicked += control->objectName().toStdString() + " ";
    }
    // The wait for a command under way and the 50 ms let a call started by the last click reach
    // the log.
    testsupport::WaitFor([this] { return !main->CommandUnderWay(); }, 5000);
    QTest::qWait(50);
    const int after = AllCalls();
    if (after == before)
        return std::string();
    std::string calls;
    const auto log = sim->CallLog();
    // Only log entries after the count taken before the clicks are listed.
    for (std::size_t i = static_cast<std::size_t>(before); i < log.size(); ++i)
        calls += log[i].method + " ";
    return "calls from the not-connected view: " + calls + "(clicked " + clicked + ")";
}

void SweepFixture::Reach(const SweepAction& action)
{
    // At the action's place already (ready and readyFor match): nothing to do. Otherwise every
    // call reconnects from the stored start state.
    if (ready && readyFor == action.name)
        return;
    // The start state is built once per action name: seed, then SeedOtherProduct in alternating
    // rows, then stored as JSON for all later Reaches.
    if (!startStates.count(action.name)) {
        if (action.seed)
            sim->UpdateState(action.seed);
        if (alternating)
            sim->UpdateState(SeedOtherProduct);
        startStates[action.name] = sim->State().ToJson();
    }
    restoreState = startStates[action.name];
    ASSERT_NO_FATAL_FAILURE(Reconnect());
    // The monitor as read right after this connect; RunCell's I3 check compares the table a cell
    // left with the one read by the following Reach.
    freshMonitorTable = MonitorTable();
    if (action.reach) {
        ASSERT_NO_FATAL_FAILURE(action.reach());
    }
    // Reached only when reach passed, since a fatal failure above returns first.
    ready = true;
    readyFor = action.name;
}

std::set<std::string> SweepFixture::DryRun(const SweepAction& action)
{
    std::set<std::string> called;
    Reach(action);
    // An empty set on a failed reach; RunRow asserts on the failure.
    if (HasFatalFailure())
        return called;
    if (action.prepare)
        action.prepare();
    dialogs.Clear();
    notices = action.notices;
    const std::size_t before = sim->CallLog().size();
    const auto stateBefore = FlatState(sim->State().ToJson());
    action.act();
    // The act counts as done once no command is under way for 400 ms, waiting at most 15 s.
    HoldsFor([this] { return !main->CommandUnderWay(); }, 400, 15000);
    // The fields this unharmed run changed are stored per (name, parity), for I6 to compare with
    // what a faulted run writes.
    std::map<std::string, std::string>& written = writtenValues[{action.name, parity}];
    written.clear();
    for (const auto& [path, value] : FlatState(sim->State().ToJson())) {
        const auto old = stateBefore.find(path);
        if (old == stateBefore.end() || old->second != value)
            written[path] = value;
    }
    const auto log = sim->CallLog();
    for (std::size_t i = before; i < log.size(); ++i) {
        std::string name = log[i].method;
        // The "vqs." prefix is cut so the names match those listed in action.methods.
        if (name.rfind("vqs.", 0) == 0)
            name = name.substr(4);
        called.insert(name);
    }
    // The act moved the window away from the action's place.
    ready = false;
    return called;
}

SweepFixture::CellResult SweepFixture::RunCell(const SweepAction& action, const std::string& method, Fault fault)
{
    CellResult result;
    result.id = CellId(action, method, fault);
    auto fail = [&](const char* invariant, const std::string& what) {
        result.faults.push_back(std::string(invariant) + ": " + what);
    };
    Reach(action);
    if (HasFatalFailure()) {
        fail("setup", "the action's place was not reached");
        return result;
    }
    if (action.prepare)
        action.prepare();
    // The act will leave the place, so the next Reach navigates again.
    ready = false;

    notices = action.notices;
    const QJsonObject stateBefore = sim->State().ToJson();
    const std::string simMethod = SimMethod(method);
    const int callsBefore = sim->CallCount(simMethod);
    const int limitMs = action.transfer ? kTransferLimitMs : kCallLimitMs;
    dialogs.Clear();
    // The probe starts before the act, so a stall during the act itself is measured.
    FreezeProbe probe;
    QElapsedTimer sinceAct;
    sinceAct.start();
    // The fault is scripted before act, so the act's call of the method meets it.
    switch (fault) {
    case Fault::Refused: sim->ScriptResult(simMethod, kRefusal); break;
    case Fault::Hung: sim->ScriptHang(simMethod); break;
    case Fault::Dropped: sim->ScriptDrop(simMethod); break;
    }
    action.act();
    // Without the call there is nothing to judge; the cell records only "reach".
    if (!testsupport::WaitFor([&] { return sim->CallCount(simMethod) > callsBefore; }, 15000)) {
        result.reached = false;
        fail("reach", "the action made no call of " + method);
        // Take the unused script back: the next call must not meet it.
        if (fault == Fault::Refused)
            sim->ScriptResult(simMethod, 0);
        if (fault == Fault::Hung)
            sim->ReleaseHang();
        return result;
    }
    const CellNote* silent = FindNote(SilentCells(), result.id);
    // Disconnect offered while the call hangs, before or after its report.
    bool disconnectOffered = fault == Fault::Hung && DisconnectOffered();
    if (fault == Fault::Hung) {
        // The call's limit passes, the window reports; then the sensor goes on
        // with the call, so that a write it takes late is judged too.
        testsupport::WaitFor([&] { return ReportCount() > 0 || (!main->CommandUnderWay() && silent); },
                             limitMs + 15000);
        if (action.row == "disconnect") {
            // The disconnect itself, clicked while the sensor does not answer.
            const bool parted = testsupport::WaitFor([this] { return NotConnectedView(); }, limitMs + 15000);
            // The disconnect must reach the not-connected view within the limit plus one second
            // from the act: with a 5000 ms limit, parting after 6200 ms fails.
            if (!parted || sinceAct.elapsed() > limitMs + 1000)
                fail("I5", "the disconnect from a silent sensor " + (parted ? "took " + std::to_string(sinceAct.elapsed())
                               + " ms" : std::string("never reached the not-connected view")));
        }
        disconnectOffered = disconnectOffered || DisconnectOffered();
        sim->ReleaseHang();
    } else if (!silent) {
        // Refused and dropped calls are waited on for their report, up to 15 s, unless the cell is
        // silent.
        testsupport::WaitFor([&] { return ReportCount() > 0; }, 15000);
    }
    // The window counts as settled when no command is under way and no call hangs, for 500 ms
    // running, within 20 s.
    HoldsFor([&] { return !main->CommandUnderWay() && sim->HangingCalls() == 0; }, 500, 20000);
    const qint64 frozenMs = probe.LongestDelayMs();

    // I1
    const CellCode* otherCode = FindCode(result.id);
    // A listed code comes first; otherwise refusal gives kRefusal, a hang the action's hungCode,
    // and a drop -11061. The connect's dropped Connect, for example, expects -101.
    const int expectedCode = otherCode ? otherCode->code
        : fault == Fault::Refused ? kRefusal : fault == Fault::Hung ? action.hungCode : -11061;
    const std::string reports = Reports();
    if (reports.find("There is no description of this code") != std::string::npos)
        fail("I1", "a box without the code's text: " + reports);
    if (silent) {
        if (ReportCount() != 0)
            fail("I1", "silent cell, reported: " + reports);
    } else {
        int withCode = 0;
        for (const auto& box : dialogs.Messages())
            withCode += IsReport(box)
                    && box.text.contains(action.reportText ? action.reportText(expectedCode) : CodeText(expectedCode))
                ? 1
                : 0;
        if (ReportCount() != 1 || withCode != 1)
            fail("I1", "expected one box with " + std::to_string(expectedCode) + "'s text, got "
                           + std::to_string(ReportCount()) + ": " + reports);
    }
    // I2
    const bool halfState = FindNote(HalfStateCells(), result.id) != nullptr;
    // Within 3 s, the not-connected view must show exactly when the sensor holds no open session.
    const bool agrees = testsupport::WaitFor(
        [this] { return NotConnectedView() == (sim->OpenSessionCount() == 0); }, 3000);
    if (!agrees && !halfState)
        fail("I2", std::string(NotConnectedView() ? "not-connected view" : "connected view") + " with "
                       + std::to_string(sim->OpenSessionCount()) + " sessions at the sensor (view "
                       + std::to_string(main->ViewState) + ", panel 1 \"" + Panel(1).toStdString() + "\")");
    if (NotConnectedView() && !halfState) {
        // In the not-connected view, no control may reach the sensor.
        const std::string leaks = ClickEveryControl();
        if (!leaks.empty())
            fail("I2", leaks);
    }
    // I3
    const bool sessionOpen = sim->OpenSessionCount() > 0;
    // Panel 1 must read Text(4202) while a session is open and Text(4203) when none is.
    if (!halfState && Panel(1) != Text(sessionOpen ? 4202 : 4203))
        fail("I3", "panel 1 says \"" + Panel(1).toStdString() + "\" with "
                       + std::to_string(sim->OpenSessionCount()) + " sessions");
    const sensorsim::SimState state = sim->State();
    if (sessionOpen && !NotConnectedView()) {
        if (!Panel(3).contains(QString::fromStdString(state.sensorType)))
            fail("I3", "panel 3 \"" + Panel(3).toStdString() + "\" is not the sensor's type");
        // An active slot below 0 gives an empty name, which any panel text contains.
        const QString active = state.activeSlot >= 0
            ? QString::fromStdString(state.products[static_cast<std::size_t>(state.activeSlot)].name)
            : QString();
        // Panel 5 is only judged in view 1 and when it shows something.
        if (main->ViewState == 1 && !Panel(5).trimmed().isEmpty() && !Panel(5).contains(active))
            fail("I3", "panel 5 \"" + Panel(5).toStdString() + "\" is not the active product "
                           + active.toStdString());
    }
    // The page as it stands after the box: what the sensor holds.
    if (sessionOpen && !NotConnectedView()) {
        const std::string page = PageDifferences(*main, main->ViewState, state);
        if (!page.empty())
            fail("P", "the page shows " + page);
    }
    // Taken now, before the reconnect below changes view and table.
    const bool monitorShown = main->ViewState == 1 && sessionOpen;
    const QStringList monitorAfterCell = MonitorTable();
    // I5
    if (frozenMs > limitMs + 1000)
        fail("I5", "a probe event waited " + std::to_string(frozenMs) + " ms");
    // I6
    const std::string unasked = UnaskedChanges(FlatState(stateBefore), FlatState(state.ToJson()), action.writes,
                                               writtenValues[{action.name, parity}], action.writesMeasured);
    if (!unasked.empty())
        fail("I6", unasked);

    // I4, after OK and a reconnect, on the same way as the first time.
    ready = false;
    // In alternating rows the re-reach edits the other product, and the baseline of that parity is
    // the one compared.
    if (alternating)
        parity ^= 1;
    const std::size_t replacedBefore = windowsReplaced.size();
    Reach(action);
    // Reach replaces a window that no longer connects with live pictures; that counts as an I2
    // failure of this cell.
    if (windowsReplaced.size() != replacedBefore)
        fail("I2", "the window could not connect again with live pictures: a new window took its place");
    if (HasFatalFailure()) {
        fail("I4", "the action's place was not reached again");
        return result;
    }
    if (action.revisit) {
        ready = false;
        action.revisit();
        if (HasFatalFailure()) {
            fail("I4", "the action's page was not entered again");
            return result;
        }
    }
    // freshMonitorTable now holds the read made by the Reach above, so the table the cell left is
    // compared with the one a new connection shows.
    if (monitorShown && monitorAfterCell != freshMonitorTable)
        fail("I3", "the monitor's table differs from a fresh read: " + monitorAfterCell.join(QLatin1Char('|')).toStdString()
                       + " / " + freshMonitorTable.join(QLatin1Char('|')).toStdString());
    const std::string locked = SnapshotDifferences(baselines[{action.name, parity}], TakeSnapshot());
    if (!locked.empty())
        fail("I4", locked);
    // I5, where the window offers Disconnect while the sensor does not
    // answer: the cell once more, and Disconnect clicked during the hang.
    if (disconnectOffered) {
        const std::string late = DisconnectWhileHung(action, method, limitMs);
        if (!late.empty())
            fail("I5", late);
    }
    return result;
}

bool SweepFixture::DisconnectOffered() const
{
    return !NotConnectedView() && main->ctrlBtnDisconnect->isVisible() && main->ctrlBtnDisconnect->isEnabled();
}

// Runs the act again with the method hung and clicks Disconnect at the first moment the window
// offers it. The way to the not-connected view is timed against the limit plus one second. The
// result is empty when the call is never made or Disconnect is never offered.
std::string SweepFixture::DisconnectWhileHung(const SweepAction& action, const std::string& method, int limitMs)
{
    const std::string simMethod = SimMethod(method);
    if (action.prepare)
        action.prepare();
    ready = false;
    notices = action.notices;
    dialogs.Clear();
    const int callsBefore = sim->CallCount(simMethod);
    // Scripted before act, like the cell's own fault.
    sim->ScriptHang(simMethod);
    action.act();
    std::string out;
    if (!testsupport::WaitFor([&] { return sim->CallCount(simMethod) > callsBefore; }, 15000)) {
        sim->ReleaseHang();
        return std::string();
    }
    const CellNote* silent = FindNote(SilentCells(), CellId(action, method, Fault::Hung));
    // The first moment the window offers Disconnect: during the call, or
    // once its report is closed.
    testsupport::WaitFor(
        [&] { return DisconnectOffered() || ((ReportCount() > 0 || silent) && !main->CommandUnderWay()); },
        limitMs + 15000);
    if (DisconnectOffered()) {
        QElapsedTimer parting;
        parting.start();
        // Ok is queued for the box the disconnect shows.
        dialogs.QueueAnswer(platform::BoxAnswer::Ok);
        QTest::mouseClick(main->ctrlBtnDisconnect, Qt::LeftButton);
        const bool parted = testsupport::WaitFor([this] { return NotConnectedView(); }, limitMs + 15000);
        std::printf("    %s: Disconnect clicked while the call hangs, not connected after %lld ms\n",
                    CellId(action, method, Fault::Hung).c_str(), static_cast<long long>(parting.elapsed()));
        if (!parted)
            out = "Disconnect clicked while the sensor does not answer never reached the not-connected view";
        else if (parting.elapsed() > limitMs + 1000)
            out = "Disconnect clicked while the sensor does not answer took " + std::to_string(parting.elapsed()) + " ms";
    }
    sim->ReleaseHang();
    // The window counts as settled when no command is under way and no call hangs, for 500 ms
    // running, before the start state is put back.
    HoldsFor([&] { return !main->CommandUnderWay() && sim->HangingCalls() == 0; }, 500, 20000);
    // What the sensor took late is no start for the next action.
    sim->UpdateState([this](sensorsim::SimState& s) { s.FromJson(restoreState); });
    return out;
}

// Runs every action of one row against one kind of fault. It first prints the row's listed
// exceptions, then for each action takes a dry run and a baseline and checks the listed calls. It
// then runs one cell per listed method and finally prints the verdict table.
void SweepFixture::RunRow(const std::string& row, Fault onlyFault)
{
    StartSensor();
    // Alternation is decided per row, and parity starts at 0 for every row.
    alternating = AlternatesProducts(row);
    parity = 0;
    ASSERT_NO_FATAL_FAILURE(FreshWindow());
    std::vector<CellResult> results;
    const std::vector<Fault> faults = {onlyFault};
    const std::string suffix = std::string("/") + FaultName(onlyFault);
    // A listed cell belongs to this run when it starts with the row and a slash and ends with "/"
    // and the fault's name: "disconnect/Disconnect button/Disconnect/refused" for row disconnect
    // and Refused.
    auto ofThisRun = [&](const std::string& cell) {
        return cell.rfind(row + "/", 0) == 0 && cell.size() > suffix.size()
            && cell.compare(cell.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    std::printf("Silent cells of the row \"%s\", %s:\n", row.c_str(), FaultName(onlyFault));
    for (const CellNote& note : SilentCells())
        if (ofThisRun(note.cell))
            std::printf("  %s: %s\n", note.cell.c_str(), note.reason.c_str());
    for (const CellCode& code : OtherCodeCells())
        if (ofThisRun(code.cell))
            std::printf("Reported with %d: %s: %s\n", code.code, code.cell.c_str(), code.reason.c_str());
    for (const CellNote& note : HalfStateCells())
        if (ofThisRun(note.cell))
            std::printf("Half state kept: %s: %s\n", note.cell.c_str(), note.reason.c_str());
    for (const NotReached& method : NotReachedMethods())
        if (method.row == row)
            std::printf("Not reached: %s: %s\n", method.method.c_str(), method.reason.c_str());
    std::fflush(stdout);
    for (const SweepAction& action : Actions()) {
        if (action.row != row)
            continue;
        // What the faults leave is judged against the same navigation after
        // the action ran once unharmed: what it changes in the window by
        // itself (the 2D view's norming after a task) is no fault's. Where
        // the row alternates, once on each product.
        std::set<std::string> called;
        // In alternating rows the dry run, re-reach and baseline are done once per parity, each
        // stored under its own key.
        for (const int first : alternating ? std::vector<int>{0, 1} : std::vector<int>{0}) {
            parity = first;
            ready = false;
            // After the loop, called holds the last dry run's calls, parity 1's in alternating
            // rows.
            called = DryRun(action);
            ASSERT_FALSE(HasFatalFailure()) << action.name;
            ASSERT_NO_FATAL_FAILURE(Reach(action));
            if (action.revisit) {
                ready = false;
                ASSERT_NO_FATAL_FAILURE(action.revisit());
            }
            baselines[{action.name, parity}] = TakeSnapshot();
        }
        std::string calls;
        for (const std::string& method : called)
            calls += method + " ";
        std::printf("%s calls %s\n", action.name.c_str(), calls.c_str());
        for (const std::string& method : action.methods)
            EXPECT_TRUE(called.count(method)) << action.name << " does not call " << method;
        // With this environment variable set, only the calls are checked and no cell runs.
        if (qEnvironmentVariableIsSet("TOFRA_SWEEP_CALLS_ONLY"))
            continue;
        // Cells come from the methods listed for the action, not from those the dry run saw.
        for (const std::string& method : action.methods)
            for (const Fault fault : faults) {
                results.push_back(RunCell(action, method, fault));
                ASSERT_FALSE(HasFatalFailure()) << results.back().id;
                const CellResult& r = results.back();
                std::string all;
                for (const std::string& fault : r.faults)
                    all += fault + "; ";
                std::printf("  %s %s\n", r.id.c_str(), r.faults.empty() ? "ok" : all.c_str());
                std::fflush(stdout);
            }
    }
    std::printf("\nFault sweep, row \"%s\", %s:\n", row.c_str(), FaultName(onlyFault));
    for (const CellResult& r : results) {
        const CellNote* open = FindNote(KnownOpenCells(), r.id);
        // No faults: PASS, or OPEN-NOW-PASSES when listed as open. Faults: FAIL, or OPEN when
        // listed.
        const char* verdict = r.faults.empty() ? (open ? "OPEN-NOW-PASSES" : "PASS") : (open ? "OPEN" : "FAIL");
        std::printf("| %s | %s |", r.id.c_str(), verdict);
        for (const std::string& fault : r.faults)
            std::printf(" %s;", fault.c_str());
        if (open)
            std::printf(" (open: %s)", open->reason.c_str());
        std::printf("\n");
        // Only failing cells not listed as open fail the test; OPEN-NOW-PASSES fails nothing.
        if (!r.faults.empty() && !open) {
            std::string all;
            for (const std::string& fault : r.faults)
                all += fault + "\n";
            ADD_FAILURE() << r.id << "\n" << all;
        }
    }
    std::fflush(stdout);
}
