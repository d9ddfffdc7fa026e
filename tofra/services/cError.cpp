#include "cError.h"

#include "DialogService.h"
#include "cLogFile.h"
#include "cMisc.h"
#include "cRessource.h"
#include "fMain.h"
#include "MainWindowModes.h"
#include "ResultCodes.h"
#include "VqsResultCodes.h"

#include <QLabel>
#include <QTimer>

namespace {

constexpr int kTextUnitMillimetre = 2315;
constexpr int kTextUnitInch = 2316;
constexpr int kTextUnitThird = 2317;
constexpr int kTextNotANumber = 3942;
constexpr int kTextTooSmall = 3941;

platform::MessageBoxRequest Box(const QString& text, const QString& caption, platform::BoxIcon icon)
{
    platform::MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = icon;
    return request;
}

} // namespace

QString cError::LanguageText(int id) const
{
    return m_owner->LanguageRes ? m_owner->LanguageRes->GetLanguageText(id) : QString();
}

QString cError::CodeText(int code) const
{
    return m_owner->LanguageRes ? m_owner->LanguageRes->GetResultText(code) : QString();
}

void cError::DisableWatchdogs()
{
    // A picture's state check while a command is pending or running leaves
    // the command watchdog armed: only the command's completion ends it.
    if (m_owner->PendingCommand == 0 && !m_owner->bCommandRunning)
        m_owner->ctrlCommTimeOut->stop();
    // The picture fetch under way is watched no longer; the next one is.
    m_owner->PictureLoop.Disarm();
}

int cError::ToldCode(int code) const
{
    // A call that finds the connection it was made on gone (the sensor cut
    // it off at the call) has lost that connection: the user is told so, as
    // the library's own message of the loss would tell it, and that message
    // then finds the end told already.
    if (code == vqs::kNotConnected && m_owner->SensorInterface.Connected && !m_owner->ConnectionEndTold())
        return kResultConnectionLost;
    return code;
}

QString cError::ReportText(int code) const
{
    const ResultClass kind = ClassifyResult(code);
    const QString prefix = LanguageText(code < -9999 ? kTextErrorPrefixFatal : kTextErrorPrefix);
    const QString codeText = CodeText(code);
    const QString body = codeText.isEmpty()
        ? QStringLiteral("[") + QString::number(code) + QStringLiteral("] - ") + LanguageText(kTextNoCodeText)
        : codeText;
    QString text = kind.severity == ResultSeverity::Error ? prefix + QStringLiteral(" : ") + body : body;
    if (kind.fatalLine)
        text += QLatin1Char('\n') + LanguageText(kTextFatalTrailer);
    return text;
}

void cError::ShowError(int code)
{
    if (code == 0)
        return;
    code = ToldCode(code);
    cLogFile* log = m_owner->LogFile.get();
    // A connect made while the box is open starts a connection that the
    // box's follow-up must leave alone.
    const std::uint64_t connection = m_owner->ConnectionNumber();
    if (code > 0) {
        m_owner->NoteConnectionEndTold();
        log->Write(4, QStringLiteral("-> Invalid Error Code :") + QString::number(code));
        platform::Dialogs().ShowMessage(
            Box(QStringLiteral("Invalid Error Code :") + QString::number(code), Caption, platform::BoxIcon::Error));
        if (m_owner->ConnectionNumber() == connection)
            m_owner->ResetToDisconnected();
        return;
    }

    DisableWatchdogs();
    if (code == vqs::kNoImageServer || code == vqs::kNoPicture)
        m_owner->bLiveImageMode = false;

    const ResultClass kind = ClassifyResult(code);
    const QString codeText = CodeText(code);
    const QString text = ReportText(code);

    // Results that arrive while the box is open must already know that it
    // tells the end of the connection.
    if (kind.resetToDisconnected)
        m_owner->NoteConnectionEndTold();
    platform::MessageBoxRequest request = Box(text, Caption, kind.icon);
    // While the scan dialog is open the main window must not own the box.
    if (m_owner->ViewState == ViewNetScan) {
        request.modality = platform::Modality::Task;
    } else {
        request.owner = m_owner;
    }
    platform::Dialogs().ShowMessage(request);

    log->Write(kind.logLevel, QStringLiteral("-> ") + QString::number(code) + QStringLiteral(": ") + codeText);

    if (kind.endProgram)
        m_owner->TerminateApplication();
    if (kind.resetToDisconnected && m_owner->ConnectionNumber() == connection)
        m_owner->ResetToDisconnected();
}

