#include "ConfiguratorBoxes.h"

#include "DialogService.h"

#include <QMessageBox>
#include <QString>

namespace pisetup {

namespace {
platform::BoxAnswer show(QWidget* owner, const QString& caption, const QString& text, platform::BoxIcon icon,
                         platform::BoxButtons buttons)
{
    platform::MessageBoxRequest request;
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

bool askToApplyUnappliedChanges(QWidget* owner, const QString& caption, const QString& text)
{
    return show(owner, caption, text, platform::BoxIcon::Warning, platform::BoxButtons::ApplyDiscard)
        == platform::BoxAnswer::Apply;
}

void discardOpenQuestion(QWidget* owner)
{
    for (QMessageBox* box : owner->findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly))
        if (box->isVisible() && box->button(QMessageBox::Discard))
            box->done(QMessageBox::Discard);
}

} // namespace pisetup
