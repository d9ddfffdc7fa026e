// Loading the language library and the language menu the start needs. The
// texts of the whole window are written by ApplyLanguageTexts.

#include "fMain.h"

#include "f2DView.h"
#include "f3DView.h"

#include "cMisc.h"
#include "cRessource.h"
#include "fAdminConfig.h"
#include "fBookmark.h"
#include "fFrontendConf.h"
#include "fImgDefinition.h"
#include "fIOConfig.h"
#include "fIOMonitor.h"
#include "fMonitorMode.h"
#include "fNetScan.h"
#include "fProg.h"
#include "fSensorConfig.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int kDefaultTextLanguagePrefix = 20053;
constexpr int kEnglish = 9;

} // namespace

int VizMain::LoadLanguageLibrary(int id, bool allowFallback)
{
    const QString prefix = DefaultRes->GetDefaultText(kDefaultTextLanguagePrefix);
    auto load = [&](int languageId, bool* failed) {
        auto* library = new cRessource(cUILanguage::LibraryFileName(prefix, languageId), failed, LibraryFolder);
        if (*failed && LanguageRes) {
            delete library;
            return false;
        }
        delete LanguageRes;
        LanguageRes = library;
        return !*failed;
    };
    auto warn = [this](const QString& text, platform::BoxIcon icon) {
        platform::MessageBoxRequest request;
        request.text = text;
        request.caption = Error.Caption;
        request.icon = icon;
        platform::Dialogs().ShowMessage(request);
    };
    bool failed = false;
    if (id >= 0 && id < cUILanguage::kEntryCount && Languages.IsAvailable(id)) {
        if (!load(id, &failed))
            return -10003;
        LogFile->Write(0, QStringLiteral("-> Language DLL [") + TwoHexDigits(id) + QStringLiteral("] has been loaded"));
        return id;
    }
    if (!allowFallback)
        return -1;
    if (Languages.IsAvailable(kEnglish)) {
        if (!load(kEnglish, &failed)) {
            LogFile->Write(3, QStringLiteral("-> The requested language is not available AND there has an error occured "
                                             "while creating a ressource object for the default language [09]"));
            return -10003;
        }
        const QString text = QStringLiteral("The adjusted language is not available or its ressource file may be "
                                            "corrupted, using the default language ENGLISH !");
        warn(text, platform::BoxIcon::Warning);
        LogFile->Write(2, QStringLiteral("-> ") + text);
        return kEnglish;
    }
    for (int other = 1; other < cUILanguage::kEntryCount; ++other) {
        if (!Languages.IsAvailable(other) || !load(other, &failed))
            continue;
        const QString text = QStringLiteral("Neither the adjusted language nor the default languages are available or "
                                            "its ressource library files may be corrupted, using the available "
                                            "language [")
            + TwoHexDigits(other) + QStringLiteral("]");
        warn(text, platform::BoxIcon::Warning);
        LogFile->Write(3, QStringLiteral("-> ") + text);
        return other;
    }
    const QString text = QStringLiteral("No language DLLs are available or all existing library files are corrupted. "
                                        "The application could not be started !");
    warn(text, platform::BoxIcon::Error);
    LogFile->Write(4, QStringLiteral("-> ") + text);
    std::_Exit(1);
}

void VizMain::SetHelpFileName()
{
    mSDHelp->setEnabled(true);
}

int VizMain::BuildLanguageMenu()
{
    mMainLanguage->clear();
    LanguageMenuIds.fill(0);
    int position = 0;
    for (int id = 1; id <= 255; ++id) {
        if (!Languages.IsAvailable(id))
            continue;
        QAction* item = mMainLanguage->addAction(LanguageRes ? LanguageRes->GetString(id) : QString());
        item->setObjectName(QStringLiteral("mLanguage%1").arg(id));
        item->setData(id);
        item->setCheckable(true);
        LanguageMenuIds[static_cast<std::size_t>(position++)] = id;
    }
    if (position == 0)
        return -11032;
    const int selected = Languages.SelectedLanguage();
    for (QAction* item : mMainLanguage->actions())
        item->setChecked(item->data().toInt() == selected);
    return 0;
}