bool cError::CheckCriticalState(int code)
{
    LastCheckedCode = code;
    struct Flag {
        std::uint8_t* flag;
        bool matches;
        int textCode;
    };
    const Flag flags[] = {
        {&m_flag7002, code == vqs::kStateCritical, -7002},
        {&m_flag7003, code == vqs::kStateCriticalBox, -7003},
        {&m_flag4000, code == vqs::kStateFault, -4000},
        {&m_flag4001To4007, code >= vqs::kStateFaultLast && code <= vqs::kStateFaultFirst, -4001},
    };
    for (const Flag& f : flags) {
        *f.flag = f.matches ? 1 : 0;
        if (f.matches && !CriticalShown)
            ShowCriticalError(CodeText(f.textCode));
    }
    m_flag7004 = code == vqs::kStateMonitorMessage ? 1 : 0;
    m_owner->ctrlLabMonMessage->setVisible(m_flag7004 && !m_owner->UIControl.bTaskView);

    if (m_flag7002 || m_flag7003 || m_flag4000 || m_flag4001To4007 || m_flag7004)
        return true;
    CriticalShown = 0;
    ShowCriticalError(QString());
    return false;
}

void cError::ShowCriticalError(const QString& text)
{
    // A state shown lasts until a normal result: a hide that a normal
    // result just before it started would clear it (and tell it again with
    // the next picture) while the sensor still reports it.
    if (!text.isEmpty())
        m_owner->ctrlTmrCriticalError->stop();
    if (m_flag7003) {
        CriticalShown = 1;
        if (!text.isEmpty()) {
            platform::MessageBoxRequest request = Box(text, Caption, platform::BoxIcon::Warning);
            request.modality = platform::Modality::Task;
            platform::Dialogs().ShowMessage(request);
        }
        return;
    }
    if (text.isEmpty()) {
        // Every normal picture says so: a restart with each would keep the
        // panel up for as long as pictures come. It goes a fixed time after
        // the first normal result.
        if (!m_owner->ctrlTmrCriticalError->isActive())
            m_owner->ctrlTmrCriticalError->start();
    } else {
        CriticalShown = 1;
        m_owner->ctrlPnlCritialError->show();
        // The panel may still show the text of the state before, whose hide
        // was stopped.
        if (m_owner->ctrlLabSensorError->text() != text)
            m_owner->ctrlLabSensorError->setText(text);
    }
    DisableWatchdogs();
}

void cError::ClearCriticalState()
{
    CriticalShown = 0;
    m_flag7003 = m_flag7002 = m_flag4000 = m_flag4001To4007 = m_flag7004 = 0;
    m_owner->ctrlPnlCritialError->hide();
    m_owner->ctrlLabMonMessage->hide();
    ShowCriticalError(QString());
}

void cError::ShowInformation(const QString& text)
{
    platform::MessageBoxRequest request = Box(text, Caption, platform::BoxIcon::Information);
    request.owner = m_owner;
    platform::Dialogs().ShowMessage(request);
}

void cError::ShowRangeMessage(int id, bool unitWanted, bool thirdUnitWanted, double lowerLimit)
{
    QString text;
    if (id == kTextNotANumber) {
        text = LanguageText(kTextNotANumber);
    } else {
        const double limit = id == kTextTooSmall ? lowerLimit : kLargestValue;
        const QString percent = QStringLiteral("%");
        QString unit;
        switch (m_owner->Data.Unit) {
        case 0: unit = unitWanted ? LanguageText(kTextUnitMillimetre) : percent; break;
        // A value that is always in millimetres is named so in inch units too.
        case 1:
            unit = thirdUnitWanted ? LanguageText(kTextUnitMillimetre) : unitWanted ? LanguageText(kTextUnitInch) : percent;
            break;
        case 2:
            unit = thirdUnitWanted ? LanguageText(kTextUnitMillimetre)
                                   : unitWanted ? LanguageText(kTextUnitThird) : percent;
            break;
        default: break;
        }
        text = LanguageText(id) + QLatin1Char(' ') + UserNumberLocale().toString(limit, 'f', 2) + QLatin1Char(' ') + unit
            + QLatin1Char('!');
    }
    platform::MessageBoxRequest request = Box(text, Caption, platform::BoxIcon::Information);
    request.modality = platform::Modality::Task;
    platform::Dialogs().ShowMessage(request);
}
