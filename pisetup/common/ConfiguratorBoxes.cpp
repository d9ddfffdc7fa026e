#include "ConfiguratorBoxes.h"

#include "DialogService.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>

namespace pisetup {

namespace {
platform::BoxAnswer show(QWidget* owner, const QString& caption, const QString& text, platform::BoxIcon icon,
                         platform::BoxButtons buttons, bool noDefaultButton = false)
{
    platform::MessageBoxRequest request;
    request.noDefaultButton = noDefaultButton;
    request.text = text;
    request.caption = caption;
    request.icon = icon;
    request.buttons = buttons;
    request.owner = owner;
    return platform::Dialogs().ShowMessage(request);
}
} // namespace

void showCriticalMessage(QWidget* owner, const QString& caption, const QString& text)
{
    show(owner, caption, text, platform::BoxIcon::Error, platform::BoxButtons::Ok);
}

UnappliedAnswer askAboutUnappliedChanges(QWidget* owner, const QString& caption, const QString& text,
                                         bool offerCancel)
{
    const auto buttons = offerCancel ? platform::BoxButtons::ApplyDiscardCancel : platform::BoxButtons::ApplyDiscard;
    switch (show(owner, caption, text, platform::BoxIcon::Warning, buttons, true)) {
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
