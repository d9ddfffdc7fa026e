#pragma once
// The application's key hook: it sees every key-down of the program before
// any window or control does, and knows which keys are held down.
//
// A key reaches the window it is typed into first and is then handed to the
// window's focus control and on to that control's parents; the hook looks at
// each key once, as the window receives it. Tests type into a window
// (QTest::keyClick on its windowHandle()) to reach it.

#include <QObject>
#include <QSet>

class VizMain;

class cAppMessageHook : public QObject {
public:
    explicit cAppMessageHook(VizMain* main);

    // Held down now (pressed and not yet released); Shift+Tab counts as Tab.
    bool IsHeld(int key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    VizMain* m_main;
    QSet<int> m_held;
};
