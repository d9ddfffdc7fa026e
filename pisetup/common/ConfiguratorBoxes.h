#pragma once
// The configurator's message boxes, asked through the platform's dialog
// service: the critical box of a failed connection or a refused sensor, and
// the question a settings tab asks when the user leaves it with changes that
// were not applied (Apply or Discard, nothing else). The texts are the
// caller's own translations. One box at a time: a message that comes while
// another box is open (a heartbeat's, say) is shown once that box is closed.
// Once the program is asked to end, none is shown.

class QString;
class QWidget;

namespace pisetup {

void showCriticalMessage(QWidget* owner, const QString& caption, const QString& text);
void showWarningMessage(QWidget* owner, const QString& caption, const QString& text);

enum class UnappliedAnswer { Apply, Discard, Cancel };
// Apply or Discard, and Cancel where the user may still change their mind
// (the program is about to end). Discard once the program is asked to end. Edits are neither sent nor dropped by a key
// pressed in passing: without Cancel no button takes Enter or Space, with it
// both press Cancel.
UnappliedAnswer askAboutUnappliedChanges(QWidget* owner, const QString& caption, const QString& text,
                                         bool offerCancel);
// Closes every window that is open on owner (a box, a file dialog) as
// cancelled, before owner is disabled with its children: a modal window
// that is disabled answers nothing and holds the whole program. An
// Apply-or-Discard question is answered with Discard: edits meant for a
// sensor that is gone cannot be applied. Each window's own loop returns
// once the caller is done.
void closeOpenWindows(QWidget* owner);

} // namespace pisetup
