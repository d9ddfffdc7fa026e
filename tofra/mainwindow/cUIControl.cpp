#include "cUIControl.h"

#include "SystemInfo.h"
#include "cRessource.h"
#include "cTaskButtonSet.h"
#include "fMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QLabel>
#include <QStatusBar>

namespace {

constexpr int kTextConnected = 4202;
constexpr int kTextNotConnected = 4203;
constexpr int kTextMenuConnect = 1022;
constexpr int kTextMenuDisconnect = 1023;

} // namespace

void cUIControl::SetAverageDeterminationRange()
{
    AveragingMin = m_owner->Data.Ranges[kRangeMinAveraging];
    AveragingMax = m_owner->Data.Ranges[kRangeMaxAveraging];
}

void cUIControl::SetStatusText(int kind, const QString& text)
{
    switch (kind) {
    case 1: m_owner->StatusPanel(1)->setText(text); break;
    case 2: m_owner->StatusPanel(2)->setText(QStringLiteral("  ") + text); break;
    case 3: m_owner->StatusPanel(5)->setText(QStringLiteral("  ") + text); break;
    case 4: m_owner->StatusPanel(7)->setText(QStringLiteral(" ") + text); break;
    case 6: m_owner->StatusPanel(3)->setText(QStringLiteral("  ") + text); break;
    default: break;
    }
}

void cUIControl::SetStatusHint(int id)
{
    const QString text = id != 0 && m_owner->LanguageRes ? m_owner->LanguageRes->GetString(id) : QString();
    m_owner->StatusPanel(6)->setText(QStringLiteral(" ") + text + QStringLiteral(" ..."));
}

void cUIControl::SetConnectionState(bool connected)
{
    ConnectionState = connected ? 1 : 0;
    const cRessource* language = m_owner->LanguageRes;
    auto text = [language](int id) { return language ? language->GetLanguageText(id) : QString(); };
    m_owner->StatusPanel(1)->setText(connected ? text(kTextConnected) : text(kTextNotConnected));
    m_owner->mConnect->setText(connected ? text(kTextMenuDisconnect) : text(kTextMenuConnect));
    m_owner->StatusPanel(0)->setPixmap(
        (connected ? m_owner->Graphics.ConnectedIcon : m_owner->Graphics.NotConnectedIcon).pixmap(20, 20));
    m_owner->mMainIPAddress->setEnabled(!connected);
    m_owner->ctrlBtnConnect->setEnabled(!connected);
    m_owner->ctrlBtnDisconnect->setEnabled(connected);
    m_owner->ctrlBtnTestImage->setEnabled(connected);
    if (!connected)
        m_owner->ctrlLblTriggerWaitMsg->hide();
}

void cUIControl::EnableNavigation(bool on)
{
    m_owner->ctrlPanNavigation->setEnabled(on);
    m_owner->ctrlBtnNavBack->setEnabled(on);
    m_owner->ctrlBtnNavEsc->setEnabled(on);
    m_owner->ctrlBtnNavNext->setEnabled(on);
}

void cUIControl::SuspendVisualizationButtons()
{
    if (m_suspended)
        return;
    QAbstractButton* const* buttons = m_owner->VisualizationButtons();
    for (int i = 0; i < 5; ++i) {
        m_remembered[i] = buttons[i]->isEnabled();
        buttons[i]->setEnabled(false);
    }
    m_suspended = true;
}

void cUIControl::RestoreVisualizationButtons()
{
    if (!m_suspended)
        return;
    QAbstractButton* const* buttons = m_owner->VisualizationButtons();
    for (int i = 0; i < 5; ++i)
        buttons[i]->setEnabled(m_remembered[i]);
    m_suspended = false;
}

void cUIControl::EnableVisualizationButtons(bool intensity, bool distance, bool perspective, bool segmented)
{
    m_owner->ctrlBtnVisIntensity->setEnabled(intensity);
    m_owner->ctrlBtnVisDistance->setEnabled(distance);
    m_owner->ctrlBtnVisPerspective->setEnabled(perspective);
    m_owner->ctrlBtnVisSegmented->setEnabled(segmented);
}

void cUIControl::SetToolBar3DEnabled(bool on)
{
    for (QAbstractButton* button : {m_owner->ctrlBtnFullView, m_owner->ctrlBtnStdView, m_owner->ctrlBtnPeaks,
                                    m_owner->ctrlBtnLines, m_owner->ctrlBtnMeshes, m_owner->ctrlBtnSmooth,
                                    m_owner->ctrlBtnGrid})
        button->setEnabled(on);
}

// The view layouts belong to the task wizard; here only what the dispatcher
// and the start need: the view state, the task-view flag and the frames.
void cUIControl::SetUiMode(int view)
{
    m_owner->ViewState = view;
    bTaskView = view == 4 || view == 5 || view == 6 || view == 8;
    m_owner->ctrlBtnInfo->setEnabled(view != 0);
    ShowFrames(view);
}

void cUIControl::SetVisualizationMode(int mode)
{
    VisualizationMode = static_cast<std::uint8_t>(mode);
    m_owner->bPictureInFlight = false;
}

void cUIControl::SelectMainMode(int mode)
{
    if (mode != 1 && mode != 3)
        return;
    SetUiMode(mode);
    m_owner->bMonitorButtonDown = mode == 1;
    m_owner->bParameterButtonDown = mode == 3;
    m_owner->update();
}

void cUIControl::ShowWorkArea(int area)
{
    m_owner->ctrlPctBackGround->setVisible(area == 3 || area == 6);
}

void cUIControl::ShowFrames(int view)
{
    m_owner->ShowPageFrame(view);
}

void cUIControl::ShowSensorTemperature(float) {}

void cUIControl::Reset()
{
    m_suspended = false;
    RestoreVisualizationButtons();
    SetConnectionState(false);
    SetStatusText(3, QString());
    SetStatusText(4, QString());
    SetStatusText(6, QString());
    EnableNavigation(false);
    SetVisualizationMode(1);
    ShowSensorTemperature(0.0f);
    SetUiMode(0);
}

int cUIControl::OsName(QString* name, QString* build)
{
    const platform::OsVersion os = platform::System().GetOsVersion();
    if (os.major == 0)
        return -19030;
    QString text;
    if (os.legacyConsumerLine) {
        text = os.minor == 10 ? QStringLiteral("Windows 98")
            : os.minor == 90  ? QStringLiteral("Windows ME")
                              : QStringLiteral("Windows 95");
    } else {
        text = QStringLiteral("Linux ") + QString::number(os.major) + QLatin1Char('.') + QString::number(os.minor);
    }
    OsNameText = text;
    *name = text;
    *build = QString::number(os.minor);
    return 0;
}
