#pragma once
// The real main window connected to a simulated sensor the way a user
// connects, and the user's ways from the monitor to the parameter overview
// and into the tasks; keys typed into a window as the window system hands
// them over.

#include "../connect/ConnectFixture.h"

#include "CommandCodes.h"
#include "fAdminConfig.h"

#include <QTest>
#include <QWindow>

namespace keys {

inline void Click(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// The key alone goes down or up (held modifiers are only named, not pressed).
inline void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::simulateEvent(window->windowHandle(), true, key, modifiers, QString(), false);
}

inline void Release(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::simulateEvent(window->windowHandle(), false, key, modifiers, QString(), false);
}

// One more key-down of a key held down (the keyboard's repeat).
inline void Repeat(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::simulateEvent(window->windowHandle(), true, key, modifiers, QString(), true);
}

} // namespace keys

class ConnectedWindowFixture : public ConnectFixture {
protected:
    bool Idle(int view) const
    {
        return main->ViewState == view && !main->bUiLocked && !main->bCommandRunning && main->PendingCommand == 0;
    }

    // Connected by the typed address, the monitor running.
    void Connect()
    {
        ConnectByAddress(Page().ctrlBtnConnect);
        ASSERT_TRUE(WaitConnected());
    }

    void OpenOverview()
    {
        QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(3); }, 15000)) << "parameter overview";
    }

    // The product page's edit of the active product (the sensor's first slot).
    void OpenProgramTask()
    {
        main->cfAdminConfig->SelectedSlot = 1;
        main->cfAdminConfig->SelectedName = QStringLiteral("Default");
        main->cfAdminConfig->bActivateOnly = 0;
        main->ThreadCall(MSG_ACTIVATECONFIG);
        ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(4); }, 15000)) << "program task";
    }

    void OpenTask(QAbstractButton* taskButton, int view)
    {
        ASSERT_TRUE(taskButton->isEnabled());
        QTest::mouseClick(taskButton, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitFor([this, view] { return Idle(view); }, 15000)) << "task view " << view;
    }

    void OpenImageDefinition()
    {
        OpenTask(main->ctrlBtnTaskImgDefinition, 6);
        ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(6) && main->Data.bROIEditing; }, 15000))
            << "regions editable";
    }
};
