// Loading new firmware into the connected sensor: two questions and the
// file, the disconnect, the update in the command thread with an estimated
// progress bar, and the result; the program is not connected afterwards.

#include "fMain.h"

#include "BoundedSensorSteps.h"
#include "DialogService.h"
#include "MainWindowModes.h"
#include "PagePattern.h"
#include "UpdateProgress.h"
#include "cMisc.h"
#include "cRessource.h"
#include "flashup.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kTextUpdateQuestion = 3902;
constexpr int kTextFileTitle = 3306;
constexpr int kTextFileFilter = 3307;
constexpr int kTextFileExtension = 3308;
constexpr int kTextStartQuestion = 3406;
constexpr int kTextUpdating = 3604;
constexpr int kTextUpdated = 3610;
constexpr int kTextUpdateFailed = 3903;
constexpr int kTextSensorRefused = 3611;
constexpr int kTextNotCarriedOut = 3612;
constexpr int kTextPleaseWait = 3603;

constexpr int kPanelWithProgress = 94;
constexpr int kPanelPlain = 61;
constexpr int kDescriptionBuffer = 256;

} // namespace

bool VizMain::AskUpdateQuestion(int textId)
{
    platform::MessageBoxRequest question;
    question.text = PageText(textId);
    question.caption = AppDefs[0];
    question.icon = platform::BoxIcon::Warning;
    question.buttons = platform::BoxButtons::YesNo;
    question.owner = this;
    return platform::Dialogs().ShowMessage(question) == platform::BoxAnswer::Yes;
}

void VizMain::mSensorUpdateClick()
{
    if (!AskUpdateQuestion(kTextUpdateQuestion))
        return;
    platform::FileDialogRequest choice;
    choice.caption = PageText(kTextFileTitle);
    choice.filter = PageText(kTextFileFilter);
    choice.extension = PageText(kTextFileExtension);
    choice.owner = this;
    const QString path = platform::Dialogs().ChooseFile(choice);
    if (path.isEmpty())
        return;
    flashup_setfilename(QFile::encodeName(path).constData());
    UpdateProgress = 0;
    UpdateProgressMax = UpdateProgressMaximum(FileSizeOf(path));
    // A bar of no steps would show a busy animation; it stays still and empty
    // until the result fills it.
    ctrlPrgUpdateProcess->setRange(0, std::max(UpdateProgressMax, 1));
    ctrlPrgUpdateProcess->setValue(0);
    if (!AskUpdateQuestion(kTextStartQuestion))
        return;

    bUpdatePending = true;
    UIControl.UpdateConnectButtons();
    ctrlLblMessage->setText(PageText(kTextUpdating));
    ctrlPanMessage->setFixedHeight(kPanelWithProgress);
    ctrlPanMessage->show();
    UIControl.SetUiMode(ViewNotConnected);
    ctrlUpdateTimer->start();
    FixedWait(100);
    // The window keeps painting while a slow sensor parts; nothing is
    // started from it meanwhile.
    LockUserInterface();
    int disconnect = 0;
    RunSensorStepsServingEvents([&disconnect] { disconnect = cSensorInterface::LeaveEditModeAndDisconnect(); });
    if (SensorInterface.DisconnectEnded(disconnect)) {
        // Sees the pending update and hands it to the command thread.
        EndConnection();
        return;
    }
    // No update runs: a bar crawling on would claim one does.
    ctrlUpdateTimer->stop();
    bUpdatePending = false;
    RestoreCursor();
    // The failure is the one report: a lost connection told while its box
    // is open would stack a second one on it.
    NoteConnectionEndTold();
    ShowUpdateFailure(disconnect, LanguageRes ? LanguageRes->GetResultText(disconnect) : QString(), kTextNotCarriedOut);
    ResetToDisconnected();
    UIControl.UpdateConnectButtons();
}

void VizMain::ctrlUpdateTimerTimer()
{
    const int next = NextUpdateProgress(UpdateProgress, UpdateProgressMax);
    if (next == UpdateProgress)
        return;
    UpdateProgress = next;
    ctrlPrgUpdateProcess->setValue(next);
}

void VizMain::UpdateFinished(int result)
{
    bUpdatePending = false;
    RestoreCursor();
    ctrlUpdateTimer->stop();
    ctrlPrgUpdateProcess->setValue(ctrlPrgUpdateProcess->maximum());
    if (result == 0) {
        platform::MessageBoxRequest done;
        done.text = PageText(kTextUpdated);
        done.caption = Error.Caption;
        done.icon = platform::BoxIcon::Information;
        done.owner = this;
        platform::Dialogs().ShowMessage(done);
        ctrlPanMessage->setFixedHeight(kPanelPlain);
        ctrlLblMessage->setText(PageText(kTextPleaseWait));
    } else {
        char description[kDescriptionBuffer] = {};
        flashup_strerror(result, description, kDescriptionBuffer - 1);
        ShowUpdateFailure(result, QString::fromLatin1(description),
                          result > 0 ? kTextSensorRefused : kTextNotCarriedOut);
    }
    ResetToDisconnected();
    // The connect controls were held back while the update ran.
    UIControl.UpdateConnectButtons();
}

void VizMain::ShowUpdateFailure(int code, const QString& description, int adviceTextId)
{
    platform::MessageBoxRequest failed;
    failed.text = PageText(kTextUpdateFailed) + QStringLiteral(" [") + QString::number(code) + QStringLiteral("] : ")
        + description + QLatin1Char('\n') + PageText(adviceTextId);
    failed.caption = Error.Caption;
    failed.icon = platform::BoxIcon::Error;
    failed.owner = this;
    platform::Dialogs().ShowMessage(failed);
}