// The texts of the main window itself; the pages and dialogs get theirs with
// their own modules.
void VizMain::ApplyLanguageTexts()
{
    BuildLanguageMenu();
    if (!LanguageRes || !DefaultRes)
        return;
    const cRessource& t = *LanguageRes;
    const cRessource& d = *DefaultRes;
    setWindowTitle(d.GetDefaultText(20010) + QStringLiteral(" - ") + t.GetLanguageText(3207) + QLatin1Char(' ')
                   + d.GetDefaultText(20025) + QStringLiteral(" - ") + t.GetLanguageText(3202) + QLatin1Char(' ')
                   + ProgramVersionText + QStringLiteral(" - ") + d.GetDefaultText(20001));
    mMainFile->setTitle(t.GetLanguageText(1000));
    mSensorUpdate->setText(t.GetLanguageText(1063));
    mMainEnd->setText(t.GetLanguageText(1019));
    mMainConnection->setTitle(t.GetLanguageText(1020));
    mConnect->setText(SensorInterface.Connected ? t.GetLanguageText(1023) : t.GetLanguageText(1022));
    mMainIPAddress->setText(t.GetLanguageText(1021) + QStringLiteral(" ..."));
    mMainSettings->setTitle(t.GetLanguageText(1040));
    mMainLanguage->setTitle(t.GetLanguageText(1041));
    mMainHelp->setTitle(t.GetLanguageText(1060));
    mSDHelp->setText(d.GetDefaultText(20020) + QStringLiteral(" - ") + t.GetLanguageText(1060));
    mMainAbout->setText(t.GetLanguageText(1062) + QLatin1Char(' ') + d.GetDefaultText(20020) + QStringLiteral(" ..."));
    ctrlBtnNavBack->setText(t.GetLanguageText(1100));
    ctrlBtnNavEsc->setText(t.GetLanguageText(1101));
    ctrlBtnNavNext->setText(t.GetLanguageText(1102));
    ctrlLabVisualization->setText(t.GetLanguageText(1205));
    ctrlBtnVisIntensity->setText(t.GetLanguageText(1206));
    ctrlBtnVisDistance->setText(t.GetLanguageText(1207));
    ctrlBtnVisPerspective->setText(t.GetLanguageText(1208));
    ctrlBtnVisSegmented->setText(t.GetLanguageText(1209));
    ctrlBtnVisOutputs->setText(t.GetLanguageText(1210));
    ctrlBtnInfo->setText(t.GetLanguageText(2811) + QStringLiteral(" ..."));
    ctrlLblMonitor->setText(t.GetLanguageText(1300));
    ctrlLblParameter->setText(t.GetLanguageText(1301));
    TaskButtons.SetCaption(1, t.GetLanguageText(1401));
    TaskButtons.SetCaption(2, t.GetLanguageText(1402));
    TaskButtons.SetCaption(3, t.GetLanguageText(1403));
    TaskButtons.SetCaption(4, t.GetLanguageText(1405));
    ctrlLabMonMessage->setText(t.GetResultText(-7004));
    ctrlLblMessage->setText(t.GetLanguageText(3603));
    UIControl.TaskProductCaption = t.GetLanguageText(4208);
    UIControl.MonitorProductCaption = t.GetLanguageText(4207);
    UIControl.ConnectedText = t.GetLanguageText(4202);
    UIControl.NotConnectedText = t.GetLanguageText(4203);
    UIControl.MonitorText = t.GetLanguageText(4204);
    UIControl.ParameterText = t.GetLanguageText(4205);
    UIControl.AddressText = t.GetLanguageText(4206);
    cfBookmark->ApplyLanguageTexts(t);
    cfSensorConfig->ApplyLanguageTexts(t);
    cfBookmark->FillGrid();
    cfAdminConfig->ApplyLanguageTexts(t);
    if (NetScan)
        NetScan->ApplyLanguageTexts(t);
    UIControl.SetConnectionState(SensorInterface.Connected != 0);
    ResultOutput.ApplyLanguageTexts();
    HintView.ApplyLanguageTexts();
    cf2DView->ApplyLanguageTexts();
    cfProg->ApplyLanguageTexts(t);
    cfMonitorMode->ApplyLanguageTexts(t);
    cfIOConfig->ApplyLanguageTexts(t);
    cfIOMonitor->ApplyLanguageTexts(t);
    cfFrontendConf->ApplyLanguageTexts(t);
    cfImgDefinition->ApplyLanguageTexts(t);
    cf3DView->ApplyLanguageTexts(t);
    HintView.SetView(ViewState);
    Languages.SetLanguageLibrary(LanguageRes);
    Languages.LoadLanguageNames();
    if (ViewState == 3)
        cfAdminConfig->FillTree();
}
