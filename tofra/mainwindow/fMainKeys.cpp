// The keyboard of the whole program: F1 starts the help of where the user
// is, Shift+F2 in the parameter overview opens the service dialog, Tab walks
// through the regions of interest and, in the image definition, Shift with
// Delete, Insert and the arrows edits the selected region.

#include "fMain.h"

#include "CommandCodes.h"
#include "MainWindowModes.h"
#include "PagePattern.h"
#include "cAppMessageHook.h"
#include "f2DView.h"
#include "fAbout.h"
#include "fImgDefinition.h"
#include "fService.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QWindow>

namespace {

int HeldName(int key)
{
    return key == Qt::Key_Backtab ? Qt::Key_Tab : key;
}

} // namespace

cAppMessageHook::cAppMessageHook(VizMain* main) : QObject(main), m_main(main)
{
    setObjectName(QStringLiteral("AppMessageHook"));
}

bool cAppMessageHook::IsHeld(int key) const
{
    return m_held.contains(HeldName(key));
}

bool cAppMessageHook::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched->isWindowType()) {
            const auto& key = *static_cast<QKeyEvent*>(event);
            m_held.insert(HeldName(key.key()));
            bool handled = false;
            m_main->AppMessageHook(key, static_cast<const QWindow*>(watched), handled);
            return handled;
        }
        break;
    case QEvent::KeyRelease:
        // A repeating key sends releases of its own while it stays down.
        if (watched->isWindowType() && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            m_held.remove(HeldName(static_cast<QKeyEvent*>(event)->key()));
        break;
    case QEvent::ApplicationStateChange:
        // Keys let go in another program's window are never seen here.
        if (QGuiApplication::applicationState() != Qt::ApplicationActive)
            m_held.clear();
        break;
    default:
        break;
    }
    return false;
}

void VizMain::AppMessageHook(const QKeyEvent& message, const QWindow* window, bool& handled)
{
    const cAppMessageHook& keys = *m_keyHook;
    const bool shift = message.modifiers() & Qt::ShiftModifier;
    const int view = ViewState;
    // Tab and the region keys belong to the window with the picture; in a
    // dialog they keep their meaning there.
    const bool mainWindowKey = window == windowHandle();

    if (shift && keys.IsHeld(Qt::Key_F2) && view == ViewParameterOverview) {
        if (Service && !Service->isVisible()) {
            Service->FillServiceGrid();
            Service->exec();
        }
        return;
    }
    if (mainWindowKey && keys.IsHeld(Qt::Key_Tab)
        && (view == ViewMonitor || view == ViewTaskImgDefinition || view == ViewTaskIOConfig)) {
        cf2DView->SelectedROI = ROI.NextROI(cf2DView->SelectedROI);
        handled = true;
    }
    // One help per press: a held F1 repeats its key-down. The about form
    // starts its own topic.
    const bool aboutKey = About && window == About->windowHandle();
    if (message.key() == Qt::Key_F1 && !message.isAutoRepeat() && !aboutKey) {
        const T_F1Topic help = CurrentF1Topic();
        if (help.topic != helptopic::kNone)
            StartHelpLauncher(help.topic);
        if (help.decidedByForm)
            return;
    }
    if (!mainWindowKey)
        return;
    if (view != ViewTaskImgDefinition) {
        cf2DView->ctrl2DMonitor->unsetCursor();
        return;
    }
    if (!shift)
        return;
    EditRegionByKeys(keys);
    handled = true;
}

void VizMain::EditRegionByKeys(const cAppMessageHook& keys)
{
    Viz2DView& view = *cf2DView;
    // While the window is locked or a command runs the command thread owns
    // the regions and the command slot: the keys change and send nothing.
    const bool busy = bUiLocked || CommandBusy();
    if (!busy && view.SelectedROI >= 0) {
        if (keys.IsHeld(Qt::Key_Delete)) {
            cfImgDefinition->DeleteSelectedROI();
            cfImgDefinition->UpdateROIButtons();
            HandOverCommand(MSG_GET_ROIS);
        }
        if (keys.IsHeld(Qt::Key_Insert)) {
            cfImgDefinition->DuplicateSelectedROI();
            cfImgDefinition->UpdateROIButtons();
        }
    }
    view.ctrl2DMonitor->setCursor(Qt::SizeAllCursor);
    if (busy)
        return;
    const int rows = int(keys.IsHeld(Qt::Key_Right)) - int(keys.IsHeld(Qt::Key_Left));
    const int columns = int(keys.IsHeld(Qt::Key_Down)) - int(keys.IsHeld(Qt::Key_Up));
    if (rows != 0 || columns != 0)
        view.MoveSelectedROI(rows, columns);
}
