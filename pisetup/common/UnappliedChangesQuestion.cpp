/*
 * Asks the Apply-or-Discard question as a warning box owned by the caller's widget, through the
 * platform dialog service.
 */
#include "UnappliedChangesQuestion.h"

#include "DialogService.h"

#include <QString>

namespace pisetup {

bool askToApplyUnappliedChanges(QWidget* owner, const QString& caption, const QString& text)
{
    platform::MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = platform::BoxIcon::Warning;
    request.buttons = platform::BoxButtons::ApplyDiscard;
    request.owner = owner;
    // Any answer other than Apply counts as Discard.
    return platform::Dialogs().ShowMessage(request) == platform::BoxAnswer::Apply;
}

} // namespace pisetup
