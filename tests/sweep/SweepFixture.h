#pragma once
// The fault sweep over the main window: every user action that calls the
// sensor, each of its calls refused, hung and dropped in turn, on one window
// per row of the table that lives through the row's cells and connects again
// between them. After each cell the same invariants are judged:
//   I1 one report: one box with the code's own text (none in a silent cell);
//   I2 one truth about the connection: the not-connected view exactly when
//      the sensor holds no session of the program, and nothing reaches the
//      sensor from that view;
//   I3 the status bar and the monitor's table say what the sensor holds;
//   I4 nothing locked: after OK and a reconnect every named widget is as
//      enabled and checked as on the first connect;
//   I5 never frozen: a probe event every 100 ms is served within the call's
//      limit and a second, and so is a Disconnect clicked while a call hangs
//      (the Exit row, in a process of its own, is SweepExitTest's);
//   I6 nothing done unasked: the sensor's state record changed only in the
//      fields the action writes, each to its old value or the one written;
// and the page shown after the box shows what the sensor holds.

#include "../connect/ConnectFixture.h"

#include <QJsonObject>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sweep {

enum class Fault { Refused, Hung, Dropped };
const char* FaultName(Fault fault);

// The code a refused cell's sensor answers.
constexpr int kRefusal = -5007;
// The shortened limits of the library's calls and transfers.
constexpr int kCallLimitMs = 700;
constexpr int kTransferLimitMs = 900;

// One user action that calls the sensor.
struct SweepAction {
    std::string row;                  // the README row it belongs to ("connect", "sensor page", ...)
    std::string name;                 // what the user does
    std::vector<std::string> methods; // the library's functions it calls, as the README names them
    // The sensor's state fields the action may change ("laser",
    // "products.*.frontend"); a '*' stands for any one step of the path.
    std::vector<std::string> writes;
    // From a fresh connect (the monitor, live) to where the action starts;
    // runs before the action's first cell and after each reconnect.
    std::function<void()> reach;
    // Before each cell, ahead of the fault: what the action needs besides
    // the place (a file, a product chosen in the tree).
    std::function<void()> prepare;
    std::function<void()> act;
    // The code a hang reports where another watchdog than the call's limit
    // lapses first (-11060, -11080).
    int hungCode = -103;
    bool transfer = false; // a product transfer: the transfer limit applies
    // Texts of boxes the action shows whatever the sensor answers (the
    // announcement of a restart): they are no report.
    std::vector<int> notices;
    // What the sensor holds before the action's first navigation (a
    // product of another program), kept for every later one.
    std::function<void(sensorsim::SimState&)> seed;
    // The text a report of a code holds; empty: the code's own text.
    std::function<QString(int code)> reportText;
    // Where the action opens a page that reads the sensor on each entry:
    // that entry, made unharmed after the navigation, before the lock
    // snapshot. A page left empty and locked by a failed read is given back
    // by the next read, which is the user's way to it.
    std::function<void()> revisit;
    // The written fields hold what the sensor measured, not a value the
    // user gave: any value of them is the sensor's.
    bool writesMeasured = false;
};

// A (action, method, fault) cell that a list below names.
struct CellNote {
    std::string cell;   // "row/action/method/fault"
    std::string reason;
};

// The cells whose report a rule of the program makes silent.
const std::vector<CellNote>& SilentCells();
// Cells known to fail today, mended elsewhere: printed OPEN, not failed.
const std::vector<CellNote>& KnownOpenCells();
// A cell whose connection truth follows another rule.
const std::vector<CellNote>& HalfStateCells();
// A cell whose one report is another code's, and why.
struct CellCode {
    std::string cell;
    int code;
    std::string reason;
};
const std::vector<CellCode>& OtherCodeCells();
const CellCode* FindCode(const std::string& cell);
// Methods of a README row that no control of the main window reaches.
struct NotReached {
    std::string row;
    std::string method;
    std::string reason;
};
const std::vector<NotReached>& NotReachedMethods();

