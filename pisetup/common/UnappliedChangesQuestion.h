#pragma once
// The question a settings tab asks when the user leaves it with changes that
// were not applied: Apply or Discard, nothing else.

class QString;
class QWidget;

namespace pisetup {

// True when the user chose Apply. The texts are the asking tab's own
// translations.
bool askToApplyUnappliedChanges(QWidget* owner, const QString& caption, const QString& text);

} // namespace pisetup
