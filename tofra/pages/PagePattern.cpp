/*
 * Shared helpers of the parameter pages. Each one works through the global main window cfMain and
 * does nothing, returns false or returns an empty text while cfMain is absent. A refused field
 * gets a red bold font and a dynamic property, and that property lets the reset skip fields that
 * were never marked. Sending asks CommandBusy first, then locks the task area, then passes the
 * code to ThreadCall.
 */
#include "PagePattern.h"

#include "DialogService.h"
#include "cMisc.h"
#include "cRessource.h"
#include "fMain.h"
#include "vqs510comm.h"

#include <QLineEdit>
#include <QPalette>

namespace {

// Dynamic property that IsMarkedBad reads; MarkFieldNormal returns early without it, so a field
// that was never marked keeps its own palette.
const char* const kBadMark = "tofraBadField";
constexpr int kTextCharBeyondCodePage = 3671;

} // namespace

void MarkBadField(QWidget* field)
{
    if (!field)
        return;
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, Qt::red);
    palette.setColor(QPalette::WindowText, Qt::red);
    field->setPalette(palette);
    QFont font = field->font();
    font.setBold(true);
    field->setFont(font);
    field->setProperty(kBadMark, true);
}

void MarkFieldNormal(QWidget* field)
{
    if (!field || !IsMarkedBad(field))
        return;
    // The whole palette is replaced, so colours set on the field before it was marked do not come
    // back.
    field->setPalette(QPalette());
    QFont font = field->font();
    font.setBold(false);
    field->setFont(font);
    field->setProperty(kBadMark, false);
}

bool IsMarkedBad(const QWidget* field)
{
    return field && field->property(kBadMark).toBool();
}

void ClearMarkOnEdit(QLineEdit* edit)
{
    // The edit is the connection's context, so the connection ends with it. textEdited fires only
    // on user typing, so filling the edit with setText keeps the mark.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { MarkFieldNormal(edit); });
}

void ReportBadField(QWidget* field, int code)
{
    MarkBadField(field);
    if (cfMain)
        cfMain->Error.ShowError(code);
}

void ReportBadRange(QWidget* field, int textId, bool unitWanted, bool thirdUnitWanted)
{
    MarkBadField(field);
    if (cfMain)
        cfMain->Error.ShowRangeMessage(textId, unitWanted, thirdUnitWanted);
}

bool RefuseCharBeyondCodePage(const QString& text)
{
    const QString character = FirstCharBeyondCodePage(text);
    if (character.isEmpty())
        return false;
    if (cfMain)
        cfMain->Error.ShowInformation(PageText(kTextCharBeyondCodePage).arg(character));
    return true;
}

bool CommandBusy()
{
    // A nonzero PendingCommand counts as busy even before bCommandRunning is set.
    return cfMain && (cfMain->bCommandRunning || cfMain->PendingCommand != 0);
}

void LockTaskArea()
{
    if (!cfMain)
        return;
    cfMain->UIControl.EnableNavigation(false);
    cfMain->UIControl.SuspendVisualizationButtons();
    cfMain->TaskButtons.DisableButtons();
}

bool SendPageCommand(int code)
{
    if (!cfMain || CommandBusy())
        return false;
    // The busy check above runs before the lock, so the task area is not locked for a command that
    // HandOverCommand would then refuse.
    LockTaskArea();
    return HandOverCommand(code);
}

bool HandOverCommand(int code)
{
    if (!cfMain || CommandBusy())
        return false;
    cfMain->ThreadCall(code);
    return true;
}

bool DirectCallTaken(int result)
{
    if (result == 0)
        return true;
    if (cfMain)
        cfMain->Error.ShowError(result);
    return false;
}

void TestTrigger()
{
    DirectCallTaken(TriggerImage());
}

QString PageText(int id)
{
    return cfMain && cfMain->LanguageRes ? cfMain->LanguageRes->GetLanguageText(id) : QString();
}

QString PageResultText(int code)
{
    return cfMain && cfMain->LanguageRes ? cfMain->LanguageRes->GetResultText(code) : QString();
}

void ShowPageWarning(const QString& text, const QString& caption)
{
    platform::MessageBoxRequest request;
    request.text = text;
    // This tests isNull, not isEmpty: the default argument takes the error caption, while a
    // caption passed as an empty string stays empty.
    request.caption = caption.isNull() && cfMain ? cfMain->Error.Caption : caption;
    request.icon = platform::BoxIcon::Warning;
    request.owner = cfMain;
    platform::Dialogs().ShowMessage(request);
}