std::string CellId(const SweepAction& action, const std::string& method, Fault fault);
const CellNote* FindNote(const std::vector<CellNote>& notes, const std::string& cell);

// The sensor's state record as path -> value text ("products.1.frontend.3").
std::map<std::string, std::string> FlatState(const QJsonObject& state);
bool PathWritten(const std::string& path, const std::vector<std::string>& writes);
// The fields that changed between two records other than as asked: outside
// the written paths, or in one of them to a value other than the one an
// unharmed run wrote there (any value, where the sensor measures what it
// writes).
std::string UnaskedChanges(const std::map<std::string, std::string>& before,
                           const std::map<std::string, std::string>& after, const std::vector<std::string>& writes,
                           const std::map<std::string, std::string>& written, bool writesMeasured = false);

} // namespace sweep

class SweepFixture : public ConnectFixture {
public:
    // Every action of the main window, in table order.
    std::vector<sweep::SweepAction> Actions();
    // Runs every cell of a README row with one kind of fault and prints
    // that part of the matrix.
    void RunRow(const std::string& row, sweep::Fault fault);

protected:
    void SetUp() override;
    void TearDown() override;

    // --- Ways through the window ---
    // Disconnected and connected again, live pictures drawn; a window that
    // cannot get there is replaced when mayReplace.
    void Reconnect(bool mayReplace = true);
    // False when the window could not be brought to the not-connected view.
    bool Disconnect();
    // A new window, connected once and disconnected.
    void FreshWindow();
    bool WaitIdle(int view, int timeoutMs = 15000);
    void OpenOverview();
    void OpenTask(QPushButton* taskButton, int view);
    // The tabs that hold a control brought to the front, as the user clicks them.
    void ShowTabOf(QWidget* control);
    void Click(QAbstractButton* button);
    int Calls(const std::string& method) const;
    int AllCalls() const;
    bool IsNotice(const platform::MessageBoxRequest& box) const;
    std::string Reports() const;
    int ReportCount() const;

    // --- The invariants ---
    bool NotConnectedView() const;
    using Snapshot = std::map<QString, std::pair<bool, bool>>;
    Snapshot TakeSnapshot() const;
    static std::string SnapshotDifferences(const Snapshot& expected, const Snapshot& actual);
    QStringList MonitorTable() const;
    // Clicks every visible enabled control of the window but Connect and the
    // ways to the address and scan dialogs; the failures, or empty.
    std::string ClickEveryControl();

    // --- One cell ---
    struct CellResult {
        std::string id;
        std::vector<std::string> faults; // invariant -> what failed
        bool reached = true;
    };
    CellResult RunCell(const sweep::SweepAction& action, const std::string& method, sweep::Fault fault);
    // The action from its place without a fault: the calls it made.
    std::set<std::string> DryRun(const sweep::SweepAction& action);
    // The window offers a Disconnect: connected, its button shown and enabled.
    bool DisconnectOffered() const;
    // From the action's place: the action with its call hung, then Disconnect
    // clicked while the sensor still does not answer; what took too long, or empty.
    std::string DisconnectWhileHung(const sweep::SweepAction& action, const std::string& method, int limitMs);
    void Reach(const sweep::SweepAction& action);

    QString products;
    QString productFile;
    bool ready = false; // the window stands where the current action starts
    std::string readyFor;
    // Keyed by action and by which of the two products was active.
    std::map<std::pair<std::string, int>, Snapshot> baselines;
    // What an unharmed run of an action left in each field it changed: the
    // only value besides the old one that a fault may leave there.
    std::map<std::pair<std::string, int>, std::map<std::string, std::string>> writtenValues;
    // In the rows that alternate between two products: the one active next.
    bool alternating = false;
    int parity = 0;
    QStringList freshMonitorTable;
    std::vector<std::string> windowsReplaced;
    // The sensor as each action first met it, put back before each navigation.
    std::map<std::string, QJsonObject> startStates;
    QJsonObject restoreState;
    std::vector<int> notices;
    // The answer to the next name question; empty: the proposal.
    QString nextName;
};
