#pragma once
// A line edit with an input mask takes typing only at the mask's input
// positions. A click into a one-character field lands behind its only
// position more often than on it, and typing then goes nowhere; this moves
// a click that lands behind the last position back onto it, so that typing
// after a click replaces the character as it does after Home or Tab.

#include <QObject>

class QLineEdit;

namespace pisetup {

class MaskedFieldClick : public QObject {
public:
    // Watches edit; the watcher is a child of the edit.
    static void install(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MaskedFieldClick(QLineEdit* edit);
};

} // namespace pisetup
