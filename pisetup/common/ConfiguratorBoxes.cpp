/*
 * Shows the configurator's message boxes one at a time through the platform dialog service. While
 * a box is open, new warnings and errors are queued with a guarded pointer to their owner. They
 * are shown in arrival order once the outermost box closes, skipping any whose owner window has
 * been destroyed. When calls are interrupted, new messages are dropped, the queue is cleared, and
 * the unapplied-changes question answers Discard without being shown.
 */
#include "ConfiguratorBoxes.h"

#include "CallInterruption.h"
#include "DialogService.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <deque>

namespace pisetup {

namespace {
platform::MessageBoxRequest request(QWidget* owner, const QString& caption, const QString& text,
                                    platform::BoxIcon icon, platform::BoxButtons buttons)
{
    platform::MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = icon;
    request.buttons = buttons;
    request.owner = owner;
    return request;
}

struct WaitingMessage {
    // Tells a message that never had an owner apart from one whose owner has since been destroyed,
    // since both leave owner null.
    bool hadOwner;
    QPointer<QWidget> owner;
    QString caption;
    QString text;
    platform::BoxIcon icon;
};

// How many boxes from this file are open right now; above 0, new messages wait in g_waiting.
int g_openBoxes = 0;
std::deque<WaitingMessage> g_waiting;

platform::BoxAnswer showOneAtATime(const platform::MessageBoxRequest& box)
{
    // Counted while the box is open, so a message requested during it is queued rather than shown
    // over it.
    ++g_openBoxes;
    const platform::BoxAnswer answer = platform::Dialogs().ShowMessage(box);
    --g_openBoxes;
    // What came meanwhile follows, each message once, in the order it came.
    while (g_openBoxes == 0 && !g_waiting.empty() && !CallsInterrupted()) {
        WaitingMessage next = g_waiting.front();
        g_waiting.pop_front();
        if (next.hadOwner && !next.owner)
            continue; // its window is gone, and what it said with it
        ++g_openBoxes;
        // Queued messages always get only an OK button, and their answer is ignored.
        platform::Dialogs().ShowMessage(request(next.owner, next.caption, next.text, next.icon, platform::BoxButtons::Ok));
        --g_openBoxes;
    }
    // An interruption seen during or after the loop drops everything still waiting.
    if (CallsInterrupted())
        g_waiting.clear();
    return answer;
}

void showMessage(QWidget* owner, const QString& caption, const QString& text, platform::BoxIcon icon)
{
    if (CallsInterrupted())
        return;
    if (g_openBoxes > 0) {
        // The QPointer becomes null if the owner window is destroyed before the message is shown.
        g_waiting.push_back(WaitingMessage{owner != nullptr, owner, caption, text, icon});
        return;
    }
    showOneAtATime(request(owner, caption, text, icon, platform::BoxButtons::Ok));
}
} // namespace

void showCriticalMessage(QWidget* owner, const QString& caption, const QString& text)
{
    showMessage(owner, caption, text, platform::BoxIcon::Error);
}

void showWarningMessage(QWidget* owner, const QString& caption, const QString& text)
{
    showMessage(owner, caption, text, platform::BoxIcon::Warning);
}

UnappliedAnswer askAboutUnappliedChanges(QWidget* owner, const QString& caption, const QString& text,
                                         bool offerCancel)
{
    platform::MessageBoxRequest question =
        request(owner, caption, text, platform::BoxIcon::Warning,
                offerCancel ? platform::BoxButtons::ApplyDiscardCancel : platform::BoxButtons::ApplyDiscard);
    // Leaving a tab, the user must choose; ending the program, a key
    // pressed in passing goes back to the edits.
    if (offerCancel)
        question.defaultButton = platform::BoxAnswer::Cancel;
    else
        question.noDefaultButton = true;
    // When calls are interrupted, nothing is shown and the answer is Discard.
    if (CallsInterrupted())
        return UnappliedAnswer::Discard;
    switch (showOneAtATime(question)) {
    case platform::BoxAnswer::Apply: return UnappliedAnswer::Apply;
    case platform::BoxAnswer::Discard: return UnappliedAnswer::Discard;
    // Any other answer gives Cancel when Cancel was offered and Discard otherwise.
    default: return offerCancel ? UnappliedAnswer::Cancel : UnappliedAnswer::Discard;
    }
}

void closeOpenWindows(QWidget* owner)
{
    // findChildren also finds dialogs below child widgets. A visible message box with a Discard
    // button is finished with the Discard result; every other visible dialog is rejected.
    for (QDialog* dialog : owner->findChildren<QDialog*>()) {
        if (!dialog->isVisible())
            continue;
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (box && box->button(QMessageBox::Discard))
            box->done(QMessageBox::Discard);
        else
            dialog->reject();
    }
}

} // namespace pisetup
