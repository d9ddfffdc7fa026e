#pragma once
// The configurator's message boxes, asked through the platform's dialog
// service: the critical box of a failed connection or a refused sensor, and
// the question a settings tab asks when the user leaves it with changes that
// were not applied (Apply or Discard, nothing else). The texts are the
// caller's own translations.

class QString;
class QWidget;

namespace pisetup {

void showCriticalMessage(QWidget* owner, const QString& caption, const QString& text);
// True when the user chose Apply.
bool askToApplyUnappliedChanges(QWidget* owner, const QString& caption, const QString& text);
// Answers an Apply-or-Discard question that is open on owner with Discard, as
// if the user had chosen it: edits meant for a sensor that is gone cannot be
// applied. The question's own loop returns once the caller is done.
void discardOpenQuestion(QWidget* owner);

} // namespace pisetup
