#pragma once
// What every parameter page does the same way: fills that send nothing, the
// mark of a refused field, and one command handed over with the task area
// locked. Pages never wait for the result; the dispatcher refills them.

#include <QString>

class QLineEdit;
class QWidget;

// Sets a page's fill flag for one scope, so that change handlers that look
// at it do nothing while the page is written from the sensor's data.
class FillGuard {
public:
    explicit FillGuard(bool& filling) : m_filling(filling), m_before(filling) { m_filling = true; }
    ~FillGuard() { m_filling = m_before; }
    FillGuard(const FillGuard&) = delete;
    FillGuard& operator=(const FillGuard&) = delete;

private:
    bool& m_filling;
    bool m_before;
};

// A refused field: red (the Windows colour value 0x0000FF) and bold.
void MarkBadField(QWidget* field);
// Back to the window-text colour without bold.
void MarkFieldNormal(QWidget* field);
bool IsMarkedBad(const QWidget* field);
// Typing into the edit returns it to the normal font.
void ClearMarkOnEdit(QLineEdit* edit);
// A failed check: the field marked, and the one message of the check
// through the error reporter (the code's text) ...
void ReportBadField(QWidget* field, int code);
// ... or as the range message of a number check (3940, 3941, 3942).
void ReportBadRange(QWidget* field, int textId, bool unitWanted, bool thirdUnitWanted);
// A name the sensor's 8-bit code page cannot hold: its first such character
// is named in a message of its own, and true says that nothing may be sent.
bool RefuseCharBeyondCodePage(const QString& text);

// True while a command is pending or running: a second one would overwrite
// the single command slot, so the pages send nothing then.
bool CommandBusy();
// Locks the task area (navigation, visualization buttons, task buttons);
// the page disables its own controls itself.
void LockTaskArea();
// Locks the task area and hands the command over; false (nothing sent)
// while another command is pending or running.
bool SendPageCommand(int code);
// Hands the command over without locking the task area (the command thread
// locks the user interface when it takes it); false (nothing sent) while
// another command is pending or running.
bool HandOverCommand(int code);

// The result of a library call a page makes directly: true for 0 (the
// sensor took it); any other code is told once through the error reporter,
// and the caller keeps what the sensor holds.
bool DirectCallTaken(int result);
// The Test trigger buttons: one picture triggered at once, a refusal told.
void TestTrigger();

// Language text n of the current language library (empty without one).
QString PageText(int id);
// The text of a result code in the current language (empty without one).
QString PageResultText(int code);
// A page's own warning box, owned by the main window; captioned with the
// program's message-box caption unless another caption is given.
void ShowPageWarning(const QString& text, const QString& caption = QString());
