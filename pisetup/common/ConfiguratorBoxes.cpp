#include "ConfiguratorBoxes.h"

#include "DialogService.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>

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
} // namespace

void showCriticalMessage(QWidget* owner, const QString& caption, const QString& text)
{
    platform::Dialogs().ShowMessage(request(owner, caption, text, platform::BoxIcon::Error, platform::BoxButtons::Ok));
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
    switch (platform::Dialogs().ShowMessage(question)) {
    case platform::BoxAnswer::Apply: return UnappliedAnswer::Apply;
    case platform::BoxAnswer::Discard: return UnappliedAnswer::Discard;
    default: return offerCancel ? UnappliedAnswer::Cancel : UnappliedAnswer::Discard;
    }
}

void closeOpenWindows(QWidget* owner)
{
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
